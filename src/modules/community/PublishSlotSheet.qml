pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.community
import KavimPlus.Framework

// Publishing an open time: the day, start and end in this device's time
// zone, the price and the meeting room. The form checks and sends; the
// sheet stays, busy, until the academy accepts the slot. A picker takes
// the sheet's place while it is open; Cancel leaves the form as it was.
ColumnLayout {
    id: root
    objectName: "publishSlotSheet"

    required property SlotForm form
    // The overlay closes the sheet when this is emitted.
    signal done(var result)
    readonly property bool busy: form !== null && form.busy

    // "", "date", "start" or "end": the picker showing.
    property string picking: ""

    spacing: Units.cozy

    Connections {
        target: root.form
        function onFinished() { root.done(true) }
    }

    function pick(what) {
        if (what === "date")
            datePicker.selected = root.form.day
        else
            timePicker.minutes = what === "start" ? root.form.startMinutes : root.form.endMinutes
        picking = what
    }
    function keep() {
        if (picking === "start")
            root.form.startMinutes = timePicker.minutes
        else if (picking === "end")
            root.form.endMinutes = timePicker.minutes
        picking = ""
    }

    // A read-only field that opens its picker.
    component PickField: AbstractButton {
        id: field
        property string caption
        property string value
        property string iconName
        Layout.fillWidth: true
        implicitHeight: 56
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true
        enabled: !root.busy
        Accessible.role: Accessible.Button
        Accessible.name: caption + ": " + value
        Keys.onReturnPressed: field.clicked()
        Keys.onEnterPressed: field.clicked()
        background: Rectangle {
            radius: 12
            color: Theme.cardColor
            border.width: 1
            border.color: field.hovered ? Theme.mutedColor : Theme.borderColor
            FocusRing { control: field; cornerRadius: 12 }
        }
        contentItem: RowLayout { // qmllint disable deferred-property-id
            spacing: Units.s
            Icon {
                Layout.leftMargin: Units.m
                name: field.iconName
                size: 20
                color: Theme.mutedColor
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Label {
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: field.caption
                    color: Theme.mutedColor
                    font: Type.sized(12)
                    horizontalAlignment: Text.AlignLeft
                    Accessible.ignored: true
                }
                Label {
                    objectName: field.objectName + "Value"
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: field.value
                    font: Type.label
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                    Accessible.ignored: true
                }
            }
        }
    }

    Label {
        objectName: "publishSlotHeading"
        Layout.fillWidth: true
        textFormat: Text.PlainText
        text: Tr.tr("Publish an available time slot")
        font: Type.title
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }
    Label {
        Layout.fillWidth: true
        textFormat: Text.PlainText
        text: Tr.tr("Times use this device's time zone.")
        color: Theme.mutedColor
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }

    // The form.
    ColumnLayout {
        Layout.fillWidth: true
        visible: root.picking === ""
        spacing: Units.cozy

        PickField {
            objectName: "slotDate"
            caption: Tr.tr("Date")
            value: root.form.dayLabel
            iconName: "calendar_month"
            onClicked: root.pick("date")
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Units.s
            PickField {
                objectName: "slotStart"
                caption: Tr.tr("Start")
                value: root.form.startLabel
                iconName: "schedule"
                onClicked: root.pick("start")
            }
            PickField {
                objectName: "slotEnd"
                caption: Tr.tr("End")
                value: root.form.endLabel
                iconName: "schedule"
                onClicked: root.pick("end")
            }
        }
        Label {
            objectName: "slotNextDay"
            Layout.fillWidth: true
            visible: text !== ""
            textFormat: Text.PlainText
            text: root.form.nextDayNote
            color: Theme.mutedColor
            font: Type.sized(13)
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        AppTextField {
            id: price
            objectName: "slotPrice"
            Layout.fillWidth: true
            enabled: !root.busy
            label: Tr.tr("Session price")
            hint: Tr.tr("Enter zero for a free session.")
            icon: "sell"
            keyboardType: Qt.ImhFormattedNumbersOnly
            validator: RegularExpressionValidator { regularExpression: /[0-9.,]*/ }
            Component.onCompleted: text = root.form.price
            onTextChanged: root.form.price = text
        }
        Label {
            Layout.fillWidth: true
            Layout.topMargin: Units.xs
            textFormat: Text.PlainText
            text: Tr.tr("Meeting")
            font: Type.label
            horizontalAlignment: Text.AlignLeft
        }
        Flow {
            Layout.fillWidth: true
            spacing: Units.s
            Repeater {
                model: [{ key: "builtin", label: Tr.tr("Built-in private room") },
                        { key: "custom", label: Tr.tr("External meeting link") }]
                delegate: FilterChip {
                    required property var modelData
                    objectName: "slotProvider-" + modelData.key
                    text: modelData.label
                    enabled: !root.busy
                    selected: root.form.provider === modelData.key
                    onClicked: root.form.provider = modelData.key
                }
            }
        }
        AppTextField {
            objectName: "slotLink"
            Layout.fillWidth: true
            visible: root.form.provider === "custom"
            enabled: !root.busy
            label: Tr.tr("External meeting link")
            hint: "https://"
            icon: "link"
            keyboardType: Qt.ImhUrlCharactersOnly
            Component.onCompleted: text = root.form.link
            onTextChanged: root.form.link = text
        }
        Label {
            Layout.fillWidth: true
            visible: root.form.provider === "custom"
            textFormat: Text.PlainText
            text: Tr.tr("Only visible to the booked student when the session opens.")
            color: Theme.mutedColor
            font: Type.sized(13)
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        Label {
            objectName: "slotError"
            Layout.fillWidth: true
            visible: text !== ""
            textFormat: Text.PlainText
            text: root.form.error
            color: Theme.dangerColor
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        GradientButton {
            objectName: "slotPublish"
            Layout.fillWidth: true
            Layout.topMargin: Units.xs
            Layout.bottomMargin: Units.l
            icon: "event_available"
            label: Tr.tr("Publish slot")
            loading: root.busy
            enabled: !root.busy
            onClicked: root.form.submit()
        }
    }

    // A picker in the form's place.
    ColumnLayout {
        Layout.fillWidth: true
        visible: root.picking !== ""
        spacing: Units.s

        Label {
            objectName: "slotPickerTitle"
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: root.picking === "date" ? Tr.tr("Date") : root.picking === "start" ? Tr.tr("Start") : Tr.tr("End")
            font: Type.label
            horizontalAlignment: Text.AlignLeft
        }
        DatePicker {
            id: datePicker
            objectName: "slotDatePicker"
            Layout.fillWidth: true
            Layout.maximumWidth: 420
            Layout.alignment: Qt.AlignHCenter
            visible: root.picking === "date"
            from: root.form.firstDay
            to: root.form.lastDay
            onPicked: (day) => {
                root.form.setDay(day)
                root.picking = ""
            }
        }
        TimePicker {
            id: timePicker
            objectName: "slotTimePicker"
            Layout.fillWidth: true
            visible: root.picking === "start" || root.picking === "end"
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.bottomMargin: Units.l
            spacing: Units.s
            Item { Layout.fillWidth: true }
            DialogButton {
                objectName: "slotPickerCancel"
                text: Tr.tr("Cancel")
                flat: true
                onClicked: root.picking = ""
            }
            DialogButton {
                objectName: "slotPickerDone"
                visible: root.picking !== "date"
                text: Tr.tr("Done")
                highlighted: true
                onClicked: root.keep()
            }
        }
    }
}
