import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus
import KavimPlus.Framework

// The screen of a route whose feature has not landed yet: it names the route
// and leads back.
Page {
    id: root
    objectName: "placeholderPage"

    property Controller controller: null
    property string routeName: ""
    property var routeArguments
    readonly property string path: routeName.split("?")[0]

    background: Rectangle { color: BvContext.backgroundColor }

    // The explore route shares the shell's catalogue filters.
    Component.onCompleted: {
        if (path === "/explore" && controller && controller.applyArguments !== undefined) // qmllint disable type
            controller.applyArguments(routeArguments);
    }

    header: ToolBar {
        Material.background: BvContext.cardColor
        Material.foreground: BvContext.inkColor
        RowLayout {
            anchors.fill: parent
            spacing: 4
            ToolButton {
                objectName: "placeholderBackIcon"
                visible: AppRouter !== null && AppRouter.depth > 1
                Accessible.name: Tr.tr("Back")
                ToolTip.text: Tr.tr("Back")
                ToolTip.visible: hovered
                contentItem: Icon {
                    name: Tr.rightToLeft ? "arrow_forward" : "arrow_back"
                    size: 22
                }
                onClicked: AppRouter.back()
            }
            Label {
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                text: root.path
                font.pixelSize: 18
                font.weight: Font.Bold
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
        }
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 12

        Icon {
            Layout.alignment: Qt.AlignHCenter
            name: "construction"
            size: 56
            color: Widgets.readable(BvColors.primary, BvContext.isDark)
        }
        Label {
            objectName: "placeholderTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: Tr.tr("This screen is coming soon")
            font.pixelSize: 18
            font.weight: Font.Bold
        }
        Label {
            objectName: "placeholderRoute"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.path
            color: BvContext.mutedColor
            font.pixelSize: 14
            // A route name reads left to right in every language.
            LayoutMirroring.enabled: false
        }
        Button {
            objectName: "placeholderBack"
            Layout.alignment: Qt.AlignHCenter
            visible: AppRouter !== null && AppRouter.depth > 1
            text: Tr.tr("Back")
            onClicked: AppRouter.back()
        }
    }
}
