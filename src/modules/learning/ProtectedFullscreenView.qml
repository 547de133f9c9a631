import QtQuick
import QtQuick.Controls
import KavimPlus.modules.learning

// The full-screen page of protected content: the content alone on black,
// the watermark above it. No controls of its own: Escape or the mouse's back
// button leaves it.
Popup {
    id: root
    objectName: "protectedFullscreenView"

    property Component content: null
    property int interval: 8
    property string watermarkText: ""
    property real watermarkOpacity: 0.28

    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    background: Rectangle { color: "black" }
    Overlay.modal: Rectangle { color: "black" }

    contentItem: Item {
        Loader {
            objectName: "protectedFullscreenContent"
            anchors.fill: parent
            sourceComponent: root.content
        }
        MovingWatermark {
            anchors.fill: parent
            visible: root.watermarkText.trim() !== ""
            text: root.watermarkText
            opacityLevel: root.watermarkOpacity
            interval: root.interval
        }
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.BackButton
            onClicked: root.close()
        }
    }
}
