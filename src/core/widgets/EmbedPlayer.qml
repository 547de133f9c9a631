import QtQuick
import KavimPlus.core

// An embedded web video, in the 16 : 9 frame its user gives it:
//     EmbedPlayer { url: lesson.embedUrl; width: parent.width; height: width * 9 / 16 }
// This desktop client has no web engine to play it: the frame shows the
// notice that the video cannot play here. It still owns the visibility of
// its controls, made with it and ended when it goes.
Item {
    id: root
    objectName: "embedPlayer"

    // The embed address.
    property string url: ""
    readonly property MediaControls controls: MediaControls {}

    implicitWidth: 320
    implicitHeight: implicitWidth * 9 / 16

    Component.onDestruction: root.controls.dispose()

    ProtectedVideoUnavailable {
        anchors.fill: parent
    }
}
