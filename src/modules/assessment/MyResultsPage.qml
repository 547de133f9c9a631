pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.assessment
import KavimPlus.Framework

// "/my-results": the results the academy has published; a tap opens one.
Page {
    id: root
    objectName: "myResultsPage"

    required property MyResultsController controller

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: Tr.tr("My results") }

    StateView {
        id: states
        name: "myResults"
        anchors.fill: parent
        loading: root.controller.loading
        error: root.controller.error
        onRetry: root.controller.reload()
        empty: list.count === 0
        emptyIcon: "assignment_turned_in"
        emptyTitle: Tr.tr("No results yet")
        emptyMessage: Tr.tr("Published results and marksheets will appear here.")
    }

    ListView {
        id: list
        objectName: "myResultsList"
        visible: states.showing === "content"
        anchors.fill: parent
        clip: true
        topMargin: 20
        bottomMargin: 20
        spacing: 10
        model: root.controller.items
        ScrollBar.vertical: ScrollBar {}

        delegate: BvCard {
            id: card
            required property int index
            required property string title
            required property string courseTitle
            required property double totalPercent
            required property bool passed
            required property string grade
            required property var position

            objectName: "resultCard" + index
            x: Math.max(20, (ListView.view.width - width) / 2)
            width: Math.min(ListView.view.width - 40, 760)
            tappable: true
            accessibleName: title
            onTapped: root.controller.openResult(index)

            RowLayout {
                width: parent.width
                spacing: Units.m
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Units.xs
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: card.title
                        font: Type.cardTitle
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: card.courseTitle
                        color: Theme.mutedColor
                        font: Type.sized(12)
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        horizontalAlignment: Text.AlignLeft
                    }
                    RowLayout {
                        spacing: Units.s
                        BvBadge {
                            objectName: "resultPassed"
                            label: card.passed ? Tr.tr("Passed") : Tr.tr("Not passed")
                            color: card.passed ? Theme.successColor : Theme.dangerColor
                        }
                        Label {
                            textFormat: Text.PlainText
                            visible: card.position !== undefined && card.position !== null
                            text: visible ? Tr.tr("Position @p", { p: card.position }) : ""
                            color: Theme.mutedColor
                            font: Type.sized(12)
                        }
                    }
                }
                Label {
                    objectName: "resultPercent"
                    textFormat: Text.PlainText
                    text: Marks.pct(card.totalPercent)
                    font: Type.sized(18, Font.ExtraBold)
                }
                GradeBadge {
                    objectName: "resultGrade"
                    grade: card.grade
                }
            }
        }
    }

    PullToRefresh {
        objectName: "myResultsRefresh"
        target: list
        action: () => root.controller.reload()
    }
}
