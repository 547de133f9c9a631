import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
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

    header: Column {
        BvAppBar {
            width: parent.width
            title: root.controller.title
            backName: "webViewBack"
            titleName: "webViewTitle"
            ToolButton {
                objectName: "webViewShare"
                visible: root.url !== ""
                Accessible.name: Tr.tr("Share")
                ToolTip.text: Tr.tr("Share")
                ToolTip.visible: hovered
                contentItem: Icon { name: "share"; size: Units.iconTool }
                onClicked: root.controller.share()
                FocusRing { control: parent; cornerRadius: width / 2 }
            }
            ToolButton {
                objectName: "webViewOpen"
                visible: root.url !== ""
                Accessible.name: Tr.tr("Open in browser")
                ToolTip.text: Tr.tr("Open in browser")
                ToolTip.visible: hovered
                contentItem: Icon { name: "open_in_browser"; size: Units.iconTool }
                onClicked: root.controller.openInBrowser()
                FocusRing { control: parent; cornerRadius: width / 2 }
            }
        }
        ProgressBar {
            width: parent.width
            height: 3
            // Keeps its place when done, so the page does not jump.
            opacity: root.progress < 1 ? 1 : 0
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
