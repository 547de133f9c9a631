import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus
import KavimPlus.Framework

// Course cards in a rail and course tiles in a list, over sample courses.
Rectangle {
    id: root

    required property var courses

    width: 960
    height: page.implicitHeight + 48
    color: BvContext.backgroundColor

    Material.theme: AppTheme.isDark ? Material.Dark : Material.Light
    Material.primary: AppTheme.current.colorScheme.primary
    Material.accent: AppTheme.current.colorScheme.primary
    Material.background: AppTheme.current.background
    Material.foreground: BvContext.inkColor
    LayoutMirroring.enabled: Tr.rightToLeft
    LayoutMirroring.childrenInherit: true

    component Caption: Text {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        color: BvContext.mutedColor
        font: AppTheme.font(12, 700)
    }

    ColumnLayout {
        id: page
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
        spacing: 14

        Caption { text: "CourseCard · a rail of 220-wide cards, 292 high" }
        ListView {
            Layout.fillWidth: true
            Layout.preferredHeight: 292
            orientation: ListView.Horizontal
            spacing: 12
            clip: true
            model: root.courses.length
            delegate: CourseCard {
                required property int index
                width: 220
                course: root.courses[index]
                showRating: index !== 3
            }
        }

        Caption { text: "CourseTile · plain, progress, progress 0, trailing" }
        Repeater {
            model: root.courses.length
            delegate: CourseTile {
                required property int index
                Layout.fillWidth: true
                course: root.courses[index]
                showProgress: index === 4 || index === 5
                trailing: index === 4 ? playIcon : null
            }
        }
        Component {
            id: playIcon
            Icon { name: "play_circle"; size: Units.iconL; color: Theme.accent }
        }
    }
}
