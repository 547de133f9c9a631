import QtQuick
import KavimPlus.core

// Shows its child (a video's control bar) while `controls` are visible;
// hidden, it is transparent, sunk by a third of its height and takes no
// pointer input. Appearing is quicker than fading away.
Item {
    id: root
    objectName: "mediaControlsOverlay"

    required property MediaControls controls
    default property alias content: holder.data

    readonly property bool showing: root.controls.visible
    implicitHeight: holder.childrenRect.height
    implicitWidth: holder.childrenRect.width
    enabled: showing

    Item {
        id: holder
        objectName: "mediaControlsHolder"
        anchors.fill: parent
        opacity: root.showing ? 1 : 0
        transform: Translate {
            y: root.showing ? 0 : root.height * 0.35
            Behavior on y {
                NumberAnimation { duration: root.showing ? 160 : 220; easing.type: Easing.OutCubic }
            }
        }
        Behavior on opacity {
            NumberAnimation { duration: root.showing ? 160 : 220; easing.type: Easing.OutQuad }
        }
    }
}
