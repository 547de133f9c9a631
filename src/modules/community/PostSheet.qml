import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.community
import KavimPlus.Framework

// The forum sheet: a new topic, a topic's edit or a reply's edit. Each
// opening starts from the form's texts; the button hands what was typed to
// the form and the sheet stays, busy, until the server has accepted it.
// The form goes once the sheet has closed, while the sheet may still be
// sliding out: what it shows is read from the form once.
ColumnLayout {
    id: root
    objectName: "postSheet"

    required property PostForm form
    // The overlay closes the sheet when this is emitted.
    signal done(var result)
    // While the form sends, the sheet cannot be dismissed.
    readonly property bool busy: form !== null && form.busy

    property int kind: PostForm.NewTopic
    readonly property bool isReply: kind === PostForm.EditReply

    spacing: Units.cozy

    Component.onCompleted: {
        kind = form.kind
        titleField.text = form.initialTitle
        contentField.text = form.initialContent
        if (isReply)
            contentField.input.forceActiveFocus()
        else
            titleField.input.forceActiveFocus()
    }

    Connections {
        target: root.form
        function onFinished() { root.done(true) }
    }

    Label {
        objectName: "postSheetHeading"
        textFormat: Text.PlainText
        Layout.fillWidth: true
        text: root.kind === PostForm.NewTopic ? Tr.tr("New topic")
            : root.kind === PostForm.EditTopic ? Tr.tr("Edit topic") : Tr.tr("Edit reply")
        font: Type.title
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }

    AppTextField {
        id: titleField
        objectName: "postSheetTitle"
        visible: !root.isReply
        enabled: !root.busy
        Layout.fillWidth: true
        hint: Tr.tr("Title")
    }

    AppTextField {
        id: contentField
        objectName: "postSheetContent"
        enabled: !root.busy
        Layout.fillWidth: true
        hint: root.kind === PostForm.NewTopic ? Tr.tr("Write your post…")
            : root.kind === PostForm.EditTopic ? Tr.tr("Content") : Tr.tr("Reply")
        maxLines: root.kind === PostForm.EditTopic ? 8 : root.isReply ? 4 : 6
        keyboardType: Qt.ImhMultiLine
    }

    GradientButton {
        objectName: "postSheetButton"
        Layout.fillWidth: true
        Layout.topMargin: Units.xs
        Layout.bottomMargin: Units.l
        label: root.kind === PostForm.NewTopic ? Tr.tr("Post topic") : Tr.tr("Save changes")
        loading: root.busy
        onClicked: if (root.form) root.form.submit(titleField.text, contentField.text)
    }
}
