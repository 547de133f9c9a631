pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.assessment
import KavimPlus.Framework

// "/leaderboard": the first three on a podium (second, first, third in
// reading order), then every ranked learner, the learner's own row tinted;
// the learner's points when they are not on the board.
Page {
    id: root
    objectName: "leaderboardPage"

    required property LeaderboardController controller

    readonly property color amber: "#F59E0B"

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: Tr.tr("Leaderboard") }

    StateView {
        id: states
        name: "leaderboard"
        anchors.fill: parent
        loading: root.controller.loading
        loadingItemHeight: 64
        error: root.controller.error
        onRetry: root.controller.reload()
        empty: root.controller.leaders.count === 0
        emptyIcon: "leaderboard"
        emptyTitle: Tr.tr("No points yet")
        emptyMessage: Tr.tr("Complete lessons to climb the board.")
    }

    ScrollColumnPage {
        objectName: "leaderboardContent"
        visible: states.showing === "content"
        anchors.fill: parent
        maxWidth: 720
        columnTop: Units.l
        spacing: Units.l

        RowLayout {
            objectName: "podium"
            Layout.fillWidth: true
            spacing: Units.m
            Repeater {
                model: root.controller.podium
                delegate: PodiumPlace {
                    required property var modelData
                    required property int index
                    objectName: "podium-" + index
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignBottom
                    line: modelData.line
                    pillarHeight: modelData.height
                }
            }
        }

        BvCard {
            Layout.fillWidth: true
            padding: Units.xs
            ColumnLayout {
                width: parent.width
                spacing: 0
                Repeater {
                    model: root.controller.leaders
                    delegate: Item {
                        id: row
                        required property var modelData
                        required property int index
                        readonly property string name: modelData.name !== "" ? modelData.name : Tr.tr("Learner")
                        objectName: "leader-" + index
                        Layout.fillWidth: true
                        implicitHeight: line.implicitHeight + 2 * Units.snug
                        Accessible.role: Accessible.StaticText
                        Accessible.name: "#" + modelData.rank + " " + name

                        Rectangle {
                            objectName: "leaderTint"
                            anchors.fill: parent
                            radius: Units.radiusM
                            visible: row.modelData.isMe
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
                            anchors { fill: parent; leftMargin: Units.m; rightMargin: Units.m; topMargin: Units.snug; bottomMargin: Units.snug }
                            spacing: Units.m
                            Label {
                                objectName: "leaderRank"
                                Layout.preferredWidth: 40
                                textFormat: Text.PlainText
                                text: "#" + row.modelData.rank
                                color: BadgeRules.highRank(row.modelData.rank) ? Theme.readable(root.amber) : Theme.mutedColor
                                font: Type.title
                                horizontalAlignment: Text.AlignLeft
                            }
                            BvAvatar {
                                url: row.modelData.avatar
                                name: row.modelData.name !== "" ? row.modelData.name : "U"
                                size: 32
                                radius: 16
                            }
                            Label {
                                objectName: "leaderName"
                                Layout.fillWidth: !you.visible
                                Layout.maximumWidth: line.width - 40 - 32 - points.width - 4 * Units.m
                                                     - (you.visible ? you.width + Units.m : 0)
                                textFormat: Text.PlainText
                                text: row.name
                                font: Type.sized(14, row.modelData.isMe ? Font.ExtraBold : Font.DemiBold)
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                horizontalAlignment: Text.AlignLeft
                            }
                            BvBadge {
                                id: you
                                objectName: "leaderYou"
                                visible: row.modelData.isMe
                                label: Tr.tr("You")
                                color: Theme.readable(Theme.primary)
                            }
                            Item { Layout.fillWidth: you.visible }
                            Label {
                                id: points
                                objectName: "leaderPoints"
                                textFormat: Text.PlainText
                                text: Tr.tr("@n pts", { n: Fmt.number(row.modelData.points) })
                                font: Type.sized(14, Font.ExtraBold)
                            }
                        }
                    }
                }
            }
        }

        Label {
            objectName: "leaderboardOwnPoints"
            visible: root.controller.showsOwnPoints
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: Tr.tr("You have @n points — keep learning to enter the top 50!",
                        { n: String(root.controller.myPoints) })
            color: Theme.mutedColor
            font: Type.bodySmall
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
