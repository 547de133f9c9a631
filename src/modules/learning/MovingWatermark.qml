import QtQuick
import QtQuick.Controls
import KavimPlus.core
import KavimPlus.modules.learning

// The learner's identity over protected media: a small dim label that jumps
// to a new random spot every `interval` seconds. It fills the area it is
// given and takes no pointer input, so everything below stays usable.
Item {
    id: root
    objectName: "movingWatermark"

    property string text: ""
    property real opacityLevel: 0.28
    property int interval: 8
    readonly property alias spot: spot

    enabled: false
    readonly property bool blank: root.text.trim() === ""

    WatermarkSpot {
        id: spot
        interval: root.interval
        active: root.visible && !root.blank
        areaWidth: root.width
        areaHeight: root.height
    }

    Rectangle {
        id: label
        objectName: "watermarkLabel"
        visible: !root.blank
        x: spot.left
        y: spot.top
        width: Math.min(words.implicitWidth + 2 * Units.snug, Math.max(0, root.width - x))
        height: words.implicitHeight + 2 * Units.tight
        radius: Units.s
        color: Qt.rgba(0, 0, 0, 0.25)
        opacity: spot.opacity(root.opacityLevel)
        Behavior on x { NumberAnimation { duration: 900; easing.type: Easing.InOutQuad } }
        Behavior on y { NumberAnimation { duration: 900; easing.type: Easing.InOutQuad } }

        Label {
            id: words
            objectName: "watermarkText"
            anchors.fill: parent
            anchors.leftMargin: Units.snug
            anchors.rightMargin: Units.snug
            anchors.topMargin: Units.tight
            anchors.bottomMargin: Units.tight
            text: root.text
            textFormat: Text.PlainText
            color: "white"
            font.family: Type.label.family
            font.pixelSize: 13
            font.weight: Font.DemiBold
            font.letterSpacing: 0.4
            maximumLineCount: 1
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
        }
    }
}
