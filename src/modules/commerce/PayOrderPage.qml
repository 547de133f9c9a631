import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.commerce
import KavimPlus.Framework

// "/pay-order": the payment methods for an existing order, the manual
// transfer, the amount due and "Pay now".
Page {
    id: root
    objectName: "payOrderPage"

    required property PayOrderController controller

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar {
        title: root.controller.hasOrder ? Tr.tr("Pay @order", { "order": root.controller.orderNo }) : ""
    }

    StateView {
        id: states
        name: "payOrder"
        anchors.fill: parent
        loading: root.controller.loading
        loadingCount: 3
        error: root.controller.error
        retryable: root.controller.hasOrder
        onRetry: root.controller.reload()
    }

    ScrollColumnPage {
        objectName: "payOrderContent"
        visible: states.showing === "content"
        anchors.fill: parent
        maxWidth: 640
        sideMargin: Units.l
        columnTop: Units.s
        spacing: Units.m

        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.topMargin: Units.s
            text: Tr.tr("Payment method")
            font: Type.section
            horizontalAlignment: Text.AlignLeft
        }
        BvCard {
            objectName: "payOrderNoGateways"
            visible: root.controller.shown.count === 0
            Layout.fillWidth: true
            Label {
                textFormat: Text.PlainText
                width: parent.width
                text: Tr.tr("No payment methods are enabled. Please contact support.")
                color: Theme.mutedColor
                font: Type.body
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
        }
        Repeater {
            model: root.controller.shown
            delegate: GatewayTile {
                required property var modelData
                objectName: "gateway-" + modelData.code
                Layout.fillWidth: true
                compact: true
                gateway: modelData
                total: root.controller.total // qmllint disable unqualified
                selected: modelData.code === root.controller.method
                onTapped: root.controller.choose(modelData.code) // qmllint disable unqualified
            }
        }
        OfflinePaymentFields {
            objectName: "payOrderOffline"
            visible: root.controller.isOffline
            Layout.fillWidth: true
            gateway: root.controller.selectedGateway
            reference: root.controller.reference
            note: root.controller.note
            proofPath: root.controller.proofPath
            onReferenceEdited: (text) => root.controller.reference = text
            onNoteEdited: (text) => root.controller.note = text
            onPickProof: root.controller.pickProof()
        }
        BvCard {
            objectName: "payOrderAmount"
            Layout.fillWidth: true
            RowLayout {
                width: parent.width
                spacing: Units.m
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: Tr.tr("Amount due")
                    font: Type.label
                    color: Theme.inkColor
                    horizontalAlignment: Text.AlignLeft
                }
                Label {
                    objectName: "payOrderAmountDue"
                    textFormat: Text.PlainText
                    text: root.controller.amountDue
                    font: Type.headline
                    color: Theme.readable(Theme.primary)
                }
            }
        }
        GradientButton {
            objectName: "payOrderPay"
            Layout.fillWidth: true
            Layout.preferredHeight: Units.buttonHeight
            icon: "check_circle"
            label: Tr.tr("Pay now")
            enabled: root.controller.hasMethod
            loading: root.controller.paying
            onClicked: root.controller.pay()
        }
    }
}
