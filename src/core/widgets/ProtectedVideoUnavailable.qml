import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.Framework

// Where a protected or embedded video cannot play on this device: a black
// box with a shield, a title and why. Fills the frame its user gives it.
Rectangle {
    id: root
    objectName: "protectedVideoUnavailable"

    color: "black"
    implicitWidth: 320
    implicitHeight: 180
    clip: true

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Units.xl, 460)
        spacing: Units.s

        Icon {
            Layout.alignment: Qt.AlignHCenter
            name: "shield_lock"
            size: root.height < 160 ? Units.iconL : 40
            color: "white"
        }
        Label {
            objectName: "protectedVideoTitle"
            textFormat: Text.PlainText
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: Tr.tr("Protected video is unavailable on this device")
            color: "white"
            font: Type.label
        }
        Label {
            objectName: "protectedVideoExplanation"
            textFormat: Text.PlainText
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: root.height < 160 ? 2 : 4
            elide: Text.ElideRight
            text: Tr.tr("For your security, protected lessons play inside the كافيم بلس app on macOS, Android and iPhone. This build cannot play it here.")
            color: Theme.withAlpha("white", 0.72)
            font: Type.bodySmall
        }
    }
}
