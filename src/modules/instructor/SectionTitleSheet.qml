import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.Framework

// One line of text for a section's title: "Save" (or Enter) hands the typed
// text back, "Cancel" nothing.
ColumnLayout {
    id: root
    objectName: "sectionTitleSheet"

    property string title
    property string hint
    property string initial
    // The overlay closes the sheet when this is emitted.
    signal done(var result)

    spacing: Units.m

    Component.onCompleted: {
        field.text = initial
        field.input.forceActiveFocus()
    }

    Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        text: root.title
        font: Type.title
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }
    AppTextField {
        id: field
        objectName: "sectionTitleField"
        Layout.fillWidth: true
        hint: root.hint
        accessibleName: root.title
        maximumLength: 200
        onSubmitted: root.done(field.text)
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.bottomMargin: Units.l
        spacing: Units.s
        Item { Layout.fillWidth: true }
        DialogButton {
            objectName: "sectionTitleCancel"
            text: Tr.tr("Cancel")
            onClicked: root.done(null)
        }
        DialogButton {
            objectName: "sectionTitleSave"
            text: Tr.tr("Save")
            highlighted: true
            onClicked: root.done(field.text)
        }
    }
}
