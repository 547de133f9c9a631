import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.commerce
import KavimPlus.Framework

// "/cart": loading, the error view, the empty cart, or the lines, the
// coupon, the totals and the way to the checkout.
Page {
    id: root
    objectName: "cartPage"

    required property CartController controller
    readonly property var cart: controller.cart

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: Tr.tr("Cart") }

    StateView {
        id: states
        name: "cart"
        anchors.fill: parent
        loading: root.controller.loading
        loadingCount: 3
        error: root.controller.hasCart ? "" : root.controller.error
        onRetry: root.controller.reload()
        empty: root.controller.hasCart && root.controller.items.count === 0
        emptyIcon: "shopping_bag"
        emptyTitle: Tr.tr("Your cart is empty")
        emptyMessage: Tr.tr("Add courses, bundles or a membership to get started.")
        emptyActionLabel: Tr.tr("Browse courses")
        onEmptyAction: root.controller.browse()
    }

    ScrollColumnPage {
        objectName: "cartContent"
        visible: states.showing === "content" && root.controller.hasCart
        anchors.fill: parent
        maxWidth: 720
        sideMargin: Units.l
        columnTop: Units.l
        spacing: Units.m

        Repeater {
            model: root.controller.items
            delegate: BvCard {
                id: line
                required property var modelData
                readonly property bool store: modelData.isStoreProduct
                readonly property bool membership: !store && modelData.type === "membership"
                readonly property var product: modelData.storeProduct
                objectName: "cartLine-" + modelData.id
                Layout.fillWidth: true
                padding: Units.m

                RowLayout {
                    width: parent.width
                    spacing: Units.m
                    IconTile {
                        visible: line.membership
                        icon: "diamond"
                        size: 60
                        color: Theme.warningColor
                    }
                    NetImage {
                        visible: !line.membership
                        Layout.preferredWidth: line.store ? 50 : 90
                        Layout.preferredHeight: line.store ? 66 : 62
                        url: line.modelData.thumbnail
                        title: line.modelData.title
                        radius: line.store ? 8 : Units.radiusS
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Units.xs
                        BvBadge {
                            objectName: "cartLineBadge"
                            label: {
                                Tr.revision;
                                return root.controller.typeLabel(line.modelData); // qmllint disable unqualified
                            }
                            color: line.store ? Theme.successColor
                                 : line.modelData.type === "course" ? Theme.primary
                                 : line.modelData.type === "bundle" ? Theme.infoColor : Theme.warningColor
                        }
                        Label {
                            objectName: "cartLineTitle"
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: line.modelData.title
                            font: Type.cardTitle
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignLeft
                        }
                        RowLayout {
                            spacing: Units.s
                            MoneyText {
                                objectName: "cartLinePrice"
                                money: line.modelData.price
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                            }
                            Label {
                                objectName: "cartLineQuantity"
                                textFormat: Text.PlainText
                                visible: line.store && (line.modelData.quantity > 1
                                                        || (line.product !== null && line.product !== undefined && line.product.isPhysical))
                                text: Tr.tr("Qty @n", { n: line.modelData.quantity })
                                color: Theme.mutedColor
                                font: Type.caption
                            }
                        }
                    }
                    ToolButton {
                        objectName: "cartLineRemove"
                        enabled: !root.controller.busy // qmllint disable unqualified
                        Accessible.name: Tr.tr("Remove")
                        ToolTip.text: Tr.tr("Remove")
                        ToolTip.visible: hovered
                        contentItem: Icon { name: "delete"; size: Units.iconTool; color: Theme.dangerColor; opacity: parent.enabled ? 1 : 0.4 }
                        onClicked: root.controller.removeLine(line.modelData.id) // qmllint disable unqualified
                        FocusRing { control: parent; cornerRadius: width / 2 }
                    }
                }
            }
        }

        BvCard {
            objectName: "cartCoupon"
            Layout.fillWidth: true
            ColumnLayout {
                width: parent.width
                spacing: Units.s
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: Tr.tr("Have a coupon?")
                    font: Type.label
                    horizontalAlignment: Text.AlignLeft
                }
                RowLayout {
                    visible: root.controller.hasCart && root.cart.couponCode === ""
                    Layout.fillWidth: true
                    spacing: Units.s
                    AppTextField {
                        objectName: "cartCouponField"
                        Layout.fillWidth: true
                        hint: Tr.tr("Coupon code")
                        icon: "confirmation_number"
                        keyboardType: Qt.ImhUppercaseOnly
                        enabled: !root.controller.busy
                        text: root.controller.coupon
                        // Codes are typed in capitals.
                        onTextChanged: {
                            const upper = text.toUpperCase();
                            if (upper !== text)
                                text = upper;
                            else if (text !== root.controller.coupon)
                                root.controller.coupon = text;
                        }
                        onSubmitted: root.controller.apply()
                    }
                    GradientButton {
                        objectName: "cartCouponApply"
                        Layout.alignment: Qt.AlignBottom
                        label: Tr.tr("Apply")
                        enabled: !root.controller.busy
                        onClicked: root.controller.apply()
                    }
                }
                RowLayout {
                    visible: root.controller.hasCart && root.cart.couponCode !== ""
                    Layout.fillWidth: true
                    spacing: Units.s
                    Icon { name: "local_offer"; size: Units.iconM; color: Theme.successColor }
                    Label {
                        objectName: "cartCouponApplied"
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: root.cart ? Tr.tr("@code applied · −@amount",
                                                { code: root.cart.couponCode, amount: root.cart.discount.formatted }) : ""
                        font: Type.label
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }
                    DialogButton {
                        objectName: "cartCouponRemove"
                        text: Tr.tr("Remove")
                        flat: true
                        enabled: !root.controller.busy
                        onClicked: root.controller.dropCoupon()
                    }
                }
            }
        }

        BvCard {
            objectName: "cartTotals"
            Layout.fillWidth: true
            ColumnLayout {
                width: parent.width
                spacing: Units.s
                TotalRow {
                    objectName: "cartSubtotal"
                    label: Tr.tr("Subtotal")
                    value: root.cart ? root.cart.subtotal.formatted : ""
                }
                TotalRow {
                    objectName: "cartDiscount"
                    visible: root.controller.hasCart && root.cart.discount.amount > 0
                    label: Tr.tr("Discount")
                    value: root.cart ? "−" + root.cart.discount.formatted : ""
                    valueColor: Theme.successColor
                }
                TotalRow {
                    objectName: "cartShipping"
                    visible: root.controller.hasCart && root.cart.shipping.amount > 0
                    label: Tr.tr("Shipping")
                    value: root.cart ? root.cart.shipping.formatted : ""
                }
                TotalRow {
                    objectName: "cartTax"
                    visible: root.controller.hasCart && root.cart.tax.amount > 0
                    label: {
                        Tr.revision;
                        return root.controller.taxLabel;
                    }
                    value: root.cart ? root.cart.tax.formatted : ""
                }
                Rectangle { Layout.fillWidth: true; height: 1; color: Theme.borderColor }
                TotalRow {
                    objectName: "cartTotal"
                    label: Tr.tr("Total")
                    value: root.cart ? root.cart.total.formatted : ""
                    valueFont: Type.headline
                    valueColor: Theme.readable(Theme.primary)
                }
            }
        }

        GradientButton {
            objectName: "cartCheckout"
            Layout.fillWidth: true
            Layout.topMargin: Units.xs
            icon: "lock"
            label: root.cart ? Tr.tr("Checkout · @amount", { amount: root.cart.total.formatted }) : ""
            onClicked: root.controller.checkout()
        }
    }
}
