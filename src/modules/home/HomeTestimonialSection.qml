import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.home

// The rail's cells are made by AdaptiveCardRail, in its own file: bound
// components could not be handed to it, so the delegates reach this view by
// its id and the linter is told they may.
// qmllint disable unqualified

// The learners' testimonials rail.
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
            implicitHeight: quote.implicitHeight
            height: quote.implicitHeight
            BvCard {
                id: quote
                width: root.section.cellWidth(cell.width)
                readonly property var item: root.section.items[cell.index]
                objectName: "homeTestimonial" + cell.index
                ColumnLayout {
                    width: parent.width
                    spacing: Units.s
                    RatingStars { rating: quote.item.rating; size: 13 }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: "\u201C" + quote.item.message + "\u201D"
                        font: Type.body
                        lineHeight: 1.4
                        wrapMode: Text.Wrap
                        maximumLineCount: 3
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Units.s
                        BvAvatar { size: 32; url: quote.item.image; name: quote.item.name }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0
                            Label {
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                text: quote.item.name
                                font: Type.sized(12, 700)
                                elide: Text.ElideRight
                                horizontalAlignment: Text.AlignLeft
                            }
                            Label {
                                objectName: "testimonialDetail"
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                text: quote.item.detail
                                font: Type.sized(11)
                                color: Theme.mutedColor
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                horizontalAlignment: Text.AlignLeft
                            }
                        }
                    }
                }
            }
        }
    }
}
