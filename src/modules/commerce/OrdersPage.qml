pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.commerce
import KavimPlus.Framework

// "/orders": the learner's orders with their payment state; a tap opens one.
Page {
    id: root
    objectName: "ordersPage"

    required property OrdersController controller

    function toneColor(tone: string): color {
        return tone === "success" ? Theme.successColor : tone === "danger" ? Theme.dangerColor : Theme.warningColor
    }

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: Tr.tr("My Orders") }

    StateView {
        id: states
        name: "orders"
        anchors.fill: parent
        loading: root.controller.loading
        error: root.controller.error
        onRetry: root.controller.reload()
        empty: list.count === 0
        emptyIcon: "receipt_long"
        emptyTitle: Tr.tr("No orders yet")
    }

    ListView {
        id: list
        objectName: "ordersList"
        visible: states.showing === "content"
        anchors.fill: parent
        topMargin: Units.l
        bottomMargin: Units.xl
        spacing: Units.m
        model: root.controller.orders
        ScrollBar.vertical: ScrollBar {}

        delegate: BvCard {
            id: card
            required property int index
            required property string orderNo
            required property int itemCount
            required property var createdAt
            required property bool awaitingGatewayConfirmation
            required property string paidCurrency
            required property string baseCurrency
            required property double paidTotal
            required property string paymentStatus

            readonly property bool paid: paymentStatus === "paid"
            readonly property string statusLabel: paymentStatus === "" ? ""
                : Tr.tr(paymentStatus.charAt(0).toUpperCase() + paymentStatus.slice(1).toLowerCase())
            readonly property string paidText: Fmt.amount(paidCurrency !== "" ? paidCurrency : baseCurrency, paidTotal)

            objectName: "orderCard" + index
            x: Math.max(Units.l, (ListView.view.width - width) / 2)
            width: Math.min(ListView.view.width - 2 * Units.l, 760)
            tappable: true
            accessibleName: orderNo
            onTapped: root.controller.openOrder(index)

            RowLayout {
                width: parent.width
                spacing: Units.m
                IconTile {
                    icon: card.paid ? "check_circle" : "hourglass_top"
                    color: card.paid ? Theme.successColor : Theme.warningColor
                    Layout.alignment: Qt.AlignTop
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Units.xxs
                    Label {
                        objectName: "orderNo"
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: card.orderNo
                        font: Type.sized(15, 800)
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        objectName: "orderSummary"
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: Tr.trPlural(card.itemCount, "@count item", "@count items", { "count": card.itemCount })
                              + " · " + Fmt.date(card.createdAt)
                        font: Type.caption
                        color: Theme.mutedColor
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        objectName: "orderAwaiting"
                        textFormat: Text.PlainText
                        visible: card.awaitingGatewayConfirmation
                        Layout.fillWidth: true
                        text: Tr.tr("Awaiting confirmation — no need to pay again")
                        font: Type.sized(12, 600)
                        color: Widgets.readable(Theme.warningColor, Theme.isDark)
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                }
                ColumnLayout {
                    Layout.alignment: Qt.AlignTop
                    spacing: Units.xs
                    Label {
                        objectName: "orderPaid"
                        textFormat: Text.PlainText
                        Layout.alignment: Qt.AlignRight
                        text: card.paidText
                        font: Type.price
                    }
                    BvBadge {
                        objectName: "orderStatus"
                        Layout.alignment: Qt.AlignRight
                        label: card.statusLabel
                        color: root.toneColor(root.controller.statusTone(card.paymentStatus))
                    }
                }
            }
        }
    }

    PullToRefresh {
        objectName: "ordersRefresh"
        target: list
        action: () => root.controller.reload()
    }
}
