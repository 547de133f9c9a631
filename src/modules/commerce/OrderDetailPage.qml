pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.commerce
import KavimPlus.Framework

// "/order": one order's payment state, lines, totals, delivery address and
// invoice.
Page {
    id: root
    objectName: "orderDetailPage"

    required property OrderDetailController controller
    readonly property var order: controller.order
    readonly property string status: order ? order.paymentStatus : ""
    readonly property var address: order ? order.shippingAddress : undefined

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: root.controller.orderNo }

    StateView {
        id: states
        name: "orderDetail"
        anchors.fill: parent
        error: root.controller.error
        retryable: false
    }

    ScrollColumnPage {
        objectName: "orderDetailContent"
        visible: states.showing === "content"
        anchors.fill: parent
        maxWidth: 720
        sideMargin: Units.l
        columnTop: Units.l
        spacing: Units.m

        RowLayout {
            Layout.fillWidth: true
            spacing: Units.s
            BvBadge {
                objectName: "orderDetailStatus"
                label: root.status === "" ? "" : Tr.tr(root.status.charAt(0).toUpperCase() + root.status.slice(1).toLowerCase())
                color: root.controller.statusTone === "success" ? Theme.successColor : Theme.warningColor
            }
            Label {
                objectName: "orderDetailDate"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.order ? Fmt.dateTime(root.order.createdAt) : ""
                font: Type.caption
                color: Theme.mutedColor
                horizontalAlignment: Text.AlignLeft
            }
        }

        AwaitingConfirmationCard {
            visible: root.controller.paymentCard === "gateway"
            Layout.fillWidth: true
            canCheck: true
            checking: root.controller.checking
            checkedAt: root.controller.checkedAt
            unsupported: root.controller.unsupported
            onCheck: root.controller.check()
        }

        BvCard {
            objectName: "orderAwaitingStaff"
            visible: root.controller.paymentCard === "staff"
            Layout.fillWidth: true
            RowLayout {
                width: parent.width
                spacing: Units.s
                Icon {
                    name: "hourglass_top"
                    size: Units.iconM
                    color: Theme.warningColor
                    Layout.alignment: Qt.AlignTop
                    Accessible.ignored: true
                }
                Label {
                    objectName: "orderAwaitingStaffText"
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: root.order && root.order.payerReference !== ""
                          ? Tr.tr("Waiting for our team to confirm your payment (reference @reference).", { "reference": root.order.payerReference })
                          : Tr.tr("Waiting for our team to confirm your payment.")
                    font: Type.body
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
            }
        }

        BvCard {
            objectName: "orderPayAgainCard"
            visible: root.controller.paymentCard === "payAgain"
            Layout.fillWidth: true
            ColumnLayout {
                width: parent.width
                spacing: Units.m
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Units.s
                    Icon {
                        name: "error"
                        size: Units.iconM
                        color: Theme.dangerColor
                        Layout.alignment: Qt.AlignTop
                        Accessible.ignored: true
                    }
                    Label {
                        objectName: "orderNotCompleted"
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: Tr.tr("Your last payment was not completed.")
                              + (root.order && root.order.rejectReason !== "" ? " " + root.order.rejectReason : "")
                        font: Type.fieldLabel
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                }
                GradientButton {
                    objectName: "orderPayAgain"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 50
                    icon: "refresh"
                    label: Tr.tr("Pay again")
                    onClicked: root.controller.payAgain()
                }
            }
        }

        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.topMargin: Units.s
            text: Tr.tr("Items")
            font: Type.section
            horizontalAlignment: Text.AlignLeft
        }
        Repeater {
            model: root.controller.items
            delegate: OrderItemCard {
                required property int index
                required property var record
                objectName: "orderItemCard" + index
                Layout.fillWidth: true
                item: record
                currency: root.order ? root.order.baseCurrency : ""
            }
        }

        BvCard {
            objectName: "orderTotals"
            Layout.fillWidth: true
            ColumnLayout {
                width: parent.width
                spacing: Units.s
                Repeater {
                    model: root.controller.totals
                    delegate: ColumnLayout {
                        id: line
                        required property string kind
                        required property string label
                        required property string value
                        required property string currency
                        readonly property bool bold: kind === "total"
                        Layout.fillWidth: true
                        spacing: Units.s
                        Rectangle {
                            visible: line.bold
                            Layout.fillWidth: true
                            Layout.preferredHeight: 1
                            color: Theme.borderColor
                        }
                        RowLayout {
                            objectName: "orderTotal-" + line.kind
                            Layout.fillWidth: true
                            spacing: Units.s
                            Label {
                                objectName: "orderTotalLabel-" + line.kind
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                text: line.kind === "subtotal" ? Tr.tr("Subtotal")
                                      : line.kind === "discount" ? Tr.tr("Discount")
                                      : line.kind === "shipping" ? Tr.tr("Shipping")
                                      : line.kind === "tax" ? (line.label !== "" ? line.label : Tr.tr("Tax"))
                                      : line.kind === "total" ? Tr.tr("Total")
                                      : Tr.tr("Paid in @currency", { "currency": line.currency })
                                color: line.bold ? Theme.inkColor : Theme.mutedColor
                                font: line.bold ? Type.sized(15, 800) : Type.body
                                elide: Text.ElideRight
                                horizontalAlignment: Text.AlignLeft
                            }
                            Label {
                                objectName: "orderTotalValue-" + line.kind
                                textFormat: Text.PlainText
                                text: line.value
                                color: Theme.inkColor
                                font: line.bold ? Type.sized(15, 800) : Type.sized(14, 600)
                            }
                        }
                    }
                }
            }
        }

        Label {
            visible: addressCard.visible
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.topMargin: Units.s
            text: Tr.tr("Delivery address")
            font: Type.section
            horizontalAlignment: Text.AlignLeft
        }
        BvCard {
            id: addressCard
            objectName: "orderAddress"
            visible: !!root.address && root.address.lines !== ""
            Layout.fillWidth: true
            RowLayout {
                width: parent.width
                spacing: Units.m
                IconTile {
                    icon: "local_shipping"
                    color: Theme.infoColor
                    Layout.alignment: Qt.AlignTop
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Units.xs
                    Label {
                        objectName: "orderAddressLines"
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: root.address ? root.address.lines : ""
                        font: Type.body
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        objectName: "orderAddressNote"
                        textFormat: Text.PlainText
                        visible: text !== ""
                        Layout.fillWidth: true
                        text: root.address ? root.address.note : ""
                        font: Type.caption
                        color: Theme.mutedColor
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                }
            }
        }

        Button {
            objectName: "orderInvoice"
            visible: !!root.order && root.order.invoiceUrl !== ""
            Layout.fillWidth: true
            Layout.bottomMargin: Units.l
            text: Tr.tr("Download invoice")
            icon.name: "receipt_long"
            Accessible.name: text
            font: Type.button
            flat: true
            contentItem: RowLayout {
                spacing: Units.s
                Item { Layout.fillWidth: true }
                Icon {
                    name: "receipt_long"
                    size: Units.iconS
                    color: Theme.accent
                    Accessible.ignored: true
                }
                Label {
                    textFormat: Text.PlainText
                    text: Tr.tr("Download invoice")
                    font: Type.button
                    color: Theme.accent
                }
                Item { Layout.fillWidth: true }
            }
            background: Rectangle {
                implicitHeight: Units.controlHeight
                radius: Units.radiusM
                color: "transparent"
                border { width: 1; color: Theme.borderColor }
            }
            onClicked: root.controller.openInvoice()
        }
    }
}
