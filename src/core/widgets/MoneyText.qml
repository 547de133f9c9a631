import QtQuick
import KavimPlus.core
import KavimPlus.Framework

// A price: "Free" (translated) for amounts of 0 or less, else the server's
// formatted amount. Set font for another style.
Text {
    id: root
    textFormat: Text.PlainText

    // A Money record.
    property var money: null

    text: {
        Tr.revision; // the label is translated when read
        return root.money ? root.money.label : "";
    }
    color: Theme.inkColor
    font: Type.price
}
