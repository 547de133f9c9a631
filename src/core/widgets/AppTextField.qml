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
    property string text: ""
    property string errorText: ""
    readonly property Item input: maxLines > 1 ? area : field
    signal submitted(string text)

    function validate() {
        const check = root.validator;
        const error = typeof check === "function" ? check(root.text) : "";
        errorText = error ? String(error) : "";
        return errorText === "";
    }

    spacing: 6

    Text {
        width: parent.width
        text: root.label
        visible: root.label !== ""
        color: BvContext.inkColor
        font: AppTheme.font(13, 600)
        elide: Text.ElideRight
    }

    TextField {
        id: field
        objectName: "appTextFieldInput"
        visible: root.maxLines <= 1
        width: parent.width
        text: root.text
        placeholderText: root.hint
        placeholderTextColor: BvContext.mutedColor
        echoMode: root.obscure ? TextInput.Password : TextInput.Normal
        inputMethodHints: root.keyboardType
        color: BvContext.inkColor
        font: AppTheme.font(15, 500)
        topPadding: 15
        bottomPadding: 15
        readonly property real startPadding: root.icon !== "" ? 16 + 20 + 10 : 16
        readonly property real endPadding: 16 + (suffixLoader.item ? suffixLoader.width + 4 : 0)
        leftPadding: field.LayoutMirroring.enabled ? endPadding : startPadding
        rightPadding: field.LayoutMirroring.enabled ? startPadding : endPadding
        Accessible.name: root.label !== "" ? root.label : root.hint
        onTextEdited: root.text = text
        onAccepted: root.submitted(text)
        background: Rectangle {
            implicitHeight: 52
            radius: AppTheme.current.input.radius
            color: AppTheme.current.input.fill
            border.width: field.activeFocus ? 1.6 : 1
            border.color: root.errorText !== "" ? "#EF4444" : field.activeFocus ? BvColors.primary : AppTheme.current.input.outline
        }
        Icon {
            visible: root.icon !== ""
            name: root.icon
            size: 20
            color: BvContext.mutedColor
            anchors { left: parent.left; leftMargin: 14; verticalCenter: parent.verticalCenter }
        }
        Loader {
            id: suffixLoader
            sourceComponent: root.maxLines <= 1 ? root.suffix : null
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
        }
    }

    TextArea {
        id: area
        objectName: "appTextAreaInput"
        visible: root.maxLines > 1
        width: parent.width
        text: root.text
        placeholderText: root.hint
        placeholderTextColor: BvContext.mutedColor
        inputMethodHints: root.keyboardType
        wrapMode: TextEdit.Wrap
        color: BvContext.inkColor
        font: AppTheme.font(15, 500)
        padding: 15
        leftPadding: 16
        rightPadding: 16
        height: Math.min(Math.max(contentHeight, font.pixelSize * 1.4), root.maxLines * font.pixelSize * 1.4) + topPadding + bottomPadding
        Accessible.name: root.label !== "" ? root.label : root.hint
        onTextChanged: if (root.text !== text) root.text = text
        background: Rectangle {
            radius: AppTheme.current.input.radius
            color: AppTheme.current.input.fill
            border.width: area.activeFocus ? 1.6 : 1
            border.color: root.errorText !== "" ? "#EF4444" : area.activeFocus ? BvColors.primary : AppTheme.current.input.outline
        }
    }

    Text {
        objectName: "appTextFieldError"
        width: parent.width
        visible: root.errorText !== ""
        text: root.errorText
        color: "#EF4444"
        font: AppTheme.font(12, 500)
        wrapMode: Text.Wrap
    }
}
