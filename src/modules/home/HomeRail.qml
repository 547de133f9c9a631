import QtQuick
import KavimPlus.core

// The rail of a home section's cards, sized by the section's rail.
AdaptiveCardRail {
    required property var section
    objectName: "homeRail"
    width: section.width
    itemCount: section.items.length
    bandHeight: section.rail ? section.rail.emptyHeight : 0
    spacing: section.rail ? section.rail.gap : 12
    minItemWidth: section.rail ? section.rail.minWidth : 200
    maxItemWidth: section.rail ? section.rail.maxWidth : 300
}
