import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.common
import KavimPlus.Framework

// An outside page or server HTML, on its WebViewController: a page given by
// address has gone to the system browser; this screen offers it again.
Page {
    id: root
    objectName: "webViewPage"

    required property WebViewController controller
    readonly property string url: controller.url
    property real progress: 0

    background: Rectangle { color: Theme.backgroundColor }

    header: ToolBar {
        Material.background: Theme.backgroundColor
        Material.foreground: Theme.inkColor
        Material.elevation: 0
        height: Units.toolBarHeight + 3
        RowLayout {
            width: parent.width
            height: Units.toolBarHeight
            spacing: Units.xs
            ToolButton {
                objectName: "webViewBack"
                visible: AppRouter !== null && AppRouter.depth > 1
                Accessible.name: Tr.tr("Back")
                ToolTip.text: Tr.tr("Back")
                ToolTip.visible: hovered
                contentItem: Icon { name: Tr.rightToLeft ? "arrow_forward" : "arrow_back"; size: Units.iconTool }
                onClicked: AppRouter.back()
            }
            Label {
                objectName: "webViewTitle"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                Layout.leftMargin: Units.m
                Layout.rightMargin: Units.m
                text: root.controller.title
                font: Type.title
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            ToolButton {
                objectName: "webViewShare"
                visible: root.url !== ""
                Accessible.name: Tr.tr("Share")
                ToolTip.text: Tr.tr("Share")
                ToolTip.visible: hovered
                contentItem: Icon { name: "share"; size: Units.iconTool }
                onClicked: root.controller.share()
            }
            ToolButton {
                objectName: "webViewOpen"
                visible: root.url !== ""
                Accessible.name: Tr.tr("Open in browser")
                ToolTip.text: Tr.tr("Open in browser")
                ToolTip.visible: hovered
                contentItem: Icon { name: "open_in_browser"; size: Units.iconTool }
                onClicked: root.controller.openInBrowser()
            }
        }
        ProgressBar {
            visible: root.progress < 1
            anchors.bottom: parent.bottom
            width: parent.width
            height: 3
            from: 0
            to: 1
            value: root.progress
        }
    }

    // A page given by address: opened, or no browser took it (then retried).
    EmptyState {
        objectName: "webViewEmpty"
        readonly property bool failed: root.url !== "" && root.controller.launchFailed
        anchors.centerIn: parent
        width: Math.min(parent.width, 480)
        icon: failed ? "error" : "open_in_browser"
        title: root.url === "" ? Tr.tr("Preview not available on desktop")
                               : failed ? Tr.tr("Could not open your browser") : Tr.tr("Opened in your browser")
        message: root.url === "" ? Tr.tr("Open this on the web or the mobile app.")
                                 : failed ? Tr.tr("No browser took this page. Try again, or share its link to open it elsewhere.")
                                          : Tr.tr("The page was opened in your default browser.")
        actionLabel: root.url === "" ? "" : failed ? Tr.tr("Try again") : Tr.tr("Open again")
        actionEnabled: root.url !== ""
        onAction: root.controller.openInBrowser()
    }
}
