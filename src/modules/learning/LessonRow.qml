import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.learning
import KavimPlus.Framework

// One lesson of the curriculum (a Lesson row). Open to an enrolled learner,
// and to anyone when it is a preview; a locked row does not react.
ItemDelegate {
    id: root

    required property CourseController controller
    required property int index
    required property var modelData
    required property string title
    required property string lessonType
    required property int duration
    required property bool isPreview
    readonly property bool accessible: controller.enrolled || isPreview
    readonly property bool previewBadge: isPreview && !controller.enrolled

    objectName: "lessonRow" + modelData.id
    enabled: accessible
    leftPadding: Units.l
    rightPadding: Units.l
    topPadding: Units.s
    bottomPadding: Units.s
    Accessible.name: title
    focusPolicy: Qt.StrongFocus
    onClicked: controller.openLesson(modelData.id, isPreview)

    FocusRing { control: root; outset: 0; cornerRadius: 0 }

    contentItem: RowLayout {
        spacing: Units.m
        Icon {
            objectName: "lessonIcon"
            name: {
                switch (root.lessonType) {
                case "video": return "play_circle";
                case "audio": return "headphones";
                case "pdf": return "picture_as_pdf";
                case "quiz": return "quiz";
                case "assignment": return "assignment";
                default: return "article";
                }
            }
            size: Units.iconM
            color: root.accessible ? Theme.accent : Theme.mutedColor
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.title
                font: Type.labelSmall
                color: root.accessible ? Theme.inkColor : Theme.mutedColor
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                visible: text !== ""
                text: Fmt.minutes(root.duration)
                font: Type.caption
                color: Theme.mutedColor
                horizontalAlignment: Text.AlignLeft
            }
        }
        BvBadge {
            objectName: "lessonPreviewBadge"
            visible: root.previewBadge
            label: Tr.tr("Preview")
            color: Theme.successColor
        }
        Icon {
            objectName: "lessonTrailing"
            visible: !root.previewBadge
            name: root.accessible ? "play_circle" : "lock"
            filled: root.accessible
            size: Units.iconM
            color: root.accessible ? Theme.accent : Theme.mutedColor
        }
    }
}
