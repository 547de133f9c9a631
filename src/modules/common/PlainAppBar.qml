import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.Framework

// The app bar of a screen with a title: back (when there is somewhere
// to go back to), the title, and optional actions at the end.
ToolBar {
    id: root

    property string title
    property bool showBack: AppRouter !== null && AppRouter.depth > 1
    default property alias actions: actionRow.data

    Material.background: Theme.backgroundColor
    Material.foreground: Theme.inkColor
    Material.elevation: 0
    height: Units.appBarHeight
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: root.showBack ? 4 : 16
        anchors.rightMargin: Units.tight
        spacing: Units.xs
        ToolButton {
            objectName: "appBarBack"
            visible: root.showBack
            Accessible.name: Tr.tr("Back")
            ToolTip.text: Tr.tr("Back")
            ToolTip.visible: hovered
            contentItem: Icon {
                name: Tr.rightToLeft ? "arrow_forward" : "arrow_back"
                size: Units.iconTool
            }
            onClicked: AppRouter.back()
            FocusRing { control: parent; cornerRadius: width / 2 }
        }
        Label {
            objectName: "appBarTitle"
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.leftMargin: Units.s
            Layout.rightMargin: Units.s
            text: root.title
            font: Type.appBar
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
        }
        Row {
            id: actionRow
            spacing: Units.xxs
        }
    }
}
