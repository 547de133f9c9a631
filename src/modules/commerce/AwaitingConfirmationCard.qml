import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.Framework

// A payment the gateway has not confirmed yet, with its status check. Used
// by the payment result and the order detail.
BvCard {
    id: root
    objectName: "awaitingConfirmationCard"

    // Offered when set; the button is disabled without it.
    property bool canCheck: false
    property bool checking: false
    // When the last check answered; undefined before.
    property var checkedAt: undefined
    // The gateway cannot be asked: staff or the gateway itself confirms.
    property bool unsupported: false
    signal check()

    readonly property color amber: Theme.warningColor

    ColumnLayout {
        width: parent.width
        spacing: Units.m

        RowLayout {
            Layout.fillWidth: true
            spacing: Units.s
            Icon {
                name: "hourglass_top"
                size: Units.iconM
                color: root.amber
                Layout.preferredWidth: Units.iconM
                Layout.preferredHeight: Units.iconM
                Layout.alignment: Qt.AlignTop
            }
            Label {
                objectName: "awaitingHeadline"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: Tr.tr("Awaiting confirmation — no need to pay again")
                font: Type.label
                color: Theme.inkColor
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
        }
        Label {
            objectName: "awaitingText"
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: root.unsupported
                  ? Tr.tr("This payment is confirmed by our team or by the gateway itself — your order updates as soon as it is confirmed.")
                  : Tr.tr("The gateway has not confirmed this payment yet. We keep checking, and your order updates on its own.")
            font: Type.bodySmall
            color: Theme.mutedColor
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        DialogButton {
            objectName: "checkPaymentButton"
            Layout.fillWidth: true
            Layout.preferredHeight: Units.controlHeight
            enabled: root.canCheck && !root.checking
            busy: root.checking
            tone: Theme.accent
            text: Tr.tr("Check payment status")
            icon.name: "refresh"
            onClicked: root.check()
        }
        Label {
            objectName: "awaitingCheckedAt"
            textFormat: Text.PlainText
            visible: root.checkedAt !== undefined && root.checkedAt !== null
            Layout.fillWidth: true
            text: visible ? Tr.tr("Still awaiting confirmation · checked at @time", { "time": Fmt.time(root.checkedAt) }) : ""
            font: Type.caption
            color: Theme.mutedColor
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
    }
}
