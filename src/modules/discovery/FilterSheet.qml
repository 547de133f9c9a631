pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.discovery
import KavimPlus.Framework

// The catalogue's filters in a bottom sheet. A choice is stored in the
// controller at once (the filter button behind counts it) but loads nothing;
// "Show results" and "Reset" load and close. The sheet may take the window's
// whole height; on a short window its groups scroll.
Flickable {
    id: root
    objectName: "filterSheet"

    property ExploreController controller: null
    signal done(var result)
    // Read by the sheet host: as high as the window, not a part of it.
    readonly property bool fullHeight: true

    // No higher than the window less the sheet's own margins (24 above,
    // 20 below).
    implicitHeight: Math.min(column.implicitHeight, Math.max(0, Window.height - 44))
    contentWidth: width
    contentHeight: column.implicitHeight
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    ScrollBar.vertical: ScrollBar {}
    // Sheets live on the window's overlay, outside the root's mirroring.
    LayoutMirroring.enabled: Tr.rightToLeft
    LayoutMirroring.childrenInherit: true

    readonly property var groups: [
        { label: "Sort by", field: "sort", chips: [
            { value: "newest", label: "Newest" }, { value: "popular", label: "Most popular" },
            { value: "rating", label: "Top rated" }, { value: "price_low", label: "Price: low → high" },
            { value: "price_high", label: "Price: high → low" }] },
        { label: "Type", field: "type", chips: [
            { value: "", label: "Any" }, { value: "course", label: "Courses" },
            { value: "test_series", label: "Test Series" }] },
        { label: "Price", field: "price", chips: [
            { value: "", label: "Any" }, { value: "free", label: "Free" }, { value: "paid", label: "Paid" }] },
        { label: "Level", field: "level", chips: [
            { value: "", label: "Any" }, { value: "beginner", label: "Beginner" },
            { value: "intermediate", label: "Intermediate" }, { value: "advanced", label: "Advanced" }] },
        { label: "Rating", field: "rating", chips: [
            { value: undefined, label: "Any" }, { value: 4.5, label: "4.5 ★ & up" },
            { value: 4.0, label: "4.0 ★ & up" }, { value: 3.0, label: "3.0 ★ & up" }] }
    ]

    function fieldValue(field) {
        return root.controller ? root.controller[field] : undefined // qmllint disable type
    }
    function isSelected(field, value) {
        const current = fieldValue(field)
        if (value === undefined)
            return current === undefined || current === null
        return current === value
    }
    function choose(field, value) {
        if (root.controller)
            root.controller[field] = value // qmllint disable type
    }

    ColumnLayout {
        id: column
        width: root.width
        spacing: Units.l

        RowLayout {
            Layout.fillWidth: true
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: Tr.tr("Filters")
                font: Type.title
                color: Theme.inkColor
                horizontalAlignment: Text.AlignLeft
            }
            DialogButton {
                objectName: "filterReset"
                flat: true
                text: Tr.tr("Reset")
                font: Type.label
                onClicked: {
                    root.controller.reset()
                    root.done(true)
                }
            }
        }

        Repeater {
            model: root.groups
            delegate: ColumnLayout {
                id: group
                required property var modelData
                Layout.fillWidth: true
                spacing: Units.s
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: Tr.tr(group.modelData.label)
                    font: Type.labelSmall
                    color: Theme.inkColor
                    horizontalAlignment: Text.AlignLeft
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: Units.s
                    Repeater {
                        model: group.modelData.chips
                        delegate: FilterChip {
                            required property var modelData
                            objectName: "filterChip_" + group.modelData.field + "_" + String(modelData.value)
                            text: Tr.tr(modelData.label)
                            selected: root.controller !== null
                                      && root.isSelected(group.modelData.field, modelData.value)
                            onClicked: root.choose(group.modelData.field, modelData.value)
                        }
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: Tr.tr("Featured only")
                font: Type.label
                color: Theme.inkColor
                horizontalAlignment: Text.AlignLeft
            }
            Switch {
                objectName: "filterFeatured"
                checked: root.controller !== null && root.controller.featured
                onToggled: root.controller.featured = checked
            }
        }

        GradientButton {
            objectName: "filterShowResults"
            Layout.fillWidth: true
            Layout.preferredHeight: Units.buttonHeight
            label: Tr.tr("Show results")
            onClicked: {
                root.controller.reload()
                root.done(true)
            }
        }
    }
}
