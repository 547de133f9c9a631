import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.instructor
import KavimPlus.Framework

// "/instructor/course-editor": the cover, title, category and level,
// summary, description, outcomes and pricing of a course, new or existing.
Page {
    id: root
    objectName: "courseEditorPage"

    required property CourseEditorController controller
    // The form stands once the options are in and, for an edit, its course.
    readonly property bool formReady: controller.hasOptions && (!controller.editing || controller.hasCourse)

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: root.controller.hasCourse ? Tr.tr("Course details") : Tr.tr("New course") }

    StateView {
        id: states
        name: "courseEditor"
        anchors.fill: parent
        // A retry runs with nothing to show yet: the loading view, not an empty form.
        loading: root.controller.loading || (!root.formReady && root.controller.error === "")
        error: root.controller.error
        onRetry: root.controller.reload()
        empty: !root.controller.canCreate && !root.controller.hasCourse
        emptyIcon: "hourglass_empty"
        emptyTitle: Tr.tr("Not yet")
        emptyMessage: root.controller.pendingReason

        ScrollColumnPage {
            id: page
            objectName: "courseEditorScroll"
            anchors.fill: parent
            maxWidth: 640
            spacing: Units.l

            // The cover: 16:9, the picked file or the course's own, else a prompt.
            AbstractButton {
                id: cover
                objectName: "courseCover"
                Layout.fillWidth: true
                Layout.preferredHeight: width * 9 / 16
                Accessible.name: Tr.tr("Add a cover image")
                onClicked: root.controller.chooseThumbnail()
                background: Rectangle {
                    radius: Units.radiusL
                    color: Theme.softPrimary
                    border.width: 1
                    border.color: cover.visualFocus ? Theme.primary : Theme.borderColor
                }
                contentItem: Item {
                    NetImage {
                        objectName: "courseCoverImage"
                        anchors.fill: parent
                        visible: root.controller.coverUrl !== ""
                        url: root.controller.coverUrl
                        radius: Units.radiusL
                        title: root.controller.title
                    }
                    Column {
                        anchors.centerIn: parent
                        spacing: Units.xs
                        visible: root.controller.coverUrl === ""
                        Icon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            name: "add_photo_alternate"
                            size: 40
                            color: Widgets.readable(Theme.primary, Theme.isDark)
                        }
                        Label {
                            anchors.horizontalCenter: parent.horizontalCenter
                            textFormat: Text.PlainText
                            text: Tr.tr("Add a cover image")
                            font: Type.titleSmall
                        }
                        Label {
                            anchors.horizontalCenter: parent.horizontalCenter
                            textFormat: Text.PlainText
                            text: Tr.tr("1280 × 720 works best")
                            font: Type.caption
                            color: Theme.mutedColor
                        }
                    }
                }
            }

            AppTextField {
                id: titleField
                objectName: "courseTitle"
                Layout.fillWidth: true
                label: Tr.tr("Course title")
                hint: Tr.tr("e.g. Spoken English for beginners")
                onTextChanged: root.controller.title = text
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: Units.m
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    spacing: Units.xxs
                    Label {
                        textFormat: Text.PlainText
                        text: Tr.tr("Category")
                        font: Type.fieldLabel
                        color: Theme.inkColor
                    }
                    ComboBox {
                        objectName: "courseCategory"
                        Layout.fillWidth: true
                        Material.background: Theme.cardColor
                        model: root.controller.categories
                        textRole: "name"
                        valueRole: "id"
                        currentIndex: root.controller.categoryIndex
                        Accessible.name: Tr.tr("Category") + ": " + currentText
                        onActivated: index => root.controller.categoryIndex = index
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    spacing: Units.xxs
                    Label {
                        textFormat: Text.PlainText
                        text: Tr.tr("Level")
                        font: Type.fieldLabel
                        color: Theme.inkColor
                    }
                    ComboBox {
                        objectName: "courseLevel"
                        Layout.fillWidth: true
                        Material.background: Theme.cardColor
                        model: root.controller.levels
                        textRole: "name"
                        valueRole: "id"
                        currentIndex: root.controller.levelIndex
                        Accessible.name: Tr.tr("Level") + ": " + currentText
                        onActivated: index => root.controller.levelIndex = index
                    }
                }
            }

            AppTextField {
                id: summaryField
                objectName: "courseSummary"
                Layout.fillWidth: true
                label: Tr.tr("Short summary")
                hint: Tr.tr("One line shown on course cards")
                onTextChanged: root.controller.summary = text
            }
            AppTextField {
                id: descriptionField
                objectName: "courseDescription"
                Layout.fillWidth: true
                label: Tr.tr("Description")
                hint: Tr.tr("Who is it for and what will they be able to do?")
                maxLines: 6
                onTextChanged: root.controller.description = text
            }
            AppTextField {
                id: outcomesField
                objectName: "courseOutcomes"
                Layout.fillWidth: true
                label: Tr.tr("What students will learn")
                hint: Tr.tr("One per line")
                maxLines: 4
                onTextChanged: root.controller.outcomes = text
            }

            // Pricing belongs to the primary instructor.
            ColumnLayout {
                objectName: "coursePricing"
                visible: root.controller.showsPricing
                Layout.fillWidth: true
                spacing: Units.m
                Label {
                    textFormat: Text.PlainText
                    text: Tr.tr("Price")
                    font: Type.titleSmall
                }
                Row {
                    spacing: Units.s
                    FilterChip {
                        objectName: "courseFree"
                        text: Tr.tr("Free")
                        selected: !root.controller.isPaid
                        onClicked: root.controller.isPaid = false
                    }
                    FilterChip {
                        objectName: "coursePaid"
                        text: Tr.tr("Paid")
                        selected: root.controller.isPaid
                        onClicked: root.controller.isPaid = true
                    }
                }
                // Made when Paid is chosen: fields made while hidden keep no height.
                Loader {
                    active: root.controller.isPaid
                    visible: active
                    Layout.fillWidth: true
                    sourceComponent: RowLayout {
                        id: priceRow
                        // The loaded row's way to the screen's controller.
                        readonly property CourseEditorController form: root.controller // qmllint disable unqualified
                        spacing: Units.m
                        AppTextField {
                            id: priceField
                            objectName: "coursePrice"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            label: Tr.tr("Price (@currency)", { currency: priceRow.form.currency })
                            keyboardType: Qt.ImhFormattedNumbersOnly
                            Component.onCompleted: text = priceRow.form.price
                            onTextChanged: priceRow.form.price = text
                        }
                        AppTextField {
                            id: saleField
                            objectName: "courseSalePrice"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            label: Tr.tr("Sale price (optional)")
                            keyboardType: Qt.ImhFormattedNumbersOnly
                            Component.onCompleted: text = priceRow.form.salePrice
                            onTextChanged: priceRow.form.salePrice = text
                        }
                        Connections {
                            target: priceRow.form
                            function onFormFilled() {
                                priceField.text = priceRow.form.price
                                saleField.text = priceRow.form.salePrice
                            }
                        }
                    }
                }
            }
            BvCard {
                objectName: "coursePricingNote"
                visible: !root.controller.showsPricing
                Layout.fillWidth: true
                Label {
                    width: parent.width
                    padding: Units.l
                    textFormat: Text.PlainText
                    text: Tr.tr("Pricing is managed by the primary instructor.")
                    color: Theme.mutedColor
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
            }

            GradientButton {
                objectName: "courseSave"
                Layout.fillWidth: true
                Layout.topMargin: Units.s
                label: root.controller.hasCourse ? Tr.tr("Save") : Tr.tr("Create course")
                icon: "check"
                loading: root.controller.saving
                onClicked: root.controller.submit()
            }
            Label {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: Tr.tr("Installments, access period, prerequisites and SEO are on the website.")
                font: Type.caption
                color: Theme.mutedColor
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }

    // The fields show what a load filled in; typing writes back.
    function fillFields() {
        titleField.text = controller.title
        summaryField.text = controller.summary
        descriptionField.text = controller.description
        outcomesField.text = controller.outcomes
    }
    Component.onCompleted: fillFields()
    Connections {
        target: root.controller
        function onFormFilled() { root.fillFields() }
    }
}
