pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.instructor
import KavimPlus.Framework

// One payout request: its method, amount, date and status, the account it
// goes to, the transaction id (a tap copies it), the notes and when it was
// processed.
BvCard {
    id: root

    // A Payout.
    required property var payout
    readonly property string tone: Payouts.statusTone(payout.status)
    readonly property color statusColor: tone === "success" ? Theme.successColor
        : tone === "info" ? Theme.infoColor
        : tone === "danger" ? Theme.dangerColor : Theme.warningColor
    readonly property string methodLine: [root.payout.methodLabel !== "" ? root.payout.methodLabel : root.payout.method,
        root.payout.createdAt !== undefined ? Fmt.date(root.payout.createdAt) : ""].filter(t => t !== "").join(" · ")

    ColumnLayout {
        width: parent.width
        spacing: Units.s

        RowLayout {
            Layout.fillWidth: true
            spacing: Units.m
            IconTile {
                icon: Payouts.methodIcon(root.payout.method)
                color: Payouts.methodColor(root.payout.method)
                size: 38
                Layout.preferredWidth: 38
                Layout.preferredHeight: 38
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    objectName: "payoutCardAmount"
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: root.payout.amount.formatted
                    font: Type.sized(16, Font.Bold)
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
                Label {
                    objectName: "payoutMethodLine"
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: root.methodLine
                    color: Theme.mutedColor
                    font: Type.sized(12)
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
            }
            BvBadge {
                objectName: "payoutStatus"
                label: Tr.tr(Payouts.statusPhrase(root.payout.status))
                color: root.statusColor
            }
        }

        Repeater {
            model: root.payout.account
            Label {
                required property var modelData
                objectName: "payoutAccount"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: modelData.key + ": " + modelData.value
                color: Theme.mutedColor
                font: Type.sized(13)
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
        }

        AbstractButton {
            id: trx
            objectName: "payoutTrx"
            visible: root.payout.transactionId !== ""
            Layout.fillWidth: true
            text: Tr.tr("TrxID: @id", { id: root.payout.transactionId })
            Accessible.role: Accessible.Button
            Accessible.name: text
            onClicked: Ui.copy(root.payout.transactionId, Tr.tr("Transaction ID copied"))
            background: Rectangle {
                radius: Units.radiusS
                color: Theme.withAlpha(Theme.successColor, 0.1)
                FocusRing { control: trx; cornerRadius: parent.radius }
            }
            padding: Units.s
            leftPadding: Units.m
            rightPadding: Units.m
            contentItem: RowLayout {
                    spacing: Units.s
                    // The whole box copies the id: a tap, not a selection.
                    Label {
                        objectName: "payoutTrxText"
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: trx.text
                        color: Widgets.readable(Theme.successColor, Theme.isDark)
                        font: Type.sized(13, Font.Bold)
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                    Icon {
                        name: "content_copy"
                        size: 18
                        color: Widgets.readable(Theme.successColor, Theme.isDark)
                        Accessible.ignored: true
                    }
            }
        }

        Line {
            objectName: "payoutNote"
            visible: root.payout.note !== ""
            text: Tr.tr("Note") + ": " + root.payout.note
        }
        Line {
            objectName: "payoutAdminNote"
            visible: root.payout.adminNote !== ""
            text: Tr.tr("Admin note") + ": " + root.payout.adminNote
            color: root.payout.status === "rejected" ? Theme.dangerColor : Theme.inkColor
        }
        Line {
            objectName: "payoutProcessed"
            visible: root.payout.processedAt !== undefined
            text: visible ? Tr.tr("Processed @date", { date: Fmt.date(root.payout.processedAt) }) : ""
            color: Theme.mutedColor
        }
    }

    component Line: Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        font: Type.sized(13)
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }
}
