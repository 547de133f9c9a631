import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.commerce
import KavimPlus.Framework

// "/checkout": loading, the error view, nothing to pay, or the payment
// methods, the manual transfer, auto-renewal, the delivery address, the
// order summary and "Pay".
Page {
    id: root
    objectName: "checkoutPage"

    required property CheckoutController controller
    readonly property var cart: controller.cart

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: Tr.tr("Checkout") }

    component Heading: Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        Layout.topMargin: Units.s
        font: Type.section
        horizontalAlignment: Text.AlignLeft
    }

    StateView {
        id: states
        name: "checkout"
        anchors.fill: parent
        loading: root.controller.loading
        loadingCount: 3
        error: root.controller.hasCart ? "" : root.controller.error
        onRetry: root.controller.reload()
        empty: root.controller.hasCart && root.controller.items.count === 0
        emptyIcon: "shopping_bag"
        emptyTitle: Tr.tr("Nothing to pay for")
        emptyActionLabel: Tr.tr("Browse courses")
        onEmptyAction: root.controller.browse()
    }

    ScrollColumnPage {
        objectName: "checkoutContent"
        visible: states.showing === "content" && root.controller.hasCart
        anchors.fill: parent
        maxWidth: 720
        sideMargin: Units.l
        columnTop: Units.s
        spacing: Units.m

        Heading { text: Tr.tr("Payment method") }

        BvCard {
            objectName: "checkoutNoGateways"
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
                gateway: modelData
                total: root.cart ? root.cart.total : null // qmllint disable unqualified
                selected: modelData.code === root.controller.method
                onTapped: root.controller.choose(modelData.code) // qmllint disable unqualified
            }
        }

        OfflinePaymentFields {
            objectName: "checkoutOffline"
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
            objectName: "checkoutAutoRenew"
            visible: root.controller.offersAutoRenew
            Layout.fillWidth: true
            padding: Units.m
            RowLayout {
                width: parent.width
                spacing: Units.s
                CheckBox {
                    objectName: "checkout-auto-renew"
                    Layout.alignment: Qt.AlignTop
                    checked: root.controller.autoRenew
                    Accessible.name: Tr.tr("Renew automatically")
                    onToggled: root.controller.autoRenew = checked
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Units.xxs
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: Tr.tr("Renew automatically")
                        font: Type.label
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: Tr.tr("Your card is charged at the end of each period. Turn it off any time from My membership.")
                        color: Theme.mutedColor
                        font: Type.caption
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                    TapHandler { onTapped: root.controller.autoRenew = !root.controller.autoRenew }
                }
            }
        }

        Heading {
            visible: root.controller.needsShipping
            text: Tr.tr("Delivery address")
        }
        ShippingAddressForm {
            objectName: "checkoutShipping"
            visible: root.controller.needsShipping
            Layout.fillWidth: true
            shipping: root.controller.shipping
            errors: root.controller.shippingErrors
            onEdited: (key, text) => root.controller.setShippingField(key, text)
        }

        Heading { text: Tr.tr("Order summary") }
        BvCard {
            objectName: "checkoutSummary"
            Layout.fillWidth: true
            ColumnLayout {
                width: parent.width
                spacing: Units.s
                Repeater {
                    model: root.controller.items
                    delegate: TotalRow {
                        required property var modelData
                        objectName: "summaryLine-" + modelData.id
                        label: modelData.quantity >= 2 ? modelData.title + " × " + modelData.quantity : modelData.title
                        value: modelData.price.formatted
                    }
                }
                Rectangle { Layout.fillWidth: true; height: 1; color: Theme.borderColor }
                TotalRow {
                    objectName: "summaryShipping"
                    visible: root.controller.hasCart && root.cart.shipping.amount > 0
                    label: Tr.tr("Shipping")
                    value: root.cart ? root.cart.shipping.formatted : ""
                }
                TotalRow {
                    objectName: "summaryDiscount"
                    visible: root.controller.hasCart && root.cart.discount.amount > 0
                    label: Tr.tr("Discount")
                    value: root.cart ? "−" + root.cart.discount.formatted : ""
                    valueColor: Theme.successColor
                }
                TotalRow {
                    objectName: "summaryTax"
                    visible: root.controller.hasCart && root.cart.tax.amount > 0
                    label: root.cart && root.cart.taxName !== "" ? root.cart.taxName : Tr.tr("Tax")
                    value: root.cart ? root.cart.tax.formatted : ""
                }
                TotalRow {
                    objectName: "summaryTotal"
                    label: Tr.tr("Total")
                    value: root.cart ? root.cart.total.formatted : ""
                    valueFont: Type.headline
                    valueColor: Theme.readable(Theme.primary)
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Units.s
            Icon { name: "lock"; size: Units.iconS; color: Theme.mutedColor }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: Tr.tr("Payments are processed securely. You will be enrolled immediately after a successful payment.")
                color: Theme.mutedColor
                font: Type.caption
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
        }

        GradientButton {
            objectName: "checkoutPay"
            Layout.fillWidth: true
            icon: "check_circle"
            label: root.cart ? Tr.tr("Pay @amount", { amount: root.cart.total.formatted }) : ""
            enabled: root.controller.hasMethod
            loading: root.controller.paying
            onClicked: root.controller.pay()
        }
    }
}
