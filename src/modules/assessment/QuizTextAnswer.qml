import QtQuick
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.assessment
import KavimPlus.Framework

// A typed answer: the one-line blank of a "fill_blank" question, or the
// three-line field of a question without options. It starts from the
// stored answer; every keystroke is stored.
AppTextField {
    id: root

    required property QuizController controller
    // The blank of a "fill_blank" question; otherwise a free answer.
    property bool blank: false

    objectName: blank ? "quizFillBlank" : "quizTextAnswer"
    hint: blank ? Tr.tr("Fill in the blank") : Tr.tr("Type your answer")
    keyboardType: blank ? Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase : Qt.ImhNone
    maxLines: blank ? 1 : 3
    Component.onCompleted: text = root.controller.currentAnswerText()
    onTextChanged: root.controller.typeAnswer(text)
}
