pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.community
import KavimPlus.Framework

// The marketplace's filters in a bottom sheet. Choices are working copies
// until "Apply"; "Reset" clears everything, the boxes too; closing the sheet
// any other way changes nothing.
Flickable {
    id: root
    objectName: "tutorFilterSheet"

    property TutorsController controller: null
    signal done(var result)
    readonly property bool fullHeight: true

    // The working copies, taken from the controller as the sheet opens.
    property string mode: controller ? controller.mode : ""
    property string sort: controller ? controller.sort : "recommended"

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
        mode = controller ? controller.mode : ""
        sort = controller ? controller.sort : "recommended"
        rate.text = controller ? controller.rateText(controller.maxRate) : ""
    }

    ColumnLayout {
        id: column
        width: root.width
        spacing: Units.l

        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: Tr.tr("Filters")
            font: Type.title
            color: Theme.inkColor
            horizontalAlignment: Text.AlignLeft
        }

        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: Tr.tr("Lesson type")
            font: Type.labelSmall
            color: Theme.inkColor
            horizontalAlignment: Text.AlignLeft
        }
        Flow {
            Layout.fillWidth: true
            spacing: Units.s
            Repeater {
                model: [{ value: "", label: "Any" }, { value: "online", label: "Online" },
                        { value: "in_person", label: "In person" }]
                delegate: FilterChip {
                    required property var modelData
                    objectName: "tutorMode_" + (modelData.value === "" ? "any" : modelData.value)
                    text: Tr.tr(modelData.label)
                    selected: root.mode === modelData.value
                    onClicked: root.mode = modelData.value
                }
            }
        }

        AppTextField {
            id: rate
            objectName: "tutorMaxRate"
            Layout.fillWidth: true
            label: Tr.tr("Max hourly rate")
            hint: Tr.tr("Any price")
            icon: "sell"
            keyboardType: Qt.ImhFormattedNumbersOnly
            validator: null
            Component.onCompleted: input.validator = rateChars
            RegularExpressionValidator { id: rateChars; regularExpression: /[0-9.,]*/ }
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
                model: [{ value: "recommended", label: "Recommended" },
                        { value: "price_low", label: "Price: low to high" },
                        { value: "price_high", label: "Price: high to low" },
                        { value: "newest", label: "Newest" }]
                delegate: FilterChip {
                    required property var modelData
                    objectName: "tutorSort_" + modelData.value
                    text: Tr.tr(modelData.label)
                    selected: root.sort === modelData.value
                    onClicked: root.sort = modelData.value
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Units.m
            SoftButton {
                objectName: "tutorFiltersReset"
                Layout.fillWidth: true
                label: Tr.tr("Reset")
                onClicked: {
                    root.done(true)
                    if (root.controller)
                        root.controller.reset()
                }
            }
            GradientButton {
                objectName: "tutorFiltersApply"
                Layout.fillWidth: true
                label: Tr.tr("Apply")
                onClicked: {
                    const chosen = root.controller ? root.controller.readRate(rate.text) : undefined
                    root.done(true)
                    if (root.controller)
                        root.controller.applyFilters(root.mode, chosen, root.sort)
                }
            }
        }
    }
}
