pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.instructor
import KavimPlus.Framework

// The payout request: a method, its account fields, the amount and a note.
// Every check and every server error lands under its input; the sheet
// closes once the request was accepted.
Flickable {
    id: root
    objectName: "payoutSheet"

    required property PayoutRequestForm form
    signal done(var result)
    readonly property bool fullHeight: true
    readonly property var option: form.option
    readonly property color methodColor: Payouts.methodColor(form.method)
    readonly property color methodShown: Widgets.readable(methodColor, Theme.isDark)

    implicitHeight: Math.min(column.implicitHeight, Math.max(0, Window.height - 44))
    contentWidth: width
    contentHeight: column.implicitHeight
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    ScrollBar.vertical: ScrollBar {}
    LayoutMirroring.enabled: Tr.rightToLeft
    LayoutMirroring.childrenInherit: true

    Component.onDestruction: if (root.form) root.form.release()

    Connections {
        target: root.form
        function onFinished() { root.done(true) }
    }

    ColumnLayout {
        id: column
        width: root.width
        spacing: Units.l

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Units.xs
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: Tr.tr("Request payout")
                font: Type.title
                horizontalAlignment: Text.AlignLeft
            }
            Label {
                objectName: "payoutSheetLine"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: Tr.tr("Available: @available · Minimum: @min",
                            { available: root.form.availableText, min: root.form.minimumText })
                color: Theme.mutedColor
                font: Type.bodySmall
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Units.s
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: Tr.tr("Payout method")
                font: Type.fieldLabel
                horizontalAlignment: Text.AlignLeft
            }
            Flow {
                Layout.fillWidth: true
                spacing: Units.s
                Repeater {
                    model: root.form.methods
                    MethodChip {
                        required property var modelData
                        objectName: "payoutMethod-" + modelData.key
                        method: modelData
                    }
                }
            }
        }

        Rectangle {
            objectName: "payoutWalletNotice"
            visible: root.option.mobileWallet
            Layout.fillWidth: true
            implicitHeight: walletRow.implicitHeight + 2 * Units.m
            radius: 12
            color: Theme.withAlpha(root.methodShown, 0.08)
            border.width: 1
            border.color: Theme.withAlpha(root.methodShown, 0.3)
            RowLayout {
                id: walletRow
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter
                          leftMargin: Units.m; rightMargin: Units.m }
                spacing: Units.s
                Icon {
                    name: "info"
                    size: 18
                    color: root.methodShown
                    Layout.alignment: Qt.AlignTop
                    Accessible.ignored: true
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: Tr.tr("Payouts are sent to this @method wallet number.", { method: root.option.label })
                    font: Type.sized(13)
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
            }
        }

        // Fresh inputs for each method (their names carry its key); the texts
        // and choices live in the form, shared by field name.
        Repeater {
            model: root.option.fields
            ColumnLayout {
                id: input
                required property var modelData
                readonly property string name: modelData.name
                readonly property string key: root.form.method + "-" + modelData.name
                readonly property string label: modelData.label + (modelData.required ? " *" : "")
                readonly property string error: root.form.errors[name] ?? ""
                Layout.fillWidth: true
                spacing: Units.tight

                readonly property bool isSelect: modelData.type === "select"

                ColumnLayout {
                    visible: input.isSelect
                    Layout.fillWidth: true
                    spacing: Units.tight
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: input.label
                        font: Type.fieldLabel
                        horizontalAlignment: Text.AlignLeft
                    }
                    ComboBox {
                        objectName: input.isSelect ? input.key : ""
                        Layout.fillWidth: true
                        Material.background: Theme.cardColor
                        model: input.isSelect ? input.modelData.options : []
                        textRole: "value"
                        valueRole: "key"
                        // Named with the count, so it is found again once the options are in.
                        currentIndex: count > 0 ? indexOfValue(root.form.choices[input.name] ?? "") : -1
                        displayText: currentIndex < 0 ? Tr.tr("Choose…") : currentText
                        Accessible.name: input.label + ": " + displayText
                        onActivated: root.form.setChoice(input.name, currentValue)
                    }
                    Label {
                        objectName: input.isSelect ? input.key + "-error" : ""
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        visible: input.error !== ""
                        text: input.error
                        color: Theme.dangerColor
                        font: Type.hint
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                }
                AppTextField {
                    id: field
                    objectName: input.isSelect ? "" : input.key
                    visible: !input.isSelect
                    readonly property string type: input.modelData.type
                    Layout.fillWidth: true
                    label: input.label
                    icon: type === "phone" ? "phone" : type === "email" ? "alternate_email" : "badge"
                    keyboardType: type === "phone" ? Qt.ImhDialableCharactersOnly
                                  : type === "email" ? Qt.ImhEmailCharactersOnly : Qt.ImhNone
                    text: input.isSelect ? "" : (root.form.texts[input.name] ?? "")
                    errorText: input.error
                    onTextChanged: if (!input.isSelect) root.form.setText(input.name, text)
                    Binding {
                        when: field.type === "phone"
                        target: field.input
                        property: "validator"
                        value: RegularExpressionValidator { regularExpression: /[0-9+\- ]*/ }
                    }
                }
                Hint {
                    visible: input.modelData.hint !== ""
                    text: input.modelData.hint
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Units.tight
            PayoutAmountField {
                Layout.fillWidth: true
                form: root.form
            }
            Hint {
                objectName: "payoutAmountHint"
                text: Tr.tr("Min @min · Available @available",
                            { min: root.form.minimumText, available: root.form.availableText })
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Units.tight
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: Tr.tr("Note (optional)")
                font: Type.fieldLabel
                horizontalAlignment: Text.AlignLeft
            }
            AppTextArea {
                objectName: "payoutNote"
                Layout.fillWidth: true
                accessibleName: Tr.tr("Note (optional)")
                minLines: 2
                maxLines: 2
                maximumLength: 1000
                keyboardType: Qt.ImhMultiLine
                errored: root.form.noteError !== ""
                text: root.form.note
                onTextChanged: root.form.note = text
            }
            Label {
                objectName: "payoutNoteError"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                visible: root.form.noteError !== ""
                text: root.form.noteError
                color: Theme.dangerColor
                font: Type.hint
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
        }
        Hint {
            objectName: "payoutNoteCount"
            horizontalAlignment: Text.AlignRight
            text: root.form.note.length + "/1000"
        }

        Label {
            objectName: "payoutGeneralError"
            textFormat: Text.PlainText
            Layout.fillWidth: true
            visible: root.form.generalError !== ""
            text: root.form.generalError
            color: Theme.dangerColor
            font: Type.sized(14, Font.Bold)
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }

        GradientButton {
            objectName: "payoutSubmit"
            Layout.fillWidth: true
            Layout.preferredHeight: 50
            Layout.bottomMargin: Units.l
            icon: "send"
            label: Tr.tr("Submit request")
            loading: root.form.busy
            onClicked: root.form.submit()
        }
    }

    component Hint: Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        color: Theme.mutedColor
        font: Type.hint
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }

    // A method to pick: its icon and bold label, filled with its colour
    // when chosen, else outlined in it.
    component MethodChip: AbstractButton {
        id: chip
        property var method
        readonly property bool chosen: method.key === root.form.method
        readonly property color own: Payouts.methodColor(method.key)
        // Lifted on a dark sheet where the outline and icon need it; the
        // chosen fill keeps the colour itself, so its white label reads.
        readonly property color tint: Widgets.readable(own, Theme.isDark)
        implicitHeight: 38
        text: method.label
        activeFocusOnTab: true
        Accessible.role: Accessible.RadioButton
        Accessible.checked: chosen
        Accessible.name: text
        onClicked: root.form.choose(method.key)
        background: Rectangle {
            radius: height / 2
            color: chip.chosen ? chip.own : "transparent"
            border.width: 1
            border.color: chip.chosen ? chip.tint : Theme.withAlpha(chip.tint, 0.4)
            FocusRing { control: chip; cornerRadius: chip.height / 2 }
        }
        leftPadding: Units.m
        rightPadding: Units.m
        contentItem: Row {
                spacing: Units.xs
                Icon {
                    name: Payouts.methodIcon(chip.method.key)
                    size: 18
                    color: chip.chosen ? "white" : chip.tint
                    anchors.verticalCenter: parent.verticalCenter
                    Accessible.ignored: true
                }
                Text {
                    textFormat: Text.PlainText
                    text: chip.text
                    color: chip.chosen ? "white" : Theme.inkColor
                    font: Type.sized(14, Font.Bold)
                    anchors.verticalCenter: parent.verticalCenter
                    Accessible.ignored: true
                }
        }
    }
}
