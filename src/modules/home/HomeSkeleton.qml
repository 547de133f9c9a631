import QtQuick
import KavimPlus.core

// The home tab while its first load runs: shimmer blocks shaped like the
// screen (the search entry, a hero banner, a section title, two cards).
Item {
    id: root

    Column {
        x: Units.xl
        y: Units.xl
        width: root.width - 2 * Units.xl
        spacing: 0

        ShimmerBox { width: parent.width; height: 50; radius: 25 }
        Item { width: 1; height: Units.l }
        ShimmerBox { width: parent.width; height: 210; radius: 22 }
        Item { width: 1; height: Units.xxl }
        ShimmerBox { width: 160; height: 24; radius: Units.radiusM }
        Item { width: 1; height: Units.m }
        Row {
            spacing: Units.m
            ShimmerBox { width: (root.width - 2 * Units.xl - Units.m) / 2; height: 280; radius: Units.radiusM }
            ShimmerBox { width: (root.width - 2 * Units.xl - Units.m) / 2; height: 280; radius: Units.radiusM }
        }
    }
}
