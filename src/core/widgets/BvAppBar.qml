import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.Framework

// The app bar of every screen: the way back (when there is somewhere to go
// back to), the title, and the screen's actions at the end. A screen that
// puts something else in the title's place (a search field, a greeting)
// gives it as titleContent.
ToolBar {
    id: root

    property string title
    property font titleFont: Type.appBar
    property color barColor: Theme.backgroundColor
    property bool showBack: AppRouter !== null && AppRouter.depth > 1
    // The close cross instead of the arrow, for a screen that cancels.
    property string backIcon: Tr.rightToLeft ? "arrow_forward" : "arrow_back"
    property string backLabel: Tr.tr("Back")
    // Off for a screen that leaves through its controller: back() only.
    property bool backToRouter: true
    property string backName: "appBarBack"
    property string titleName: "appBarTitle"
    default property alias actions: actionRow.data
    property alias titleContent: titleSlot.data
    readonly property bool ownTitle: titleSlot.children.length > 0
    signal back()

    Material.background: root.barColor
    Material.foreground: Theme.inkColor
    Material.elevation: 0
    height: Units.appBarHeight
    Accessible.role: Accessible.ToolBar
    Accessible.name: root.title

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: root.showBack ? Units.xs : Units.l
        anchors.rightMargin: Units.tight
        spacing: Units.xs
        ToolButton {
            objectName: root.backName
            visible: root.showBack
            Accessible.name: root.backLabel
            ToolTip.text: root.backLabel
            ToolTip.visible: hovered
            contentItem: Icon {
                name: root.backIcon
                size: Units.iconTool
            }
            onClicked: {
                root.back();
                if (root.backToRouter && AppRouter !== null)
                    AppRouter.back();
            }
            FocusRing { control: parent; cornerRadius: width / 2 }
        }
        Label {
            objectName: root.titleName
            visible: !root.ownTitle
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.leftMargin: root.showBack ? Units.s : 0
            Layout.rightMargin: Units.s
            text: root.title
            font: root.titleFont
            elide: Text.ElideRight
            maximumLineCount: 1
            horizontalAlignment: Text.AlignLeft
        }
        Item {
            id: titleSlot
            visible: root.ownTitle
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
        Row {
            id: actionRow
            spacing: Units.xxs
        }
    }
}
