import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.assessment
import KavimPlus.Framework

// The grading sheet: marks from 0 to the maximum and an optional feedback.
// "Save grade" hands both back once the marks are accepted; a refused
// grading opens it again with what was typed.
ColumnLayout {
    id: root
    objectName: "gradeSheet"

    required property SubmissionsController controller
    property string studentName: ""
    property real maximum: 100
    property string maximumText: "100"
    property string initialMarks: ""
    property string initialFeedback: ""
    // The overlay closes the sheet when this is emitted.
    signal done(var result)

    spacing: Units.cozy

    Component.onCompleted: {
        marksField.text = initialMarks
        feedbackField.text = initialFeedback
        marksField.input.forceActiveFocus()
    }
    Component.onDestruction: root.controller.holdDraft("gradeSheet", false)

    function typedChanged() {
        root.controller.holdDraft("gradeSheet", marksField.text !== "" || feedbackField.text.trim() !== "")
    }

    Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        text: Tr.tr("Grade submission")
        font: Type.title
        horizontalAlignment: Text.AlignLeft
    }
    Label {
        objectName: "gradeSheetLine"
        textFormat: Text.PlainText
        Layout.fillWidth: true
        text: root.studentName + " · " + Tr.tr("max @n marks", { n: root.maximumText })
        color: Theme.mutedColor
        font: Type.bodySmall
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }
    AppTextField {
        id: marksField
        objectName: "gradeSheetMarks"
        Layout.fillWidth: true
        hint: Tr.tr("Marks (0–@max)", { max: root.maximumText })
        keyboardType: Qt.ImhFormattedNumbersOnly
        maximumLength: 12
        onTextChanged: root.typedChanged()
    }
    AppTextField {
        id: feedbackField
        objectName: "gradeSheetFeedback"
        Layout.fillWidth: true
        hint: Tr.tr("Feedback (optional)")
        maxLines: 4
        keyboardType: Qt.ImhMultiLine
        onTextChanged: root.typedChanged()
    }
    GradientButton {
        objectName: "gradeSheetSave"
        Layout.fillWidth: true
        Layout.preferredHeight: 50
        Layout.topMargin: Units.xs
        Layout.bottomMargin: Units.l
        label: Tr.tr("Save grade")
        onClicked: {
            if (!root.controller.acceptsMarks(marksField.text, root.maximum))
                return
            root.controller.holdDraft("gradeSheet", false)
            root.done({ marks: marksField.text, feedback: feedbackField.text })
        }
    }
}
