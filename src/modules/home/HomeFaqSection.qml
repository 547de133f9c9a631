import QtQuick
import KavimPlus.core
import KavimPlus.modules.home

// Its delegates reach this view by its id (the rail that makes some of them
// is in another file, and bound components could not be handed to it): the
// linter is told they may.
// qmllint disable unqualified

// The questions and answers.
Column {
    id: root
    // The section view this draws.
    required property var section
    HomeSectionHeader { section: root.section }
    BvCard {
        objectName: "homeFaq"
        x: Units.xl
        width: root.section.width - 2 * Units.xl
        padding: 0
        Column {
            width: parent.width
            Repeater {
                model: root.section.items
                delegate: Column {
                    id: entry
                    required property int index
                    required property var modelData
                    width: parent.width
                    Rectangle {
                        visible: entry.index > 0
                        width: parent.width
                        height: 1
                        color: Theme.borderColor
                    }
                    FaqRow {
                        objectName: "homeFaqRow" + entry.index
                        width: parent.width
                        question: entry.modelData.question
                        answer: entry.modelData.answer
                    }
                }
            }
        }
    }
}
