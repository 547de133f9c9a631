import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import KavimPlus.core
import KavimPlus.modules.auth
import KavimPlus.Framework

// The untitled app bar of the account screens: a back button and nothing else.
ToolBar {
    id: root

    property string backName: "authBack"
    signal back()

    Material.background: Theme.backgroundColor
    Material.foreground: Theme.inkColor
    Material.elevation: 0
    height: Units.toolBarHeight
    ToolButton {
        objectName: root.backName
        anchors.left: parent.left
        anchors.leftMargin: Units.xs
        anchors.verticalCenter: parent.verticalCenter
        Accessible.name: Tr.tr("Back")
        ToolTip.text: Tr.tr("Back")
        ToolTip.visible: hovered
        contentItem: Icon {
            name: Tr.rightToLeft ? "arrow_forward" : "arrow_back"
            size: Units.iconTool
        }
        onClicked: root.back()
    }
}
