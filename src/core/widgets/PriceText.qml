import QtQuick
import KavimPlus.core
import KavimPlus.Framework

// The price line of a course (a Course record):
//     PriceText { course: c; size: 20 }
// A free course reads "Free" in green. Otherwise the current price, and after
// it the list price struck through at 0.8 × size, only when a discount below
// the list price and above 0 applies. The row is as narrow as its text.
Row {
    id: root

    // A Course record (null draws nothing).
    property var course: null
    // Pixel size of the main price.
    property real size: 14

    readonly property bool free: !!course && course.isFree
    // A discount that really lowers the price: 0 < discount < list price.
    readonly property bool discounted: {
        if (!course || free)
            return false;
        const discount = course.discountPrice;
        return !!discount && discount.amount > 0 && discount.amount < course.price.amount;
    }

    spacing: Units.tight
    Accessible.role: Accessible.StaticText
    Accessible.name: mainPrice.text + (discounted ? " " + listPrice.text : "")

    Text {
        id: mainPrice
        objectName: "priceMain"
        textFormat: Text.PlainText
        text: {
            Tr.revision;
            if (!root.course)
                return "";
            return root.free ? Tr.tr("Free") : root.course.currentPrice.formatted;
        }
        color: root.free ? Theme.successColor : Theme.inkColor
        font: Type.sized(Math.max(1, Math.round(root.size)), 800)
    }
    Text {
        id: listPrice
        objectName: "priceList"
        visible: root.discounted
        textFormat: Text.PlainText
        // Both texts share the main price's baseline.
        y: mainPrice.baselineOffset - baselineOffset
        text: root.discounted ? root.course.price.formatted : ""
        color: Theme.mutedColor
        font.family: mainPrice.font.family
        font.pixelSize: Math.max(1, Math.round(0.8 * root.size))
        font.weight: Font.Normal
        font.strikeout: true
    }
}
