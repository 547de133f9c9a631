import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.Framework

// One membership: its plan and state, how and when it renews, a failed
// renewal's warning, the automatic renewal switch and "Renew now".
ColumnLayout {
    id: root

    // A MyMembership.
    required property var membership
    property bool saving: false
    signal autoRenewToggled(bool enabled)
    signal renewRequested()

    readonly property bool hasEnd: membership.endsAt !== undefined

    spacing: Units.l

    BvCard {
        objectName: "membershipCard"
        Layout.fillWidth: true
        ColumnLayout {
            width: parent.width
            spacing: Units.m
            RowLayout {
                Layout.fillWidth: true
                spacing: Units.m
                IconTile {
                    icon: "diamond"
                    size: 48
                    Layout.preferredWidth: 48
                    Layout.preferredHeight: 48
                }
                Label {
                    objectName: "membershipPlanName"
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: { Tr.revision; return root.membership.planName }
                    font: Type.sized(20, Font.ExtraBold)
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
                BvBadge {
                    objectName: "membershipState"
                    label: root.membership.isActive ? Tr.tr("Active") : Tr.tr("Expired")
                    color: root.membership.isActive ? Theme.successColor : Theme.warningColor
                }
            }
            MembershipFact {
                objectName: "membershipEnds"
                icon: "calendar_month"
                text: root.hasEnd ? Tr.tr("Ends on @date", { date: Fmt.date(root.membership.endsAt) })
                    : Tr.tr("Lifetime access")
            }
            MembershipFact {
                objectName: "membershipNextRenewal"
                visible: root.membership.autoRenew && root.membership.nextRenewalAt !== undefined
                icon: "autorenew"
                text: visible ? Tr.tr("Next renewal: @date", { date: Fmt.date(root.membership.nextRenewalAt) }) : ""
            }
            MembershipFact {
                objectName: "membership-renewal-method"
                visible: root.hasEnd
                icon: root.membership.renewalMethod === "stripe" ? "credit_card"
                    : root.membership.renewalMethod === "balance" ? "account_balance_wallet" : "notifications_active"
                text: { Tr.revision; return root.membership.renewalText }
            }
        }
    }

    BvCard {
        objectName: "membership-past-due"
        visible: root.membership.pastDue
        Layout.fillWidth: true
        color: Qt.tint(Theme.cardColor, Theme.withAlpha(Theme.warningColor, Theme.isDark ? 0.18 : 0.10))
        RowLayout {
            width: parent.width
            spacing: Units.m
            Icon {
                name: "warning"
                size: Units.iconM
                color: Theme.warningColor
                Layout.alignment: Qt.AlignTop
                Accessible.ignored: true
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: Tr.tr("Renewal payment failed")
                    font: Type.sized(14, Font.Bold)
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: Tr.tr("We could not collect your last renewal payment. Renew now to keep your access.")
                    font: Type.sized(13)
                    color: Theme.mutedColor
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
            }
        }
    }

    BvCard {
        visible: root.membership.canAutoRenew
        Layout.fillWidth: true
        RowLayout {
            width: parent.width
            spacing: Units.m
            Icon {
                name: "autorenew"
                size: Units.iconM
                color: Widgets.readable(Theme.primary, Theme.isDark)
                Accessible.ignored: true
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: Tr.tr("Automatic renewal")
                    font: Type.sized(15, Font.Bold)
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
                Label {
                    objectName: "membershipAutoRenewNote"
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: root.membership.autoRenew
                        ? Tr.tr("Turn it off any time — your access continues until the end date.")
                        : Tr.tr("Renew at the end of each period without lifting a finger.")
                    font: Type.sized(13)
                    color: Theme.mutedColor
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
            }
            // Shows what the membership says: a tap asks for the change.
            Switch {
                id: toggle
                objectName: "membership-auto-renew"
                checkable: false
                checked: root.membership.autoRenew
                enabled: !root.saving
                Accessible.name: Tr.tr("Automatic renewal")
                onClicked: root.autoRenewToggled(!root.membership.autoRenew)
                indicator: Rectangle {
                    x: toggle.leftPadding + (toggle.availableWidth - width) / 2
                    y: toggle.topPadding + (toggle.availableHeight - height) / 2
                    implicitWidth: 44
                    implicitHeight: 24
                    radius: Units.radiusM
                    opacity: toggle.enabled ? 1 : 0.6
                    color: toggle.checked ? (Theme.isDark ? Theme.primary2 : Theme.primary) : Theme.borderColor
                    Rectangle {
                        x: toggle.checked !== toggle.mirrored ? parent.width - width - 3 : 3
                        y: 3
                        width: 18
                        height: 18
                        radius: 9
                        color: "white"
                        Behavior on x { NumberAnimation { duration: 120 } }
                    }
                }
            }
        }
    }

    GradientButton {
        objectName: "membership-renew-now"
        visible: root.membership.showRenewNow
        Layout.fillWidth: true
        Layout.preferredHeight: 50
        icon: "refresh"
        label: Tr.tr("Renew now")
        onClicked: root.renewRequested()
    }

    component MembershipFact: RowLayout {
        id: fact
        property string icon
        property string text
        Layout.fillWidth: true
        spacing: Units.s
        Icon {
            name: fact.icon
            size: 18
            color: Theme.mutedColor
            Layout.alignment: Qt.AlignTop
            Accessible.ignored: true
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: fact.text
            font: Type.sized(14)
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
    }
}
