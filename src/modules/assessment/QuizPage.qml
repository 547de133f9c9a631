pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.assessment
import KavimPlus.Framework

// "/quiz": one question at a time with the input its type takes, the
// countdown and violation badges, the question language, the palette and
// the confirmation before submitting.
Page {
    id: root
    objectName: "quizPage"

    required property QuizController controller

    readonly property color green: Theme.successColor
    readonly property color amber: Theme.warningColor
    readonly property color red: Theme.dangerColor
    readonly property color slate: Theme.mutedColor
    // The brand colour is dark; on the dark theme its lighter end reads better.
    readonly property color accent: Theme.isDark ? Theme.primary2 : Theme.primary
    readonly property bool lastQuestion: controller.index >= controller.questionCount - 1
    // Question texts run right to left in a right-to-left question language,
    // whatever the interface does.
    readonly property bool questionRtl: controller.langRtl || Tr.rightToLeft

    background: Rectangle { color: Theme.backgroundColor }

    header: BvAppBar {
        title: root.controller.title
        titleName: "quizTitle"
        ToolButton {
            id: languageButton
            objectName: "quizLanguageButton"
            visible: root.controller.languages.count >= 2
            Accessible.name: Tr.tr("Question language")
            ToolTip.text: Tr.tr("Question language")
            ToolTip.visible: hovered
            contentItem: Icon { name: "translate"; size: Units.iconTool }
            onClicked: languageMenu.open()
            FocusRing { control: parent; cornerRadius: width / 2 }
            Menu {
                id: languageMenu
                objectName: "quizLanguageMenu"
                y: languageButton.height
                Repeater {
                    model: root.controller.languages
                    delegate: MenuItem {
                        required property string code
                        required property string name
                        objectName: "quizLanguage_" + code
                        text: name
                        checkable: true
                        checked: code === root.controller.lang
                        onTriggered: root.controller.setLang(code)
                    }
                }
            }
        }
        ToolButton {
            objectName: "quizPaletteButton"
            visible: root.controller.questionCount >= 2
            Accessible.name: Tr.tr("All questions")
            ToolTip.text: Tr.tr("All questions")
            ToolTip.visible: hovered
            contentItem: Icon { name: "grid_view"; size: Units.iconTool }
            onClicked: root.controller.openPalette()
            FocusRing { control: parent; cornerRadius: width / 2 }
        }
        BvBadge {
            objectName: "quizViolationBadge"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.controller.proctored
            icon: "shield"
            label: root.controller.violationText
            color: root.controller.violations > 0 ? root.amber : root.slate
        }
        BvBadge {
            objectName: "quizTimerBadge"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.controller.timed
            icon: "timer"
            label: root.controller.remainingText
            color: root.controller.timed && root.controller.remaining < 60 ? root.red : root.accent
        }
    }

    StateView {
        name: "quiz"
        errorName: "quizUnavailable"
        anchors.fill: parent
        loading: root.controller.loading
        spinner: true
        error: root.controller.error
        errorIcon: "quiz"
        errorTitle: Tr.tr("Quiz unavailable")
        onRetry: root.controller.reload()
        empty: root.controller.hasQuiz && root.controller.questionCount === 0
        emptyIcon: "quiz"
        emptyTitle: Tr.tr("No questions in this quiz")

        ScrollColumnPage {
            id: body
            anchors.fill: parent
            visible: root.controller.hasQuiz && root.controller.questionCount > 0
            maxWidth: 760
            sideMargin: Units.l
            columnTop: Units.l
            columnBottom: Units.xl
            spacing: Units.m

            // --- where the learner is
            RowLayout {
                Layout.fillWidth: true
                Label {
                    objectName: "quizPosition"
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: Tr.tr("Question @current of @total", { current: root.controller.index + 1, total: root.controller.questionCount })
                    font: Type.label
                    color: Theme.inkColor
                    horizontalAlignment: Text.AlignLeft
                }
                Label {
                    objectName: "quizAnsweredCount"
                    textFormat: Text.PlainText
                    text: Tr.tr("@n answered", { n: root.controller.answeredCount })
                    font: Type.bodySmall
                    color: Theme.mutedColor
                }
            }
            ProgressBar {
                Layout.fillWidth: true
                from: 0
                to: Math.max(1, root.controller.questionCount)
                value: root.controller.index + 1
                Accessible.name: Tr.tr("Question @current of @total", { current: root.controller.index + 1, total: root.controller.questionCount })
                background: Rectangle { implicitHeight: Units.tight; radius: height / 2; color: Theme.borderColor }
                contentItem: Item {
                    implicitHeight: Units.tight
                    Rectangle {
                        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
                        width: parent.width * (root.controller.index + 1) / Math.max(1, root.controller.questionCount)
                        radius: height / 2
                        color: root.accent
                    }
                }
            }

            // --- the proctoring rules, before the first question
            Rectangle {
                objectName: "quizProctoringBanner"
                Layout.fillWidth: true
                visible: root.controller.index === 0 && root.controller.proctored
                implicitHeight: bannerColumn.implicitHeight + 2 * Units.m
                radius: Units.radiusM
                color: Theme.withAlpha(root.amber, 0.10)
                border.width: 1
                border.color: Theme.withAlpha(root.amber, 0.35)
                RowLayout {
                    id: bannerColumn
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: Units.m }
                    spacing: Units.snug
                    Icon {
                        Layout.alignment: Qt.AlignTop
                        name: "shield"
                        size: Units.iconM
                        color: root.amber
                        Accessible.ignored: true
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Units.xs
                        Label {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: Tr.tr("Proctored quiz")
                            font: Type.label
                            color: Theme.inkColor
                            horizontalAlignment: Text.AlignLeft
                        }
                        Label {
                            objectName: "quizProctoringRules"
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            visible: text !== ""
                            text: root.controller.proctoringRules
                            font: Type.bodySmall
                            color: Theme.inkColor
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                        }
                    }
                }
            }

            // --- the question
            BvCard {
                objectName: "quizQuestionCard"
                Layout.fillWidth: true
                padding: Units.l
                ColumnLayout {
                    width: parent.width
                    spacing: Units.m
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Units.s
                        BvBadge {
                            objectName: "quizTypeBadge"
                            label: root.controller.typeLabel.toUpperCase()
                            color: root.accent
                        }
                        Label {
                            objectName: "quizMarks"
                            textFormat: Text.PlainText
                            text: Tr.trPlural(root.controller.questionMarks, "@n mark", "@n marks", { n: root.controller.questionMarksText })
                            font: Type.bodySmall
                            color: Theme.mutedColor
                        }
                        Item { Layout.fillWidth: true }
                        ToolButton {
                            objectName: "quizReviewFlag"
                            readonly property string tip: root.controller.flagged ? Tr.tr("Unmark review") : Tr.tr("Mark for review")
                            Accessible.name: tip
                            ToolTip.text: tip
                            ToolTip.visible: hovered
                            contentItem: Icon {
                                name: "flag"
                                filled: root.controller.flagged
                                size: Units.iconTool
                                color: root.controller.flagged ? root.amber : Theme.mutedColor
                            }
                            onClicked: root.controller.flagCurrent()
                            FocusRing { control: parent; cornerRadius: width / 2 }
                        }
                    }
                    Label {
                        objectName: "quizQuestionText"
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        LayoutMirroring.enabled: root.questionRtl
                        text: root.controller.questionText
                        font: Type.title
                        color: Theme.inkColor
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                }
            }

            // --- the answer: built again for every question, so a text field
            // starts from that question's own answer
            Repeater {
                model: [root.controller.index]
                delegate: Item {
                    id: answerSlot
                    required property int index
                    Layout.fillWidth: true
                    implicitHeight: answerColumn.implicitHeight
                    LayoutMirroring.enabled: root.questionRtl
                    LayoutMirroring.childrenInherit: true
                    ColumnLayout {
                        id: answerColumn
                        width: parent.width
                        spacing: 0
                        QuizTextAnswer {
                            visible: root.controller.inputKind === "fill_blank"
                            Layout.fillWidth: true
                            Layout.preferredWidth: answerColumn.width
                            controller: root.controller
                            blank: true
                        }
                        QuizTextAnswer {
                            visible: root.controller.inputKind === "text"
                            Layout.fillWidth: true
                            Layout.preferredWidth: answerColumn.width
                            controller: root.controller
                        }
                        QuizChoiceAnswer {
                            visible: root.controller.inputKind === "single" || root.controller.inputKind === "multiple"
                            Layout.fillWidth: true
                            controller: root.controller
                            accent: root.accent
                        }
                        QuizOrderingAnswer {
                            visible: root.controller.inputKind === "ordering"
                            Layout.fillWidth: true
                            controller: root.controller
                            accent: root.accent
                        }
                        QuizMatchingAnswer {
                            visible: root.controller.inputKind === "matching"
                            Layout.fillWidth: true
                            controller: root.controller
                        }
                    }
                }
            }
        }
    }

    footer: Rectangle {
        objectName: "quizBottomBar"
        visible: root.controller.hasQuiz && root.controller.questionCount > 0
        ToastArea.bottomInset: height
        implicitHeight: bar.implicitHeight + 2 * Units.m
        color: Theme.cardColor
        Rectangle { width: parent.width; height: 1; color: Theme.borderColor }
        RowLayout {
            id: bar
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: Units.l; rightMargin: Units.l }
            spacing: Units.m
            ToolButton {
                objectName: "quizPrevious"
                enabled: root.controller.index > 0
                Accessible.name: Tr.tr("Previous")
                contentItem: Icon {
                    name: Tr.rightToLeft ? "chevron_right" : "chevron_left"
                    size: Units.iconL
                    color: parent.enabled ? Theme.inkColor : Theme.borderColor
                }
                onClicked: root.controller.index = root.controller.index - 1
                FocusRing { control: parent; cornerRadius: width / 2 }
            }
            GradientButton {
                objectName: root.lastQuestion ? "quizSubmit" : "quizNext"
                expand: true
                label: root.lastQuestion ? Tr.tr("Submit quiz") : Tr.tr("Next")
                icon: root.lastQuestion ? "check" : (Tr.rightToLeft ? "arrow_back" : "arrow_forward")
                loading: root.lastQuestion && root.controller.submitting
                onClicked: {
                    if (root.lastQuestion)
                        root.controller.confirmSubmit();
                    else
                        root.controller.index = root.controller.index + 1;
                }
            }
        }
    }
}
