pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.assessment
import KavimPlus.Framework

// "/merit-list": the quiz's title, how learners are ranked, the learner's
// standing and the ranked rows, the learner's own row tinted.
Page {
    id: root
    objectName: "meritListPage"

    required property MeritController controller

    readonly property color amber: Theme.warningColor

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: Tr.tr("Merit list") }

    StateView {
        id: states
        name: "merit"
        anchors.fill: parent
        loading: root.controller.loading
        loadingItemHeight: 64
        error: root.controller.error
        onRetry: root.controller.reload()
        empty: root.controller.empty
        emptyIcon: "emoji_events"
        emptyTitle: Tr.tr("No attempts yet.")
    }

    ScrollColumnPage {
        objectName: "meritContent"
        visible: states.showing === "content" && root.controller.rows.count > 0
                 && !root.controller.empty
        anchors.fill: parent
        maxWidth: 720
        spacing: Units.m

        Label {
            objectName: "meritTitle"
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: root.controller.quizTitle
            font: Type.headline
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        Label {
            Layout.fillWidth: true
            Layout.topMargin: -Units.s
            textFormat: Text.PlainText
            text: Tr.tr("Ranked on each learner’s first attempt: marks, then time taken.")
            color: Theme.mutedColor
            font: Type.bodySmall
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        StandingCard {
            objectName: "meritStanding"
            visible: root.controller.standing !== null && root.controller.standing !== undefined
            Layout.fillWidth: true
            standing: root.controller.standing
        }
        BvCard {
            Layout.fillWidth: true
            padding: Units.xs
            ColumnLayout {
                width: parent.width
                spacing: 0
                Repeater {
                    model: root.controller.rows
                    delegate: Item {
                        id: row
                        required property var modelData
                        required property int index
                        objectName: "meritRow-" + index
                        Layout.fillWidth: true
                        implicitHeight: line.implicitHeight + 2 * Units.snug
                        Accessible.role: Accessible.StaticText
                        Accessible.name: modelData.rank + " " + modelData.name + " " + modelData.marks

                        Rectangle {
                            objectName: "meritRowTint"
                            anchors.fill: parent
                            radius: Units.radiusM
                            visible: row.modelData.mine
                            // The legible tone of the brand colour: navy at 18 % would vanish on the dark card.
                            color: Theme.withAlpha(Theme.readable(Theme.primary), Theme.isDark ? 0.18 : 0.08)
                        }
                        Rectangle {
                            visible: row.index > 0
                            anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: Units.m; rightMargin: Units.m }
                            height: 1
                            color: Theme.borderColor
                        }
                        RowLayout {
                            id: line
                            anchors { fill: parent; leftMargin: Units.xs; rightMargin: Units.m; topMargin: Units.snug; bottomMargin: Units.snug }
                            spacing: Units.m
                            Label {
                                objectName: "meritRank"
                                Layout.preferredWidth: 36
                                textFormat: Text.PlainText
                                text: row.modelData.rank
                                color: row.modelData.podium ? Theme.readable(root.amber) : Theme.mutedColor
                                font: Type.label
                                horizontalAlignment: Text.AlignHCenter
                            }
                            BvAvatar {
                                url: row.modelData.avatar
                                name: row.modelData.name
                                size: 36
                            }
                            Label {
                                objectName: "meritName"
                                Layout.fillWidth: !you.visible
                                Layout.maximumWidth: line.width - 36 - 36 - marksColumn.width - 4 * Units.m
                                                     - (you.visible ? you.width + Units.m : 0)
                                textFormat: Text.PlainText
                                text: row.modelData.name
                                font: row.modelData.mine ? Type.price : Type.fieldLabel
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                horizontalAlignment: Text.AlignLeft
                            }
                            BvBadge {
                                id: you
                                objectName: "meritYou"
                                visible: row.modelData.mine
                                label: Tr.tr("You")
                                color: Theme.readable(Theme.primary)
                            }
                            Item { Layout.fillWidth: you.visible }
                            Column {
                                id: marksColumn
                                Label {
                                    objectName: "meritMarks"
                                    anchors.right: parent.right
                                    textFormat: Text.PlainText
                                    text: row.modelData.marks
                                    font: Type.label
                                }
                                Label {
                                    objectName: "meritTime"
                                    anchors.right: parent.right
                                    textFormat: Text.PlainText
                                    text: row.modelData.time
                                    color: Theme.mutedColor
                                    font: Type.caption
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
