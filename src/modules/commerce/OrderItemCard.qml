import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.commerce
import KavimPlus.Framework

// One line of an order: its picture, title, quantity, total and, for a
// delivered item, its delivery state and tracking number.
BvCard {
    id: root
    objectName: "orderItemCard"

    // An OrderItem.
    required property var item
    // The order's currency.
    property string currency: ""

    readonly property bool product: !!item && item.hasStoreProduct
    readonly property bool delivered: !!item && (item.fulfillmentStatus !== "" || item.trackingNumber !== "")

    ColumnLayout {
        width: parent.width
        spacing: Units.s

        RowLayout {
            Layout.fillWidth: true
            spacing: Units.m
            NetImage {
                objectName: "orderItemImage"
                Layout.preferredWidth: root.product ? 44 : 80
                Layout.preferredHeight: root.product ? 58 : 54
                Layout.alignment: Qt.AlignTop
                radius: 8
                url: root.item ? root.item.thumbnail : ""
                title: !root.item ? ""
                       : root.product ? root.item.label
                       : root.item.courseTitle !== "" ? root.item.courseTitle : Tr.tr("Item")
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Units.xxs
                Label {
                    objectName: "orderItemLabel"
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: root.item ? root.item.label : ""
                    font: Type.labelSmall
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
                Label {
                    objectName: "orderItemQuantity"
                    textFormat: Text.PlainText
                    visible: !!root.item && (root.item.quantity > 1 || root.item.fulfillmentStatus !== "")
                    text: root.item ? Tr.tr("Qty @n", { "n": root.item.quantity }) : ""
                    font: Type.caption
                    color: Theme.mutedColor
                }
            }
            Label {
                objectName: "orderItemTotal"
                textFormat: Text.PlainText
                Layout.alignment: Qt.AlignTop
                text: root.item ? Fmt.amount(root.currency, root.item.total) : ""
                font: Type.label
                color: Theme.inkColor
            }
        }
        Flow {
            objectName: "orderItemDelivery"
            visible: root.delivered
            Layout.fillWidth: true
            spacing: Units.s
            FulfillmentBadge {
                status: root.item ? root.item.fulfillmentStatus : ""
            }
            TrackingNumber {
                visible: !!root.item && root.item.trackingNumber !== ""
                number: root.item ? root.item.trackingNumber : ""
            }
        }
    }
}
