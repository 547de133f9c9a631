import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.Framework

// The layer over a playing video: a tap surface (a tap toggles playback only
// when the bar was already up; a double tap jumps 15 s back on the left half,
// forward on the right) and the control bar along the bottom. The video
// (`video`) is any object with `position` and `duration` in milliseconds,
// `playing`, a writable `speed`, and play(), pause() and seek(milliseconds).
// Time runs left to right in every language, so nothing here mirrors.
Item {
    id: root
    objectName: "nativeVideoControls"

    required property var video
    required property MediaControls controls
    property string fullscreenIcon: "fullscreen"
    property string fullscreenTip: Tr.tr("Full screen")

    // Whole seconds, negative back; the owner clamps and seeks.
    signal seekBy(int seconds)
    signal fullscreenRequested()

    // Where the last pointer went down, and whether the bar showed then.
    property point downPosition: Qt.point(0, 0)
    property bool visibleAtDown: true

    readonly property real duration: root.video ? Math.max(0, root.video.duration) : 0
    readonly property real position: root.video ? root.video.position : 0
    readonly property bool playing: root.video ? root.video.playing : false
    readonly property real speed: root.video ? root.video.speed : 1
    // The brand colour as it reads on the bar's dark shade.
    readonly property color accent: Widgets.readable(Theme.primary, true)

    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    function togglePlayback() {
        if (!root.video)
            return
        if (root.video.playing)
            root.video.pause()
        else
            root.video.play()
    }
    function chooseSpeed(speed) {
        root.controls.release("menu")
        root.controls.show()
        if (root.video)
            root.video.speed = speed
    }
    function onTap() {
        if (root.visibleAtDown)
            root.togglePlayback()
    }
    // Halves by the screen, not the reading direction; an area of unknown
    // width counts as the right half.
    function onDoubleTap() {
        const forward = !(root.width > 0) || root.downPosition.x >= root.width / 2
        root.seekBy(forward ? 15 : -15)
    }

    // Taps and double taps; nothing below is blocked.
    Item {
        id: surface
        objectName: "videoTapSurface"
        anchors.fill: parent
        TapHandler {
            id: taps
            onTapped: {
                if (taps.tapCount >= 2) {
                    singleTap.stop()
                    root.onDoubleTap()
                } else {
                    singleTap.restart()
                }
            }
        }
        // A single tap waits out the double-tap time.
        Timer {
            id: singleTap
            objectName: "singleTapTimer"
            interval: Widgets.doubleTapInterval()
            onTriggered: root.onTap()
        }
    }

    MediaControlsOverlay {
        id: overlay
        controls: root.controls
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: bar.implicitHeight

        Rectangle {
            id: bar
            objectName: "videoControlBar"
            width: overlay.width
            implicitHeight: barColumn.implicitHeight + Units.s
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.78) }
            }

            // A press on the bar keeps it up and never reaches the tap surface.
            MouseArea {
                anchors.fill: parent
                onPressed: root.controls.show()
            }

            ColumnLayout {
                id: barColumn
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.bottomMargin: Units.xs
                spacing: 0

                Slider {
                    id: slider
                    objectName: "videoSlider"
                    Layout.fillWidth: true
                    Layout.leftMargin: Units.s
                    Layout.rightMargin: Units.s
                    from: 0
                    to: Math.max(1, root.duration)
                    value: Math.min(Math.max(root.position, 0), to)
                    Accessible.name: Tr.tr("Position")
                    onPressedChanged: {
                        if (pressed) {
                            root.controls.hold("scrub")
                        } else {
                            root.controls.release("scrub")
                            root.controls.show()
                        }
                    }
                    onMoved: if (root.video) root.video.seek(Math.round(value))

                    background: Item {
                        x: slider.leftPadding
                        y: slider.topPadding + slider.availableHeight / 2 - height / 2
                        implicitWidth: 200
                        implicitHeight: 28
                        width: slider.availableWidth
                        height: 2.5
                        Rectangle {
                            anchors.fill: parent
                            radius: height / 2
                            color: Qt.rgba(1, 1, 1, 0.24)
                        }
                        Rectangle {
                            width: slider.visualPosition * parent.width
                            height: parent.height
                            radius: height / 2
                            color: root.accent
                        }
                    }
                    handle: Item {
                        x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                        y: slider.topPadding + slider.availableHeight / 2 - height / 2
                        implicitWidth: 28
                        implicitHeight: 28
                        // The touch halo while dragged.
                        Rectangle {
                            anchors.centerIn: parent
                            width: 28
                            height: 28
                            radius: 14
                            color: Theme.withAlpha(root.accent, 0.24)
                            visible: slider.pressed
                        }
                        Rectangle {
                            anchors.centerIn: parent
                            width: 14
                            height: 14
                            radius: 7
                            color: root.accent
                        }
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: Units.xs
                    Layout.rightMargin: Units.xs
                    spacing: 0

                    BarButton {
                        objectName: "videoPlayPause"
                        label: root.playing ? Tr.tr("Pause") : Tr.tr("Play")
                        onClicked: root.togglePlayback()
                        Icon {
                            anchors.centerIn: parent
                            name: root.playing ? "pause" : "play_arrow"
                            size: Units.xxxl
                            color: "white"
                            filled: true
                        }
                    }
                    BarButton {
                        objectName: "videoBack"
                        label: Tr.tr("Rewind 15 seconds")
                        onClicked: root.seekBy(-15)
                        SeekGlyph { anchors.centerIn: parent; size: 28 }
                    }
                    BarButton {
                        objectName: "videoForward"
                        label: Tr.tr("Forward 15 seconds")
                        onClicked: root.seekBy(15)
                        SeekGlyph { anchors.centerIn: parent; size: 28; forward: true }
                    }
                    Label {
                        objectName: "videoClock"
                        Layout.fillWidth: true
                        Layout.leftMargin: Units.xs
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: "white"
                        font: Type.labelSmall
                        text: Widgets.mediaClock(root.position) + " / " + Widgets.mediaClock(root.duration)
                    }
                    ToolButton {
                        id: speedButton
                        objectName: "videoSpeed"
                        implicitHeight: Units.controlHeight
                        text: Widgets.speedText(root.speed)
                        font: Type.label
                        Material.foreground: "white"
                        contentItem: Label {
                            text: speedButton.text
                            textFormat: Text.PlainText
                            font: Type.label
                            color: "white"
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                        Accessible.name: Tr.tr("Playback speed")
                        ToolTip.text: Tr.tr("Playback speed")
                        ToolTip.visible: hovered && !speedMenu.visible
                        ToolTip.delay: 600
                        onClicked: speedMenu.open()

                        Menu {
                            id: speedMenu
                            objectName: "videoSpeedMenu"
                            y: -height
                            onOpened: root.controls.hold("menu")
                            onClosed: root.controls.release("menu")
                            SpeedItem { speed: 1.0; current: root.speed; onTriggered: root.chooseSpeed(speed) }
                            SpeedItem { speed: 1.25; current: root.speed; onTriggered: root.chooseSpeed(speed) }
                            SpeedItem { speed: 1.5; current: root.speed; onTriggered: root.chooseSpeed(speed) }
                            SpeedItem { speed: 1.75; current: root.speed; onTriggered: root.chooseSpeed(speed) }
                            SpeedItem { speed: 2.0; current: root.speed; onTriggered: root.chooseSpeed(speed) }
                        }
                    }
                    BarButton {
                        objectName: "videoFullscreen"
                        label: root.fullscreenTip
                        onClicked: {
                            root.controls.show()
                            root.fullscreenRequested()
                        }
                        Icon {
                            anchors.centerIn: parent
                            name: root.fullscreenIcon
                            size: Units.iconL
                            color: "white"
                        }
                    }
                }
            }
        }
    }

    // On top of everything, taking nothing: every pointer-down first notes
    // where it was and whether the bar showed, then brings the bar up;
    // hovering brings it up too.
    Item {
        anchors.fill: parent
        PointHandler {
            id: downs
            onActiveChanged: {
                if (!downs.active)
                    return
                root.downPosition = downs.point.position
                root.visibleAtDown = root.controls.visible
                root.controls.show()
            }
        }
        // Only a move counts: a press where the mouse already was is no hover.
        HoverHandler {
            id: hover
            property point last: Qt.point(-1, -1)
            onPointChanged: {
                const at = hover.point.position
                if (!hover.hovered || (at.x === hover.last.x && at.y === hover.last.y))
                    return
                hover.last = at
                root.controls.show()
            }
        }
    }

    // One of the speeds offered.
    component SpeedItem: MenuItem {
        id: choice
        property real speed: 1
        property real current: 1
        objectName: "videoSpeed_" + choice.speed
        height: 48
        text: Widgets.speedText(choice.speed)
        checkable: true
        checked: Math.abs(choice.speed - choice.current) < 0.001
    }

    component BarButton: AbstractButton {
        id: button
        property string label
        implicitWidth: Units.controlHeight
        implicitHeight: Units.controlHeight
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true
        Accessible.role: Accessible.Button
        Accessible.name: label
        ToolTip.text: label
        ToolTip.visible: hovered
        ToolTip.delay: 600
        background: Rectangle {
            radius: width / 2
            color: Qt.rgba(1, 1, 1, button.pressed ? 0.18 : (button.hovered ? 0.08 : 0))
            FocusRing { control: button; cornerRadius: width / 2 }
        }
    }
}
