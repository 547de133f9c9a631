import QtQuick
import KavimPlus.core
import KavimPlus.Framework

// A store product's price: its current price, or "Free" in green, and the
// list price struck through when a discount applies to a list price above 0.
Flow {
    id: root

    // A StoreProduct record (null draws nothing).
    property var product: null
    property real size: 14

    readonly property bool priced: !!product && !product.isFree && product.currentPrice.amount > 0
    readonly property bool struck: !!product && product.hasDiscount && product.price.amount > 0

    spacing: Units.tight
    Accessible.role: Accessible.StaticText
    Accessible.name: main.text + (struck ? " " + list.text : "")

    Text {
        id: main
        objectName: "storePriceMain"
        textFormat: Text.PlainText
        text: {
            Tr.revision;
            return !root.product ? "" : root.priced ? root.product.currentPrice.formatted : Tr.tr("Free");
        }
        color: root.priced ? (Theme.isDark ? Theme.primary2 : Theme.primary) : Theme.successColor
        font: Type.sized(Math.max(1, Math.round(root.size)), 800)
    }
    Text {
        id: list
        objectName: "storePriceList"
        visible: root.struck
        textFormat: Text.PlainText
        height: main.height
        verticalAlignment: Text.AlignVCenter
        text: root.struck ? root.product.price.formatted : ""
        color: Theme.mutedColor
        font.family: main.font.family
        font.pixelSize: Math.max(1, Math.round(0.8 * root.size))
        font.strikeout: true
    }
}
