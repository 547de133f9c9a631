import QtQuick
import KavimPlus.core
import KavimPlus.modules.home
import KavimPlus.Framework

// The rail's cells are made by AdaptiveCardRail, in its own file: bound
// components could not be handed to it, so the delegates reach this view by
// its id and the linter is told they may.
// qmllint disable unqualified

// A rail of small cards: learning paths, bundles, blog posts or events.
Column {
    id: root
    // The section view this draws.
    required property var section
    HomeSectionHeader { section: root.section }
    HomeRail {
        section: root.section
        delegate: Item {
            id: cell
            required property int index
            implicitHeight: mini.implicitHeight
            height: mini.implicitHeight
            MiniCard {
                id: mini
                width: root.section.cellWidth(cell.width)
                readonly property var item: root.section.items[cell.index]
                objectName: "homeMiniCard" + cell.index
                title: item.title
                image: root.section.type === "events" ? (item.image ? item.image : "")
                                              : (item.thumbnail ? item.thumbnail : "")
                subtitle: root.miniSubtitle(item)
                badge: root.miniBadge(item)
                onTapped: root.section.controller.openItem(root.section.index, cell.index)
            }
        }
    }

    function miniSubtitle(item) {
        switch (root.section.type) {
        case "learning_paths": return root.section.plural(item.coursesCount, "@n course", "@n courses")
        case "bundles":
            Tr.revision; // the price's "Free" is translated when read
            return root.section.plural(item.coursesCount, "@n course", "@n courses") + " · " + item.price.label
        case "blog": return Fmt.date(item.publishedAt)
        case "events": return Fmt.dateTime(item.startTime)
        }
        return ""
    }

    function miniBadge(item) {
        if (root.section.type === "bundles")
            return item.savingPercent >= 1 ? "-" + item.savingPercent + "%" : ""
        if (root.section.type === "events")
            return item.isFree ? Tr.tr("Free") : item.price.formatted
        return ""
    }
}
