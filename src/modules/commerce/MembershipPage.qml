pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.commerce
import KavimPlus.Framework

// "/membership": the plans on sale, the learner's active one, and a plan
// bought through the cart and checkout.
Page {
    id: root
    objectName: "membershipPage"

    required property MembershipController controller

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: Tr.tr("Membership") }

    StateView {
        id: states
        name: "membership"
        anchors.fill: parent
        loading: root.controller.loading
        loadingItemHeight: 220
        error: root.controller.error
        onRetry: root.controller.reload()
    }

    ScrollColumnPage {
        objectName: "membershipContent"
        visible: states.showing === "content"
        anchors.fill: parent
        maxWidth: 760
        columnTop: Units.xl
        columnBottom: Units.xl
        spacing: Units.l

        GradientBanner {
            objectName: "membershipBanner"
            Layout.fillWidth: true
            RowLayout {
                width: parent.width
                spacing: Units.m
                Icon {
                    name: "diamond"
                    size: 36
                    color: "white"
                    Layout.alignment: Qt.AlignTop
                    Accessible.ignored: true
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Units.xs
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: Tr.tr("Unlimited learning")
                        color: "white"
                        font: Type.sized(20, Font.ExtraBold)
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: Tr.tr("One subscription, every course in the plan. Cancel anytime.")
                        color: Qt.rgba(1, 1, 1, 0.88)
                        font: Type.sized(14)
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                }
            }
        }

        BvCard {
            objectName: "membershipCurrent"
            visible: root.controller.hasCurrent
            Layout.fillWidth: true
            color: Qt.tint(Theme.cardColor, Theme.withAlpha(Theme.successColor, Theme.isDark ? 0.15 : 0.08))
            RowLayout {
                width: parent.width
                spacing: Units.m
                Icon {
                    name: "verified"
                    size: Units.iconL
                    color: Theme.successColor
                    Accessible.ignored: true
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        objectName: "membershipCurrentName"
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: Tr.tr("Active: @plan", { plan: root.controller.currentName })
                        font: Type.sized(15, Font.Bold)
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        objectName: "membershipCurrentEnds"
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: root.controller.currentEndsAt === undefined ? Tr.tr("Lifetime access")
                            : Tr.tr("Renews / ends @date", { date: Fmt.date(root.controller.currentEndsAt) })
                        font: Type.sized(13)
                        color: Theme.mutedColor
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                }
                Button {
                    objectName: "manage-membership"
                    flat: true
                    text: Tr.tr("Manage")
                    onClicked: root.controller.manage()
                }
            }
        }

        EmptyState {
            objectName: "membershipEmpty"
            visible: plans.count === 0
            Layout.fillWidth: true
            icon: "diamond"
            title: Tr.tr("No membership plans available")
        }

        Repeater {
            id: plans
            model: root.controller.plans
            delegate: BvCard {
                id: card
                required property int index
                required property var record
                readonly property bool current: root.controller.currentPlanId !== undefined
                    && root.controller.currentPlanId === record.id
                readonly property bool choosing: root.controller.choosing !== "" && root.controller.choosing === record.slug

                objectName: "membershipPlan" + index
                Layout.fillWidth: true

                // The featured plan: framed in the brand colour with a soft glow.
                Rectangle {
                    objectName: "planFeaturedFrame"
                    visible: card.record.isFeatured
                    parent: card.background
                    anchors.fill: parent
                    anchors.margins: -1
                    radius: 17
                    color: "transparent"
                    border.width: 2
                    border.color: Widgets.readable(Theme.primary, Theme.isDark)
                    Rectangle {
                        z: -1
                        anchors.fill: parent
                        anchors.margins: -4
                        radius: 21
                        color: "transparent"
                        border.width: 4
                        border.color: Theme.withAlpha(Widgets.readable(Theme.primary, Theme.isDark), 0.12)
                    }
                }

                ColumnLayout {
                    width: parent.width
                    spacing: Units.s
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Units.s
                        Label {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: card.record.name
                            font: Type.sized(20, Font.ExtraBold)
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                        }
                        BvBadge {
                            objectName: "planPopular"
                            visible: card.record.isFeatured
                            icon: "star"
                            label: Tr.tr("Most popular")
                        }
                    }
                    RowLayout {
                        spacing: Units.xs
                        Label {
                            objectName: "planPrice"
                            textFormat: Text.PlainText
                            Layout.alignment: Qt.AlignBottom
                            text: { Tr.revision; return card.record.price.label }
                            font: Type.sized(32, Font.ExtraBold)
                        }
                        Label {
                            textFormat: Text.PlainText
                            Layout.alignment: Qt.AlignBottom
                            bottomPadding: 6
                            text: card.record.cycleLabel
                            font: Type.sized(13)
                            color: Theme.mutedColor
                        }
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        visible: text !== ""
                        text: card.record.description !== undefined ? card.record.description : ""
                        font: Type.sized(14)
                        color: Theme.mutedColor
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                    Repeater {
                        model: [card.record.allCourses ? Tr.tr("Access to all courses")
                                : Tr.tr("@count courses included", { count: Fmt.number(card.record.coursesCount) })]
                            .concat(card.record.features)
                        delegate: RowLayout {
                            id: feature
                            required property int index
                            required property string modelData
                            objectName: "planLine" + index
                            Layout.fillWidth: true
                            spacing: Units.s
                            Icon {
                                name: "check_circle"
                                size: 18
                                color: Theme.successColor
                                Layout.alignment: Qt.AlignTop
                                Accessible.ignored: true
                            }
                            Label {
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                text: feature.modelData
                                font: Type.sized(14)
                                wrapMode: Text.Wrap
                                horizontalAlignment: Text.AlignLeft
                            }
                        }
                    }
                    GradientButton {
                        objectName: "planChoose"
                        Layout.fillWidth: true
                        Layout.topMargin: Units.s
                        Layout.preferredHeight: 50
                        label: card.current ? Tr.tr("Current plan") : Tr.tr("Choose @plan", { plan: card.record.name })
                        enabled: !card.current
                        loading: card.choosing
                        onClicked: root.controller.choose(card.index)
                    }
                }
            }
        }
    }
}
