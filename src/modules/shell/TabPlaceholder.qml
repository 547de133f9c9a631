import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus
import KavimPlus.Framework

// A tab view of the shell whose feature has not landed yet: its app bar with
// the notification button, and a note in place of the content.
Page {
    id: root

    required property Controller controller
    // The shell around the tab, for its app-bar actions.
    property ShellController shell: null

    background: Rectangle { color: BvContext.backgroundColor }

    header: ToolBar {
        Material.background: BvContext.cardColor
        Material.foreground: BvContext.inkColor
        height: 60
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 6
            Label {
                Layout.fillWidth: true
                text: root.title
                font.pixelSize: 20
                font.weight: Font.Bold
                elide: Text.ElideRight
            }
            ShellActions { shell: root.shell }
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
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: Tr.tr("This screen is coming soon")
            font.pixelSize: 18
            font.weight: Font.Bold
        }
    }
}
