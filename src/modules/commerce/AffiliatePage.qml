pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.commerce
import KavimPlus.Framework

// "/affiliate": the referral programme. Before joining, what it pays and
// the button to join; once joined, the learner's link (copy, share) and
// code, four counters and the people referred.
Page {
    id: root
    objectName: "affiliatePage"

    required property AffiliateController controller

    // The Affiliate record held, or undefined.
    readonly property var record: controller.affiliate
    readonly property string rate: record ? record.commissionRate : ""

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: Tr.tr("Affiliate Program") }

    StateView {
        id: states
        name: "affiliate"
        anchors.fill: parent
        loading: root.controller.loading
        spinner: true
        // Without a record the error view shows, with an empty text while a
        // retry runs.
        error: root.controller.hasAffiliate ? "" : (root.controller.error !== "" ? root.controller.error : " ")
        onRetry: root.controller.reload()
    }

    // --- before joining
    ScrollColumnPage {
        objectName: "affiliateJoinView"
        visible: !root.controller.loading && root.controller.hasAffiliate && !root.controller.joined
        anchors.fill: parent
        maxWidth: 640
        columnTop: Units.xl
        columnBottom: Units.xl
        spacing: Units.xl

        GradientBanner {
            Layout.fillWidth: true
            RowLayout {
                width: parent.width
                spacing: Units.l
                Rectangle {
                    Layout.alignment: Qt.AlignTop
                    implicitWidth: 56
                    implicitHeight: 56
                    radius: Units.radiusL
                    color: Qt.rgba(1, 1, 1, 0.18)
                    Icon {
                        anchors.centerIn: parent
                        name: "campaign"
                        size: 32
                        color: "white"
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Units.xs
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: Tr.tr("Earn by sharing")
                        color: "white"
                        font: Type.headline
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        objectName: "affiliatePitch"
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: Tr.tr("Share your link and earn @rate% commission on every first purchase made by people you refer.",
                                    { rate: root.rate })
                        color: Qt.rgba(1, 1, 1, 0.88)
                        font: Type.sized(14)
                        lineHeight: 1.4
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                }
            }
        }

        GradientButton {
            objectName: "affiliateJoin"
            Layout.fillWidth: true
            Layout.preferredHeight: 50
            label: Tr.tr("Join the program")
            icon: "rocket_launch"
            loading: root.controller.joining
            onClicked: root.controller.join()
        }
    }

    // --- once joined
    ScrollColumnPage {
        id: joinedView
        objectName: "affiliateJoinedView"
        visible: !root.controller.loading && root.controller.joined
        anchors.fill: parent
        maxWidth: 760
        columnTop: Units.xl
        columnBottom: Units.xl
        spacing: Units.l

        GradientBanner {
            Layout.fillWidth: true
            ColumnLayout {
                width: parent.width
                spacing: Units.m
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: Tr.tr("Your referral link")
                    color: "white"
                    font: Type.titleMedium
                    horizontalAlignment: Text.AlignLeft
                }
                Rectangle {
                    objectName: "affiliateLinkBox"
                    Layout.fillWidth: true
                    implicitHeight: linkRow.implicitHeight + 2 * Units.s
                    radius: Units.radiusM
                    color: Qt.rgba(1, 1, 1, 0.16)
                    RowLayout {
                        id: linkRow
                        anchors { fill: parent; leftMargin: Units.m; rightMargin: Units.xs }
                        spacing: Units.xs
                        Label {
                            objectName: "affiliateLink"
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: root.record ? root.record.link : ""
                            color: "white"
                            font: Type.sized(14, Font.DemiBold)
                            elide: Text.ElideRight
                            // A link reads left to right in either language.
                            horizontalAlignment: Text.AlignLeft
                            LayoutMirroring.enabled: false
                        }
                        RoundIconButton {
                            objectName: "affiliateCopy"
                            flat: true
                            iconColor: "white"
                            iconName: "content_copy"
                            label: Tr.tr("Copy link")
                            onClicked: root.controller.copyLink()
                        }
                        RoundIconButton {
                            objectName: "affiliateShare"
                            flat: true
                            iconColor: "white"
                            iconName: "share"
                            label: Tr.tr("Share link")
                            onClicked: root.controller.shareLink()
                        }
                    }
                }
                Label {
                    objectName: "affiliateCode"
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: Tr.tr("Code @code · @rate% commission", { code: root.record ? root.record.code : "", rate: root.rate })
                    color: Qt.rgba(1, 1, 1, 0.88)
                    font: Type.sized(13)
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
            }
        }

        GridLayout {
            Layout.fillWidth: true
            columns: 2
            columnSpacing: Units.m
            rowSpacing: Units.m
            StatTile {
                objectName: "affiliateReferrals"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                icon: "group"
                label: Tr.tr("Referrals")
                value: root.record ? root.record.referralCount : "0"
            }
            StatTile {
                objectName: "affiliateConverted"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                icon: "shopping_bag"
                label: Tr.tr("Converted")
                value: root.record ? root.record.converted : "0"
                tint: Theme.infoColor
            }
            StatTile {
                objectName: "affiliateEarned"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                icon: "payments"
                label: Tr.tr("Earned")
                value: root.record ? root.record.earnings : "0"
                tint: Theme.successColor
            }
            StatTile {
                objectName: "affiliatePending"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                icon: "hourglass_empty"
                label: Tr.tr("Pending")
                value: root.record ? root.record.pending : "0"
                tint: Theme.warningColor
            }
        }

        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.topMargin: Units.s
            text: Tr.tr("Referrals")
            font: Type.titleMedium
            horizontalAlignment: Text.AlignLeft
        }

        EmptyState {
            objectName: "affiliateNoReferrals"
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            visible: !!root.record && root.record.referrals.length === 0
            icon: "person_add"
            title: Tr.tr("No referrals yet")
            message: Tr.tr("Share your link to get started.")
        }

        Repeater {
            model: root.record ? root.record.referrals : []
            delegate: BvCard {
                id: card
                required property int index
                required property var modelData
                readonly property bool settled: root.controller.isSettled(modelData.status)

                objectName: "affiliateReferral" + index
                Layout.fillWidth: true
                RowLayout {
                    width: parent.width
                    spacing: Units.m
                    IconTile {
                        icon: "person"
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Units.xxs
                        Label {
                            objectName: "referralUser"
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: card.modelData.user ? card.modelData.user : Tr.tr("New user")
                            font: Type.sized(15, Font.Bold)
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignLeft
                        }
                        Label {
                            objectName: "referralWhen"
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            visible: text !== ""
                            text: card.modelData.createdAt ? Fmt.ago(card.modelData.createdAt) : ""
                            color: Theme.mutedColor
                            font: Type.caption
                            horizontalAlignment: Text.AlignLeft
                        }
                    }
                    ColumnLayout {
                        spacing: Units.xs
                        Label {
                            objectName: "referralCommission"
                            Layout.alignment: Qt.AlignRight
                            textFormat: Text.PlainText
                            text: card.modelData.commission
                            font: Type.sized(15, Font.Bold)
                        }
                        BvBadge {
                            objectName: "referralStatus"
                            Layout.alignment: Qt.AlignRight
                            visible: label !== ""
                            label: root.controller.statusLabel(card.modelData.status)
                            color: card.settled ? Theme.successColor : Theme.warningColor
                        }
                    }
                }
            }
        }
    }

    PullToRefresh {
        objectName: "affiliateRefresh"
        target: joinedView
        action: () => root.controller.reload()
    }
}
