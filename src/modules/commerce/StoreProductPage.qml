pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.commerce
import KavimPlus.Framework

// "/store/product": the gallery, the badges and title, the buy box, the free
// sample, the details and the description of one store product.
Page {
    id: root
    objectName: "storeProductPage"

    required property StoreProductController controller

    // The StoreProduct shown, or undefined.
    readonly property var product: controller.product
    readonly property bool physical: !!product && product.isPhysical
    readonly property bool priced: !!product && !product.isFree && product.currentPrice.amount > 0
    readonly property var images: product ? product.images : []
    readonly property string about: !product ? "" : product.description !== "" ? product.description
                                                                             : product.shortDescription
    readonly property color brand: Widgets.readable(Theme.primary, Theme.isDark)

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar {
        title: root.product && root.product.typeLabel !== "" ? root.product.typeLabel : Tr.tr("Store")
    }

    StateView {
        id: states
        name: "storeProduct"
        anchors.fill: parent
        loading: root.controller.loading && !root.controller.hasProduct
        // Without a product the error view shows, with an empty text while a
        // retry runs.
        error: root.controller.hasProduct ? "" : (root.controller.error !== "" ? root.controller.error : " ")
        retryable: root.controller.slug !== ""
        onRetry: root.controller.reload()
    }

    component DetailRow: ColumnLayout {
        id: detail
        property string icon
        property string label
        property string value
        property bool first: false
        Layout.fillWidth: true
        spacing: Units.s
        Rectangle {
            visible: !detail.first
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.borderColor
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Units.s
            Icon { name: detail.icon; size: 18; color: Theme.mutedColor }
            Label {
                textFormat: Text.PlainText
                text: detail.label
                color: Theme.mutedColor
                font: Type.sized(13)
            }
            Label {
                objectName: "detailValue"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: detail.value
                font: Type.sized(13, Font.Bold)
                horizontalAlignment: Text.AlignRight
                elide: Text.ElideRight
            }
        }
    }

    ScrollColumnPage {
        id: page
        objectName: "storeProductContent"
        visible: root.controller.hasProduct
        anchors.fill: parent
        maxWidth: 760
        columnTop: Units.l
        spacing: Units.m

        SwipeView {
            id: gallery
            objectName: "storeGallery"
            Layout.fillWidth: true
            Layout.preferredHeight: 320
            clip: true
            currentIndex: root.controller.imageIndex
            onCurrentIndexChanged: root.controller.imageIndex = currentIndex
            Repeater {
                // No picture: one frame with the title.
                model: root.images.length > 0 ? root.images : [""]
                delegate: Item {
                    id: slide
                    required property string modelData
                    NetImage {
                        objectName: "storeGalleryImage"
                        anchors.centerIn: parent
                        height: parent.height
                        width: height * 3 / 4
                        url: slide.modelData
                        title: root.product ? root.product.title : ""
                        radius: Units.radiusL
                    }
                }
            }
        }
        Row {
            objectName: "storeGalleryDots"
            visible: root.images.length >= 2
            Layout.alignment: Qt.AlignHCenter
            spacing: Units.tight
            Repeater {
                model: root.images.length
                delegate: Rectangle {
                    required property int index
                    readonly property bool current: index === root.controller.imageIndex
                    objectName: "storeGalleryDot" + index
                    width: current ? 18 : 7
                    height: 7
                    radius: 3.5
                    color: current ? root.brand : Theme.borderColor
                    Behavior on width { NumberAnimation { duration: 200 } }
                    Behavior on color { ColorAnimation { duration: 200 } }
                }
            }
        }

        Flow {
            Layout.fillWidth: true
            Layout.topMargin: Units.s
            spacing: Units.s
            BvBadge {
                objectName: "storeProductType"
                label: root.product ? StoreFmt.typeText(root.product.type, root.product.typeLabel) : ""
                icon: root.product ? StoreFmt.typeIcon(root.product.type) : ""
            }
            BvBadge {
                objectName: "storeProductFeatured"
                visible: !!root.product && root.product.isFeatured
                label: Tr.tr("Featured")
                icon: "star"
                color: Theme.warningColor
            }
            BvBadge {
                objectName: "storeProductPrinted"
                visible: root.physical
                label: Tr.tr("Printed — shipped to you")
                icon: "local_shipping"
                color: Theme.infoColor
            }
        }

        Label {
            objectName: "storeProductTitle"
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: root.product ? root.product.title : ""
            font: Type.sized(22, Font.Bold)
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        Label {
            objectName: "storeProductAuthor"
            visible: !!root.product && root.product.author !== ""
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: root.product ? Tr.tr("by @author", { author: root.product.author }) : ""
            color: Theme.mutedColor
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        Label {
            objectName: "storeProductSold"
            visible: !!root.product && root.product.salesCount > 0
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: root.product ? Tr.tr("@n sold", { n: Fmt.compact(root.product.salesCount) }) : ""
            color: Theme.mutedColor
            font: Type.sized(12)
            horizontalAlignment: Text.AlignLeft
        }

        BvCard {
            objectName: "storeBuyBox"
            Layout.fillWidth: true
            Layout.topMargin: Units.s

            ColumnLayout {
                width: parent.width
                spacing: Units.m

                RowLayout {
                    Layout.fillWidth: true
                    spacing: Units.m
                    StorePrice {
                        objectName: "storeProductPrice"
                        Layout.fillWidth: true
                        product: root.product ? root.product : null
                        size: 22
                    }
                    Label {
                        objectName: "storeProductStock"
                        visible: root.physical && root.product.inStock && root.product.stock !== undefined
                        textFormat: Text.PlainText
                        text: visible ? Tr.tr("@n in stock", { n: Fmt.number(root.product.stock) }) : ""
                        color: Theme.mutedColor
                        font: Type.sized(12)
                    }
                }
                Label {
                    objectName: "storeProductShipping"
                    visible: root.physical && root.product.shippingFee !== undefined
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: !visible ? "" : root.product.shippingFee.amount > 0
                        ? Tr.tr("Shipping: @fee", { fee: root.product.shippingFee.formatted })
                        : Tr.tr("Free shipping")
                    color: Theme.mutedColor
                    font: Type.sized(12)
                    horizontalAlignment: Text.AlignLeft
                }

                // Owned and not shipped: the library holds it.
                ColumnLayout {
                    objectName: "storeProductOwned"
                    visible: !!root.product && root.product.owned && !root.physical
                    Layout.fillWidth: true
                    spacing: Units.m
                    RowLayout {
                        spacing: Units.s
                        Icon { name: "check_circle"; size: 20; color: Theme.successColor }
                        Label {
                            textFormat: Text.PlainText
                            text: Tr.tr("You own this item.")
                            font: Type.sized(14, Font.DemiBold)
                        }
                    }
                    GradientButton {
                        objectName: "storeOpenLibrary"
                        Layout.fillWidth: true
                        Layout.preferredHeight: Units.buttonHeight
                        label: Tr.tr("Open in library")
                        icon: "local_library"
                        onClicked: root.controller.openLibrary()
                    }
                }

                ColumnLayout {
                    objectName: "storeProductActions"
                    visible: !!root.product && !(root.product.owned && !root.physical) && root.product.inStock
                    Layout.fillWidth: true
                    spacing: Units.m
                    RowLayout {
                        objectName: "storeQuantity"
                        visible: root.physical && root.product.maxQuantity > 1
                        Layout.fillWidth: true
                        spacing: Units.s
                        Label {
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: Tr.tr("Quantity")
                            font: Type.sized(14, Font.DemiBold)
                            horizontalAlignment: Text.AlignLeft
                        }
                        RoundIconButton {
                            objectName: "qty-minus"
                            label: Tr.tr("Decrease quantity")
                            iconName: "remove"
                            flat: true
                            enabled: root.controller.quantity >= 2
                            onClicked: root.controller.step(-1)
                        }
                        Label {
                            objectName: "qty-value"
                            Layout.minimumWidth: 28
                            textFormat: Text.PlainText
                            text: Fmt.number(root.controller.quantity)
                            font: Type.sized(16, Font.Bold)
                            horizontalAlignment: Text.AlignHCenter
                        }
                        RoundIconButton {
                            objectName: "qty-plus"
                            label: Tr.tr("Increase quantity")
                            iconName: "add"
                            flat: true
                            enabled: !!root.product && root.controller.quantity < root.product.maxQuantity
                            onClicked: root.controller.step(1)
                        }
                    }
                    GradientButton {
                        objectName: "storeBuyButton"
                        Layout.fillWidth: true
                        Layout.preferredHeight: Units.buttonHeight
                        label: root.priced ? Tr.tr("Buy now") : Tr.tr("Get it free")
                        icon: "bolt"
                        loading: root.controller.busy === "buy"
                        enabled: root.controller.busy === ""
                        onClicked: root.controller.add(true)
                    }
                    SoftButton {
                        objectName: "storeCartButton"
                        visible: root.physical || root.priced
                        Layout.fillWidth: true
                        readonly property bool inCart: !!root.product && root.product.inCart
                        label: inCart ? Tr.tr("In your cart — view cart") : Tr.tr("Add to cart")
                        icon.name: root.controller.busy === "cart" ? "" : inCart ? "shopping_bag" : "add_shopping_cart"
                        enabled: root.controller.busy === ""
                        onClicked: inCart ? root.controller.openCart() : root.controller.add(false)
                        BusyIndicator {
                            objectName: "storeCartSpinner"
                            visible: root.controller.busy === "cart"
                            running: visible
                            width: 22
                            height: 22
                            anchors.verticalCenter: parent.verticalCenter
                            x: Units.l
                        }
                    }
                }

                Rectangle {
                    objectName: "storeOutOfStock"
                    visible: !!root.product && !(root.product.owned && !root.physical) && !root.product.inStock
                    Layout.fillWidth: true
                    implicitHeight: outText.implicitHeight + 2 * Units.m
                    radius: Units.radiusM
                    color: Theme.withAlpha(Theme.dangerColor, 0.08)
                    Label {
                        id: outText
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: Tr.tr("Out of stock")
                        color: Theme.dangerColor
                        font: Type.sized(14, Font.Bold)
                    }
                }
            }
        }

        SoftButton {
            objectName: "storeSampleButton"
            visible: !!root.product && root.product.previewUrl !== ""
            Layout.fillWidth: true
            label: Tr.tr("Read a free sample")
            icon.name: "chrome_reader_mode"
            onClicked: root.controller.openSample()
        }

        BvCard {
            id: details
            objectName: "storeDetails"
            readonly property bool hasAuthor: !!root.product && root.product.author !== ""
            readonly property bool hasFormat: !!root.product && root.product.format !== ""
            readonly property bool hasPages: !!root.product && root.product.pages !== undefined && root.product.pages > 0
            readonly property bool hasSize: !!root.product && root.product.fileSize !== ""
            readonly property bool hasLimit: !!root.product && root.product.downloadLimit !== undefined && !root.physical
            visible: hasAuthor || hasFormat || hasPages || hasSize || hasLimit
            Layout.fillWidth: true

            ColumnLayout {
                width: parent.width
                spacing: Units.s
                DetailRow {
                    objectName: "detailAuthor"
                    visible: details.hasAuthor
                    first: true
                    icon: "person"
                    label: Tr.tr("Author")
                    value: root.product ? root.product.author : ""
                }
                DetailRow {
                    objectName: "detailFormat"
                    visible: details.hasFormat
                    first: !details.hasAuthor
                    icon: "description"
                    label: Tr.tr("Format")
                    value: root.product ? root.product.format : ""
                }
                DetailRow {
                    objectName: "detailPages"
                    visible: details.hasPages
                    first: !details.hasAuthor && !details.hasFormat
                    icon: "menu_book"
                    label: Tr.tr("Pages")
                    value: details.hasPages ? Fmt.number(root.product.pages) : ""
                }
                DetailRow {
                    objectName: "detailFileSize"
                    visible: details.hasSize
                    first: !details.hasAuthor && !details.hasFormat && !details.hasPages
                    icon: "sd_card"
                    label: Tr.tr("File size")
                    value: root.product ? root.product.fileSize : ""
                }
                DetailRow {
                    objectName: "detailDownloads"
                    visible: details.hasLimit
                    first: !details.hasAuthor && !details.hasFormat && !details.hasPages && !details.hasSize
                    icon: "download"
                    label: Tr.tr("Downloads")
                    value: details.hasLimit ? Tr.tr("Up to @n", { n: Fmt.number(root.product.downloadLimit) }) : ""
                }
            }
        }

        Label {
            visible: root.about !== ""
            Layout.fillWidth: true
            Layout.topMargin: Units.s
            textFormat: Text.PlainText
            text: Tr.tr("About this item")
            font: Type.section
            horizontalAlignment: Text.AlignLeft
        }
        Label {
            objectName: "storeProductAbout"
            visible: root.about !== ""
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: root.about
            wrapMode: Text.Wrap
            lineHeight: 1.4
            horizontalAlignment: Text.AlignLeft
        }
    }

    PullToRefresh {
        objectName: "storeProductRefresh"
        target: page
        action: () => root.controller.reload()
    }
}
