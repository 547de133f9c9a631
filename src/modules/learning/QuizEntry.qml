import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.learning
import KavimPlus.Framework

// One quiz of the curriculum (a QuizStub row): open to an enrolled learner
// and, when public, to anyone; the opening itself decides what a tap does.
BvCard {
    id: root

    required property CourseController controller
    required property int index
    required property var modelData
    required property string title
    required property bool isPublic
    readonly property bool accessible: controller.enrolled || isPublic
    readonly property string meta: {
        Tr.revision;
        return controller.quizMeta(modelData);
    }

    objectName: "quizEntry" + index
    tappable: accessible
    accessibleName: title
    onTapped: controller.openQuiz(modelData)

    RowLayout {
        width: parent.width
        spacing: Units.m
        IconTile {
            icon: "quiz"
            color: root.accessible ? Theme.primary : Theme.mutedColor
            size: 40
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Units.xxs
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.title
                font: Type.label
                color: Theme.inkColor
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            Label {
                objectName: "quizMeta"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.meta
                font: Type.caption
                color: Theme.mutedColor
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
        }
        Icon {
            objectName: "quizTrailing"
            name: root.accessible ? (Tr.rightToLeft ? "chevron_left" : "chevron_right") : "lock"
            size: Units.iconM
            color: Theme.mutedColor
        }
    }
}
