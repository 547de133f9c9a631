import QtQuick
import KavimPlus.core

// A banner image.
Item {
    id: root
    // The section view this draws.
    required property var section
    implicitHeight: 150 + Units.xxl
    NetImage {
        objectName: "homeBanner"
        x: Units.xl
        y: Units.xxl
        width: root.section.width - 2 * Units.xl
        height: 150
        radius: Units.radiusL
        url: root.section.extra.image
    }
}
