pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.assessment
import KavimPlus.Framework

// "/instructor/progress": the totals, the course, search and status filters,
// then one card per enrolment, page by page; a card opens its detail.
Page {
    id: root
    objectName: "studentProgressPage"

    required property StudentProgressController controller

    readonly property real columnWidth: Math.min(width - 2 * Units.xl, 760)
    readonly property bool failed: root.controller.error !== ""

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: Tr.tr("Student Progress") }

    StateView {
        id: states
        name: "progress"
        anchors.fill: parent
        loading: root.controller.loading
        // Until a first page landed there is nothing to keep on screen.
        error: root.controller.hasSummary ? "" : (root.failed ? root.controller.error : " ")
        onRetry: root.controller.reload()
    }

    Flickable {
        id: list
        objectName: "progressList"
        visible: states.showing === "content"
        anchors.fill: parent
        contentHeight: column.implicitHeight + Units.m + Units.xl
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        PagingTrigger {
            view: list
            model: root.controller.rows
        }

        ColumnLayout {
            id: column
            x: Math.max(Units.xl, (list.width - width) / 2)
            y: Units.m
            width: root.columnWidth
            spacing: Units.m

            ProgressSummaryTiles {
                Layout.fillWidth: true
                visible: root.controller.hasSummary
                summary: root.controller.summary
            }

            ComboBox {
                id: coursePick
                objectName: "progressCourse"
                visible: root.controller.courses.length > 0
                Layout.fillWidth: true
                Material.background: Theme.cardColor
                model: {
                    const items = [{ id: -1, title: Tr.tr("All courses") }]
                    for (const c of root.controller.courses)
                        items.push(c)
                    return items
                }
                textRole: "title"
                currentIndex: root.controller.courseIndex
                Accessible.name: Tr.tr("Course") + ": " + currentText
                onActivated: index => root.controller.pickCourse(index)
            }
            AppTextField {
                objectName: "progressSearch"
                Layout.fillWidth: true
                icon: "search"
                hint: Tr.tr("Search by student name or email")
                text: root.controller.search
                onTextChanged: if (text !== root.controller.search) root.controller.onSearch(text)
                onSubmitted: root.controller.submitSearch()
            }
            Flickable {
                objectName: "progressStatuses"
                Layout.fillWidth: true
                Layout.preferredHeight: chips.implicitHeight
                contentWidth: chips.implicitWidth
                flickableDirection: Flickable.HorizontalFlick
                clip: true
                Row {
                    id: chips
                    spacing: Units.s
                    Repeater {
                        model: [{ key: "", label: Tr.tr("All") },
                                { key: "not_started", label: Tr.tr("Not started") },
                                { key: "in_progress", label: Tr.tr("In progress") },
                                { key: "completed", label: Tr.tr("Completed") }]
                        FilterChip {
                            required property var modelData
                            objectName: "progressStatus_" + (modelData.key === "" ? "all" : modelData.key)
                            text: modelData.label
                            selected: root.controller.status === modelData.key
                            onClicked: root.controller.filterStatus(modelData.key)
                        }
                    }
                }
            }
            ProgressBar {
                objectName: "progressRefreshing"
                Layout.fillWidth: true
                Layout.preferredHeight: 2
                visible: root.controller.refreshing
                indeterminate: true
            }
            ErrorState {
                objectName: "progressListError"
                Layout.fillWidth: true
                visible: root.failed
                message: root.controller.error
                retryable: true
                onRetry: root.controller.reload()
            }
            EmptyState {
                objectName: "progressNoStudents"
                Layout.fillWidth: true
                visible: !root.failed && root.controller.rows.count === 0
                icon: "groups"
                title: Tr.tr("No students found")
                message: Tr.tr("Learners enrolled in your courses will appear here.")
            }

            // A failed reload shows its error in place of the cards.
            Repeater {
                model: root.failed ? null : root.controller.rows
                ProgressRowCard {
                    required property int index
                    objectName: "progressRow" + index
                    Layout.fillWidth: true
                    onTapped: root.controller.open(index)
                }
            }
            BusyIndicator {
                objectName: "progressMore"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Units.xxxl
                Layout.preferredHeight: Units.xxxl
                visible: root.controller.loadingMore
                running: visible
            }
        }
    }

    PullToRefresh {
        objectName: "progressRefresh"
        target: list
        action: () => root.controller.reload()
    }
}
