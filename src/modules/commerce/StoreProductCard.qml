import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.commerce
import KavimPlus.Framework

// One product of the store's grid: the picture with its type badge (and an
// "Out of stock" band), then the title, the author or format, and the price.
BvCard {
    id: root

    // A StoreProduct record.
    required property var product
    readonly property string byline: product.author !== "" ? product.author : product.format

    padding: 0
    tappable: true
    accessibleName: product.title

    FocusRing { parent: root; control: root; cornerRadius: Units.radiusL }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true

            NetImage {
                objectName: "storeCardImage"
                anchors.fill: parent
                url: root.product.thumbnail
                title: root.product.title
                // The top corners only: the card's edge rounds the rest.
                radius: Units.radiusL
                anchors.bottomMargin: -Units.radiusL
            }
            // A backdrop, so the badge reads on any picture.
            Rectangle {
                anchors.fill: typeBadge
                radius: height / 2
                color: Theme.withAlpha(Theme.cardColor, 0.9)
            }
            BvBadge {
                id: typeBadge
                objectName: "storeCardType"
                anchors { top: parent.top; left: parent.left; margins: Units.s }
                label: StoreFmt.typeText(root.product.type, root.product.typeLabel)
                icon: StoreFmt.typeIcon(root.product.type)
            }
            Rectangle {
                objectName: "storeCardOutOfStock"
                visible: !root.product.inStock
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: outLabel.implicitHeight + Units.s
                color: Qt.rgba(0, 0, 0, 0.65)
                Label {
                    id: outLabel
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: Tr.tr("Out of stock")
                    color: "white"
                    font: Type.sized(12, Font.Bold)
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: Units.m
            spacing: Units.xs

            Label {
                objectName: "storeCardTitle"
                Layout.fillWidth: true
                // Two lines of a fixed height, whichever script's font draws them.
                Layout.preferredHeight: 36
                lineHeightMode: Text.FixedHeight
                lineHeight: 18
                textFormat: Text.PlainText
                text: root.product.title
                font: Type.sized(13, Font.Bold)
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                verticalAlignment: Text.AlignTop
                horizontalAlignment: Text.AlignLeft
            }
            Label {
                objectName: "storeCardByline"
                visible: root.byline !== ""
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: root.byline
                color: Theme.mutedColor
                font: Type.sized(11)
                maximumLineCount: 1
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            StorePrice {
                objectName: "storeCardPrice"
                Layout.fillWidth: true
                product: root.product
                size: 14
            }
        }
    }
}
