import QtQuick
import KavimPlus.core

// An embedded web video, in the 16 : 9 frame its user gives it:
//     EmbedPlayer { url: lesson.embedUrl; width: parent.width; height: width * 9 / 16 }
// This desktop client has no web engine to play it: the frame shows the
// notice that the video cannot play here.
Item {
    id: root
    objectName: "embedPlayer"

    // The embed address.
    property string url: ""

    implicitWidth: 320
    implicitHeight: implicitWidth * 9 / 16

    ProtectedVideoUnavailable {
        anchors.fill: parent
    }
}
