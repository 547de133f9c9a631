import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus
import KavimPlus.Framework

// A video's control bar and the moving watermark over a stand-in picture,
// the jump glyphs, and the embedded player's notice.
Rectangle {
    id: root

    // Opens the first picture in the protected fullscreen view.
    property bool fullscreen: false

    width: 960
    height: page.implicitHeight + 48
    Component.onCompleted: if (root.fullscreen) Qt.callLater(root.openFullscreen)
    function openFullscreen() {
        ProtectedFullscreen.open(first, fullPage, 8, root.identity, 0.6)
    }
    readonly property string identity: Tr.rightToLeft ? "سارة أحمد · 0100 555 1234" : "Sara Ahmed · 0100 555 1234"
    Component { id: fullPage; Picture {} }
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
    // What a playing video reports.
    component FakeVideo: QtObject {
        property real position: 75500
        property real duration: 754000
        property bool playing: true
        property real speed: 1.25
        function play() { playing = true }
        function pause() { playing = false }
        function seek(ms) { position = ms }
    }
    component Picture: Rectangle {
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "#1E3A5F" }
            GradientStop { position: 1; color: "#0F766E" }
        }
        Text {
            anchors.centerIn: parent
            text: "∑ Debit = ∑ Credit"
            textFormat: Text.PlainText
            color: Qt.rgba(1, 1, 1, 0.85)
            font: AppTheme.font(30, 700)
        }
    }

    ColumnLayout {
        id: page
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
        spacing: 14

        Caption { text: "NativeVideoControls over a playing video, with MovingWatermark (the bar never mirrors)" }
        Picture {
            id: first
            Layout.preferredWidth: 640
            Layout.preferredHeight: 360
            MovingWatermark {
                anchors.fill: parent
                text: root.identity
                opacityLevel: 0.6
                interval: 8
            }
            NativeVideoControls {
                anchors.fill: parent
                video: FakeVideo {}
                controls: MediaControls { hideInterval: 3600000 }
            }
        }

        Caption { text: "Paused, 1:05:09 long, at a narrow 360 width" }
        Picture {
            Layout.preferredWidth: 360
            Layout.preferredHeight: 203
            NativeVideoControls {
                anchors.fill: parent
                video: FakeVideo { playing: false; speed: 1; position: 0; duration: 3909000 }
                controls: MediaControls { hideInterval: 3600000 }
                fullscreenIcon: "fullscreen_exit"
                fullscreenTip: Tr.tr("Exit full screen")
            }
        }

        Caption { text: "SeekGlyph back and forward at 28 and 56" }
        Rectangle {
            Layout.preferredWidth: 300
            Layout.preferredHeight: 80
            color: "black"
            radius: 8
            Row {
                anchors.centerIn: parent
                spacing: 16
                SeekGlyph { size: 28; anchors.verticalCenter: parent.verticalCenter }
                SeekGlyph { size: 28; forward: true; anchors.verticalCenter: parent.verticalCenter }
                SeekGlyph { size: 56 }
                SeekGlyph { size: 56; forward: true }
            }
        }

        Caption { text: "EmbedPlayer in a 16 : 9 frame" }
        EmbedPlayer {
            Layout.preferredWidth: 480
            Layout.preferredHeight: 270
            url: "https://video.example/embed/1"
        }
    }
}
