import QtQuick
import KavimPlus.modules.learning

// A lesson's media under the learner's moving watermark, when the lesson
// has one; the child fills the frame.
Item {
    id: root

    property var lesson: null
    default property alias content: frame.data
    readonly property string watermarkText: root.lesson ? Watermarks.text(root.lesson) : ""

    Item {
        id: frame
        anchors.fill: parent
    }
    MovingWatermark {
        anchors.fill: parent
        visible: root.watermarkText !== ""
        text: root.watermarkText
        opacityLevel: root.lesson ? Watermarks.opacity(root.lesson) : 0.28
        interval: root.lesson ? Watermarks.interval(root.lesson) : 8
    }
}
