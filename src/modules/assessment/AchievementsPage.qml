pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.assessment
import KavimPlus.Framework

// "/achievements": the learner's points and rank, three figures, the next
// badge, every badge (by group when the server groups them) and the latest
// point awards. A badge opens its details sheet.
Page {
    id: root
    objectName: "achievementsPage"

    required property AchievementsController controller

    readonly property var record: controller.record
    readonly property int columns: Theme.gridColumns(3, width)

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar {
        title: Tr.tr("Achievements")
        ToolButton {
            objectName: "achievementsLeaderboard"
            anchors.verticalCenter: parent.verticalCenter
            Accessible.name: Tr.tr("Leaderboard")
            ToolTip.text: Tr.tr("Leaderboard")
            ToolTip.visible: hovered
            contentItem: Icon { name: "leaderboard"; size: Units.iconL }
            onClicked: root.controller.openLeaderboard()
            FocusRing { control: parent; cornerRadius: width / 2 }
        }
    }

    // Without a record: the error, and during a retry the same view without
    // its message, until the reply arrives.
    StateView {
        id: states
        name: "achievements"
        anchors.fill: parent
        loading: root.controller.loading
        spinner: true
        error: root.controller.hasRecord ? "" : root.controller.error
        onRetry: root.controller.reload()
        empty: !root.controller.hasRecord
        emptyIcon: "wifi_off"
        emptyTitle: Tr.tr("Something went wrong")
        emptyActionLabel: Tr.tr("Try again")
        onEmptyAction: root.controller.reload()
    }

    component BadgeGrid: Grid {
        id: grid
        property var badges: []
        Layout.fillWidth: true
        columns: root.columns
        spacing: 10
        Repeater {
            model: grid.badges
            delegate: BadgeTile {
                required property var modelData
                required property int index
                objectName: "badgeTile-" + modelData.id
                width: (grid.width - (grid.columns - 1) * grid.spacing) / grid.columns
                height: 178
                badge: modelData
                onTapped: root.controller.showBadge(modelData)
            }
        }
    }

    ScrollColumnPage {
        id: page
        objectName: "achievementsContent"
        visible: states.showing === "content"
        anchors.fill: parent
        maxWidth: 900
        columnTop: Units.l
        spacing: Units.l

        GradientBanner {
            objectName: "achievementsBanner"
            Layout.fillWidth: true
            RowLayout {
                width: parent.width
                spacing: Units.l
                Rectangle {
                    implicitWidth: 56
                    implicitHeight: 56
                    radius: Units.radiusL
                    color: Qt.rgba(1, 1, 1, 0.18)
                    Icon {
                        anchors.centerIn: parent
                        name: "star"
                        size: 32
                        color: "white"
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Units.xxs
                    Label {
                        objectName: "achievementsPoints"
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: root.controller.pointsText
                        color: "white"
                        font: Type.headline
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        objectName: "achievementsRank"
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: root.controller.rankText
                        color: Qt.rgba(1, 1, 1, 0.85)
                        font: Type.bodySmall
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Units.m
            MiniStat {
                objectName: "statBadges"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.fillHeight: true
                icon: "military_tech"
                tint: Theme.warningColor
                value: root.controller.badgesValue
                label: Tr.tr("Badges earned")
            }
            MiniStat {
                objectName: "statStreak"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.fillHeight: true
                icon: "local_fire_department"
                tint: "#F97316"
                value: root.controller.streakValue
                label: root.controller.streakLabel
            }
            MiniStat {
                objectName: "statDays"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.fillHeight: true
                icon: "calendar_month"
                tint: Theme.infoColor
                value: Fmt.number(root.record ? root.record.activeDays : 0)
                label: Tr.tr("Active days")
            }
        }

        NextBadgeCard {
            objectName: "nextBadge"
            visible: root.record !== undefined && root.record.nextBadge !== undefined && root.record.nextBadge !== null
            Layout.fillWidth: true
            badge: visible ? root.record.nextBadge : null
            onTapped: root.controller.showBadge(root.record.nextBadge)
        }

        Repeater {
            model: root.controller.groups
            delegate: ColumnLayout {
                id: group
                required property var modelData
                required property int index
                objectName: "badgeGroup-" + index
                Layout.fillWidth: true
                spacing: Units.m
                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: Units.s
                    Label {
                        objectName: "groupTitle"
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: group.modelData.title
                        font: Type.section
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        objectName: "groupCount"
                        textFormat: Text.PlainText
                        text: group.modelData.count
                        color: Theme.mutedColor
                        font: Type.sized(12, Font.Bold)
                    }
                }
                BadgeGrid { badges: group.modelData.badges }
            }
        }

        Label {
            objectName: "flatTitle"
            visible: root.controller.flatBadges.length > 0
            Layout.fillWidth: true
            Layout.topMargin: Units.s
            textFormat: Text.PlainText
            text: Tr.tr("Badges")
            font: Type.section
            horizontalAlignment: Text.AlignLeft
        }
        BadgeGrid {
            objectName: "flatBadges"
            visible: root.controller.flatBadges.length > 0
            badges: root.controller.flatBadges
        }

        EmptyState {
            objectName: "achievementsNoBadges"
            visible: root.record !== undefined && root.record.total === 0
            Layout.fillWidth: true
            icon: "emoji_events"
            title: Tr.tr("No badges yet")
            message: Tr.tr("Badges will appear here once the academy sets them up.")
        }

        Label {
            visible: root.controller.recent.length > 0
            Layout.fillWidth: true
            Layout.topMargin: Units.s
            textFormat: Text.PlainText
            text: Tr.tr("Recent activity")
            font: Type.section
            horizontalAlignment: Text.AlignLeft
        }
        BvCard {
            objectName: "recentActivity"
            visible: root.controller.recent.length > 0
            Layout.fillWidth: true
            padding: Units.xs
            ColumnLayout {
                width: parent.width
                spacing: 0
                Repeater {
                    model: root.controller.recent
                    delegate: Item {
                        id: entry
                        required property var modelData
                        required property int index
                        objectName: "recent-" + index
                        Layout.fillWidth: true
                        implicitHeight: entryRow.implicitHeight + 2 * Units.snug
                        Rectangle {
                            visible: entry.index > 0
                            anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: Units.m; rightMargin: Units.m }
                            height: 1
                            color: Theme.borderColor
                        }
                        RowLayout {
                            id: entryRow
                            anchors { fill: parent; leftMargin: Units.m; rightMargin: Units.m; topMargin: Units.snug; bottomMargin: Units.snug }
                            spacing: Units.m
                            IconTile {
                                icon: "add"
                                color: Theme.successColor
                                size: 36
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 0
                                Label {
                                    objectName: "recentTitle"
                                    Layout.fillWidth: true
                                    textFormat: Text.PlainText
                                    text: entry.modelData.title
                                    font: Type.fieldLabel
                                    elide: Text.ElideRight
                                    horizontalAlignment: Text.AlignLeft
                                }
                                Label {
                                    objectName: "recentAgo"
                                    visible: text !== ""
                                    Layout.fillWidth: true
                                    textFormat: Text.PlainText
                                    text: entry.modelData.ago
                                    color: Theme.mutedColor
                                    font: Type.caption
                                    horizontalAlignment: Text.AlignLeft
                                }
                            }
                            Label {
                                objectName: "recentPoints"
                                visible: text !== ""
                                textFormat: Text.PlainText
                                text: entry.modelData.points
                                color: Theme.successColor
                                font: Type.sized(14, Font.Bold)
                            }
                        }
                    }
                }
            }
        }
    }

    PullToRefresh {
        objectName: "achievementsRefresh"
        target: page
        action: () => root.controller.reload()
    }
}
