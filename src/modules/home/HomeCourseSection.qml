import QtQuick
import KavimPlus.core
import KavimPlus.modules.home

// The rail's cells are made by AdaptiveCardRail, in its own file: bound
// components could not be handed to it, so the delegates reach this view by
// its id and the linter is told they may.
// qmllint disable unqualified

// A rail of course cards (featured, popular, new or free courses).
Column {
    id: root
    // The section view this draws.
    required property var section
    HomeSectionHeader { section: root.section }
    HomeRail {
        section: root.section
        delegate: Item {
            id: courseCell
            required property int index
            implicitHeight: card.implicitHeight
            height: card.implicitHeight
            CourseCard {
                id: card
                objectName: "homeCourse" + courseCell.index
                width: root.section.cellWidth(courseCell.width)
                course: root.section.items[courseCell.index]
                showRating: !root.section.academy
            }
        }
    }
}
