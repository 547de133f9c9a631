import QtQuick
import QtQuick.Controls
import KavimPlus.core

// A labelled text field in the theme's outlined style. Validation runs only
// when the form asks (validate()); its error stays until the next call.
Column {
    id: root

    property string label
    property string hint: ""
    property string icon: ""
    property bool obscure: false
    property int keyboardType: Qt.ImhNone
    // function (text) -> error text, or "" / null / undefined when valid
    property var validator: null
    property Component suffix: null
    property int maxLines: 1
    // Typing stops at this many characters (single-line fields).
    property int maximumLength: 32767
    property string text: ""
    property string errorText: ""
    property font textFont: Type.input
    // What a screen reader calls it.
    property string accessibleName: label !== "" ? label : hint
    // The text in the middle (a code); the hint then stays while the field
    // has focus, where the style would hide a centred placeholder.
    property bool centred: false
    readonly property Item input: maxLines > 1 ? area.input : field
    signal submitted(string text)

    function validate() {
        const check = root.validator;
        const error = typeof check === "function" ? check(root.text) : "";
        errorText = error ? String(error) : "";
        return errorText === "";
    }

    spacing: Units.tight

    Text {
        textFormat: Text.PlainText
        width: parent.width
        text: root.label
        visible: root.label !== ""
        color: Theme.inkColor
        font: Type.fieldLabel
        elide: Text.ElideRight
    }

    TextField {
        id: field
        objectName: "appTextFieldInput"
        visible: root.maxLines <= 1
        width: parent.width
        text: root.text
        placeholderText: root.centred ? "" : root.hint
        placeholderTextColor: Theme.mutedColor
        echoMode: root.obscure ? TextInput.Password : TextInput.Normal
        maximumLength: root.maximumLength
        inputMethodHints: root.keyboardType
        color: Theme.inkColor
        font: root.textFont
        topPadding: Units.fieldInset
        bottomPadding: Units.fieldInset
        readonly property real startPadding: root.icon !== "" ? 16 + 20 + 10 : 16
        readonly property real endPadding: 16 + (suffixLoader.item ? suffixLoader.width + 4 : 0)
        leftPadding: field.LayoutMirroring.enabled ? endPadding : startPadding
        rightPadding: field.LayoutMirroring.enabled ? startPadding : endPadding
        Accessible.name: root.accessibleName
        // Qt 6.4 reads no name at all for a password field; what the field
        // exposes as its text is the masked one, so it gives up the password
        // state to keep its label.
        Accessible.onPasswordEditChanged: if (Accessible.passwordEdit) Accessible.passwordEdit = false
        onTextEdited: root.text = text
        onAccepted: root.submitted(text)
        background: Rectangle {
            implicitHeight: 52
            radius: Theme.current.input.radius
            color: Theme.current.input.fill
            border.width: 1
            border.color: root.errorText !== "" ? Theme.current.input.errorOutline : Theme.current.input.outline
            FocusRing { control: field; cornerRadius: parent.radius; outset: 0 }
        }
        Binding on horizontalAlignment {
            when: root.centred
            value: TextInput.AlignHCenter
        }
        Text {
            objectName: "appTextFieldHint"
            textFormat: Text.PlainText
            anchors.fill: parent
            anchors.topMargin: field.topPadding
            anchors.bottomMargin: field.bottomPadding
            visible: root.centred && field.length === 0 && field.preeditText === ""
            text: root.hint
            font: field.font
            color: Theme.mutedColor
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            // The field's name says it.
            Accessible.ignored: true
        }
        Icon {
            visible: root.icon !== ""
            name: root.icon
            size: Units.iconM
            color: Theme.mutedColor
            anchors { left: parent.left; leftMargin: Units.cozy; verticalCenter: parent.verticalCenter }
        }
        Loader {
            id: suffixLoader
            sourceComponent: root.maxLines <= 1 ? root.suffix : null
            anchors { right: parent.right; rightMargin: Units.s; verticalCenter: parent.verticalCenter }
        }
    }

    // maxLines lines tall from the start; longer text scrolls inside.
    AppTextArea {
        id: area
        visible: root.maxLines > 1
        width: parent.width
        minLines: root.maxLines
        maxLines: root.maxLines
        text: root.text
        hint: root.hint
        accessibleName: root.accessibleName
        keyboardType: root.keyboardType
        errored: root.errorText !== ""
        onTextChanged: if (root.text !== text) root.text = text
    }

    Text {
        objectName: "appTextFieldError"
        textFormat: Text.PlainText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        width: parent.width
        visible: root.errorText !== ""
        text: root.errorText
        color: Theme.dangerColor
        font: Type.hint
        wrapMode: Text.Wrap
    }
}
