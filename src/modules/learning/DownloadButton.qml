import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Shapes
import KavimPlus.core
import KavimPlus.modules.learning
import KavimPlus.Framework

// The player's offline-copy button: save the open lesson, cancel its
// download (a ring shows how far it got), or delete the saved copy. Hidden
// while there is nothing to save or the academy forbids offline copies.
ToolButton {
    id: root
    objectName: "playerDownload"

    required property PlayerController controller
    readonly property string offline: root.controller.offlineState
    readonly property real fraction: root.controller.offlineProgress

    visible: root.offline !== ""
    Accessible.name: root.offline === "running" ? Tr.tr("Cancel download")
                   : root.offline === "saved" ? Tr.tr("Saved on this device") : Tr.tr("Save for offline")
    ToolTip.text: Accessible.name
    ToolTip.visible: hovered
    onClicked: root.controller.pressOffline()

    contentItem: Item {
        implicitWidth: Units.iconTool
        implicitHeight: Units.iconTool
        Icon {
            anchors.centerIn: parent
            visible: root.offline !== "running"
            name: root.offline === "saved" ? "download_done" : "download"
            size: Units.iconTool
            color: root.offline === "saved" ? Theme.accent : Theme.inkColor
        }
        BusyIndicator {
            objectName: "playerDownloadSpinner"
            anchors.centerIn: parent
            width: 20
            height: 20
            padding: 0
            visible: root.offline === "running" && root.fraction <= 0
            running: visible
            Material.accent: Theme.accent
        }
        Shape {
            objectName: "playerDownloadRing"
            anchors.centerIn: parent
            width: 20
            height: 20
            visible: root.offline === "running" && root.fraction > 0
            ShapePath {
                strokeColor: Theme.borderColor
                strokeWidth: 2.5
                fillColor: "transparent"
                PathAngleArc { centerX: 10; centerY: 10; radiusX: 8.5; radiusY: 8.5; startAngle: 0; sweepAngle: 360 }
            }
            ShapePath {
                strokeColor: Theme.accent
                strokeWidth: 2.5
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                PathAngleArc {
                    centerX: 10; centerY: 10; radiusX: 8.5; radiusY: 8.5
                    startAngle: -90
                    sweepAngle: 360 * Math.max(0, Math.min(1, root.fraction))
                }
            }
        }
    }
}
