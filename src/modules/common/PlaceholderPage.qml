import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.common
import KavimPlus.Framework

// The screen of a route whose feature has not landed yet: it names the route
// and leads back. Whatever its controller read stays with the controller.
Page {
    id: root
    objectName: "placeholderPage"

    // Null for a route without a binding.
    required property Controller controller
    property string routeName: ""
    readonly property string path: routeName.split("?")[0]

    background: Rectangle { color: Theme.backgroundColor }

    header: BvAppBar {
        title: root.path
        backName: "placeholderBackIcon"
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: Units.m

        Icon {
            Layout.alignment: Qt.AlignHCenter
            name: "construction"
            size: Units.iconHero
            color: Theme.accent
        }
        Label {
            objectName: "placeholderTitle"
            textFormat: Text.PlainText
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: Tr.tr("This screen is coming soon")
            font: Type.title
        }
        Label {
            objectName: "placeholderRoute"
            textFormat: Text.PlainText
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.path
            color: Theme.mutedColor
            font: Type.body
            // A route name reads left to right in every language.
            LayoutMirroring.enabled: false
        }
        SoftButton {
            objectName: "placeholderBack"
            Layout.alignment: Qt.AlignHCenter
            visible: AppRouter !== null && AppRouter.depth > 1
            label: Tr.tr("Back")
            icon.name: Tr.rightToLeft ? "arrow_forward" : "arrow_back"
            color: Theme.isDark ? Theme.primary2 : Theme.primary
            onClicked: AppRouter.back()
        }
    }
}
