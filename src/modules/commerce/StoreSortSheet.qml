pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.commerce
import KavimPlus.Framework

// The store's sort and price choices in a bottom sheet. They are working
// copies until "Apply"; closing the sheet any other way changes nothing.
Flickable {
    id: root
    objectName: "storeSortSheet"

    property StoreController controller: null
    signal done(var result)

    // The working copies, taken from the controller as the sheet opens.
    property string sort: "featured"
    property string price: ""

    implicitHeight: Math.min(column.implicitHeight, Math.max(0, Window.height - 44))
    contentWidth: width
    contentHeight: column.implicitHeight
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    ScrollBar.vertical: ScrollBar {}
    LayoutMirroring.enabled: Tr.rightToLeft
    LayoutMirroring.childrenInherit: true

    Component.onCompleted: {
        // Copies, not bindings: the controller changes only on Apply.
        sort = controller ? controller.sort : "featured"
        price = controller ? controller.price : ""
    }

    ColumnLayout {
        id: column
        width: root.width
        spacing: Units.l

        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: Tr.tr("Sort & filter")
            font: Type.title
            color: Theme.inkColor
            horizontalAlignment: Text.AlignLeft
        }

        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: Tr.tr("Sort by")
            font: Type.labelSmall
            color: Theme.inkColor
            horizontalAlignment: Text.AlignLeft
        }
        Flow {
            Layout.fillWidth: true
            spacing: Units.s
            Repeater {
                model: [{ value: "featured", label: "Featured" }, { value: "newest", label: "Newest" },
                        { value: "popular", label: "Popular" },
                        { value: "price_low", label: "Price: low to high" },
                        { value: "price_high", label: "Price: high to low" }]
                delegate: FilterChip {
                    required property var modelData
                    objectName: "storeSort_" + modelData.value
                    text: Tr.tr(modelData.label)
                    selected: root.sort === modelData.value
                    onClicked: root.sort = modelData.value
                }
            }
        }

        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: Tr.tr("Price")
            font: Type.labelSmall
            color: Theme.inkColor
            horizontalAlignment: Text.AlignLeft
        }
        Flow {
            Layout.fillWidth: true
            spacing: Units.s
            Repeater {
                model: [{ value: "", label: "Any" }, { value: "free", label: "Free" }, { value: "paid", label: "Paid" }]
                delegate: FilterChip {
                    required property var modelData
                    objectName: "storePrice_" + (modelData.value === "" ? "any" : modelData.value)
                    text: Tr.tr(modelData.label)
                    selected: root.price === modelData.value
                    onClicked: root.price = modelData.value
                }
            }
        }

        GradientButton {
            objectName: "storeSortApply"
            Layout.fillWidth: true
            implicitHeight: Units.buttonHeight
            expand: true
            label: Tr.tr("Apply")
            onClicked: {
                const sort = root.sort
                const price = root.price
                root.done(true)
                if (root.controller)
                    root.controller.applyFilters(sort, price)
            }
        }
    }
}
