import QtQuick
import QtQuick.Controls

// A direct video of the open lesson.
Rectangle {
    id: root
    objectName: "nativeVideo"

    required property var controller
    property string source: ""
    property bool isFile: false
    property bool isHls: false
    property var lesson: null

    color: "black"
    implicitWidth: 320
    implicitHeight: width * 9 / 16

    BusyIndicator {
        anchors.centerIn: parent
        running: true
    }
}
