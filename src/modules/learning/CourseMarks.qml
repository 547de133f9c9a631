import QtQuick
import KavimPlus.core

// The end marks of My Learning's course rows: play while under way, a green
// check once completed. Kept apart from the page, whose components are bound
// to it, so a tile's own loader may make them.
QtObject {
    readonly property Component play: Component {
        Icon { name: "play_circle"; filled: true; size: Units.iconL; color: Theme.accent }
    }
    readonly property Component done: Component {
        Icon { name: "verified"; filled: true; size: Units.iconL; color: Theme.successColor }
    }
}
