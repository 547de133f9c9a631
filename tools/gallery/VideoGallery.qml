import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus
import KavimPlus.Framework
import KavimPlus.modules.learning

// A lesson's native video playing a real file, with its bar and the moving
// watermark as the player lays them; on request in fullscreen.
Rectangle {
    id: root

    property string file
    property var lesson
    readonly property alias video: video

    width: 720
    height: column.implicitHeight + 48
    color: BvContext.backgroundColor

    Material.theme: AppTheme.isDark ? Material.Dark : Material.Light
    Material.primary: AppTheme.current.colorScheme.primary
    Material.accent: AppTheme.current.colorScheme.primary
    Material.background: AppTheme.current.background
    Material.foreground: BvContext.inkColor
    LayoutMirroring.enabled: Tr.rightToLeft
    LayoutMirroring.childrenInherit: true

    ColumnLayout {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
        spacing: 14

        Text {
            Layout.fillWidth: true
            textFormat: Text.PlainText
            color: BvContext.mutedColor
            font: AppTheme.font(12, 700)
            text: "NativeVideo playing a file, with MovingWatermark over it"
        }
        Item {
            Layout.preferredWidth: 640
            Layout.preferredHeight: 360
            NativeVideo {
                id: video
                anchors.fill: parent
                controller: null
                source: root.file
                isFile: true
                lesson: root.lesson
            }
            MovingWatermark {
                anchors.fill: parent
                text: Watermarks.text(root.lesson)
                opacityLevel: Watermarks.opacity(root.lesson)
                interval: Watermarks.interval(root.lesson)
            }
        }
    }
}
