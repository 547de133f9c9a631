pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.discovery
import KavimPlus.Framework

// "/instructors": the academy's teachers as a grid of cards, paged in as the
// grid nears its end. An empty list is an empty grid.
Page {
    id: root
    objectName: "instructorsPage"

    required property InstructorsController controller

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: Tr.tr("Instructors") }

    StateView {
        id: states
        name: "instructors"
        anchors.fill: parent
        loading: root.controller.loading
        loadingItemHeight: 90
        error: root.controller.error
        onRetry: root.controller.reload()
    }

    Item {
        id: area
        visible: states.showing === "content"
        anchors.fill: parent

        readonly property int columns: root.controller.gridColumns(width)
        readonly property real cardWidth: (width - 2 * Units.xl - (columns - 1) * Units.m) / columns
        readonly property real cardHeight: cardWidth / 0.8

        GridView {
            id: grid
            objectName: "instructorsGrid"
            x: Units.xl
            // 12 beyond the last column: every cell holds a card and its gap.
            width: Math.max(0, area.width - 2 * Units.xl + Units.m)
            height: parent.height
            topMargin: Units.xl
            bottomMargin: Units.xl + (root.controller.loadingMore ? Units.xxxl + Units.l : 0)
            clip: true
            cellWidth: area.cardWidth + Units.m
            cellHeight: area.cardHeight + Units.m
            model: root.controller.instructors
            ScrollBar.vertical: ScrollBar {}

            PagingTrigger {
                view: grid
                model: root.controller.instructors
                threshold: 300
            }

            delegate: Item {
                id: cell
                required property int index
                // The Instructor (its account fields are not roles).
                required property var modelData
                readonly property string name: modelData.name
                readonly property string titleText: modelData.title ? modelData.title : Tr.tr("Instructor")
                readonly property int coursesCount: modelData.coursesCount

                width: grid.cellWidth
                height: grid.cellHeight

                BvCard {
                    id: card
                    objectName: "instructorCard" + cell.index
                    width: area.cardWidth
                    height: area.cardHeight
                    padding: Units.l
                    tappable: true
                    accessibleName: cell.name
                    onTapped: root.controller.openInstructor(cell.index)

                    FocusRing {
                        parent: card
                        control: card
                        cornerRadius: Units.radiusL
                    }

                    ColumnLayout {
                        anchors.centerIn: parent
                        width: parent.width
                        spacing: Units.xs

                        AvatarRing {
                            Layout.alignment: Qt.AlignHCenter
                            Layout.bottomMargin: Units.s
                            size: 64
                            url: cell.modelData.avatar
                            name: cell.name
                        }
                        Label {
                            objectName: "instructorCardName"
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: cell.name
                            font: Type.sized(14, Font.Bold)
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        Label {
                            objectName: "instructorCardTitle"
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: cell.titleText
                            color: Theme.mutedColor
                            font: Type.sized(12)
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        Label {
                            objectName: "instructorCardCourses"
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            Layout.topMargin: Units.xs
                            text: Tr.trPlural(cell.coursesCount, "@n course", "@n courses", { n: Fmt.number(cell.coursesCount) })
                            color: Widgets.readable(Theme.primary, Theme.isDark)
                            font: Type.sized(12, Font.Bold)
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideRight
                        }
                    }
                }
            }

            // The next page's spinner, under the last row.
            BusyIndicator {
                objectName: "instructorsMore"
                x: (grid.width - Units.m - width) / 2
                y: grid.originY + grid.contentHeight + Units.s
                width: Units.xxxl
                height: Units.xxxl
                visible: root.controller.loadingMore
                running: visible
            }
        }

        FocusScroller { flickable: grid }
    }
}
