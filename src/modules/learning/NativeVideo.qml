import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtMultimedia
import KavimPlus.core
import KavimPlus.Framework
import KavimPlus.modules.learning

// A direct video or a saved copy: the platform's player with the app's own
// control bar over it, on black. A spinner while the player starts, "Could
// not load video" with "Try again" when it cannot. J and Left go 15 s back,
// L and Right 15 s forward. Fullscreen moves this very picture, bar and all,
// into the protected fullscreen view, under the lesson's watermark.
Rectangle {
    id: root
    objectName: "nativeVideo"

    required property var controller
    property string source
    property bool isFile
    property bool isHls
    property var lesson

    readonly property alias playback: videoState
    readonly property alias picture: output
    readonly property bool fullscreen: ProtectedFullscreen.showing && output.parent !== stage

    color: "black"
    focus: true
    activeFocusOnTab: true

    NativeVideoState {
        id: videoState
        controller: root.controller
        source: root.source
        isFile: root.isFile
        isHls: root.isHls
        lesson: root.lesson
        videoOutput: output
        // The keys work as soon as the picture shows.
        onStageChanged: if (videoState.ready) root.forceActiveFocus()
    }
    Component.onCompleted: videoState.start()
    Component.onDestruction: {
        if (root.fullscreen)
            ProtectedFullscreen.close()
        videoState.dispose()
    }

    function seekKey(event) {
        if (event.key === Qt.Key_Left || event.key === Qt.Key_J) {
            videoState.seekBy(-15)
            event.accepted = true
        } else if (event.key === Qt.Key_Right || event.key === Qt.Key_L) {
            videoState.seekBy(15)
            event.accepted = true
        }
    }
    Keys.onPressed: event => root.seekKey(event)

    function openFullscreen() {
        if (ProtectedFullscreen.showing)
            return
        ProtectedFullscreen.open(root, fullscreenPage, Watermarks.interval(root.lesson), Watermarks.text(root.lesson),
                                 Watermarks.opacity(root.lesson), root.takeBack)
    }
    // The picture comes home whichever way the fullscreen view ended.
    function takeBack() {
        output.parent = stage
        root.forceActiveFocus()
    }

    // The picture and its bar; fullscreen borrows the picture.
    Item {
        id: stage
        anchors.fill: parent
        visible: videoState.ready && videoState.error === ""

        VideoOutput {
            id: output
            objectName: "videoPicture"
            anchors.fill: parent
            fillMode: VideoOutput.PreserveAspectFit
        }
        NativeVideoControls {
            objectName: "nativeVideoControls"
            anchors.fill: parent
            visible: !root.fullscreen
            video: videoState.video
            controls: videoState.controls
            fullscreenIcon: "fullscreen"
            fullscreenTip: Tr.tr("Fullscreen")
            onSeekBy: seconds => videoState.seekBy(seconds)
            onFullscreenRequested: root.openFullscreen()
        }
    }

    Component {
        id: fullscreenPage
        Item {
            id: holder
            objectName: "videoFullscreenPage"
            focus: true
            Component.onCompleted: {
                root.picture.parent = holder // qmllint disable unqualified
                holder.forceActiveFocus()
            }
            Component.onDestruction: if (root.picture.parent === holder) root.takeBack() // qmllint disable unqualified
            Keys.onPressed: event => root.seekKey(event)
            NativeVideoControls {
                anchors.fill: parent
                z: 1
                video: root.playback.video // qmllint disable unqualified
                controls: root.playback.controls // qmllint disable unqualified
                fullscreenIcon: "fullscreen_exit"
                fullscreenTip: Tr.tr("Exit full screen")
                onSeekBy: seconds => root.playback.seekBy(seconds)
                onFullscreenRequested: ProtectedFullscreen.close()
            }
        }
    }

    BusyIndicator {
        objectName: "videoSpinner"
        anchors.centerIn: parent
        visible: !videoState.ready && videoState.error === ""
        running: visible
        Material.accent: "white"
    }

    Column {
        objectName: "videoError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Units.l, 420)
        spacing: Units.m
        visible: videoState.error !== ""

        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            text: videoState.error
            color: Qt.rgba(1, 1, 1, 0.7)
            font: Type.body
        }
        AbstractButton {
            id: retryButton
            objectName: "videoRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            leftPadding: Units.l
            rightPadding: Units.l
            implicitHeight: Units.controlHeight
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Button
            Accessible.name: Tr.tr("Try again")
            onClicked: videoState.retry()
            background: Rectangle {
                radius: Units.radiusM
                color: retryButton.pressed ? Qt.rgba(1, 1, 1, 0.16) : (retryButton.hovered ? Qt.rgba(1, 1, 1, 0.08) : "transparent")
                border.width: 1
                border.color: "white"
                FocusRing { control: retryButton; cornerRadius: Units.radiusM }
            }
            contentItem: Row {
                spacing: Units.s
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "refresh"
                    size: Units.iconS
                    color: "white"
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: Tr.tr("Try again")
                    font: Type.label
                    color: "white"
                }
            }
        }
    }
}
