import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.common
import KavimPlus.Framework

// A tab view of the shell whose feature has not landed yet: its app bar with
// the notification button, and a note in place of the content.
Page {
    id: root

    required property Controller controller
    // The shell around the tab, for its app-bar actions.
    property ShellHost shell: null

    background: Rectangle { color: Theme.backgroundColor }

    header: BvAppBar {
        title: root.title
        titleFont: Type.tabTitle
        showBack: false
        ShellActions { anchors.verticalCenter: parent.verticalCenter; shell: root.shell }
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
            textFormat: Text.PlainText
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: Tr.tr("This screen is coming soon")
            font: Type.title
        }
    }
}
