import QtQuick
import KavimPlus.core

// The green check at the end of a bundle's course the learner owns. Kept
// apart from the page, whose components are bound to it, so a tile's own
// loader may make it.
QtObject {
    readonly property Component owned: Component {
        Icon {
            objectName: "bundleCourseOwned"
            name: "check_circle"
            filled: true
            size: Units.iconM
            color: Theme.successColor
        }
    }
}
