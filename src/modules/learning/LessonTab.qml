pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.learning
import KavimPlus.Framework

// The Lesson tab: the open lesson's title, type and length, its text, its
// resources, the way to the neighbours and the completion button. Empty
// while no lesson is open.
ScrollColumnPage {
    id: root
    objectName: "lessonTab"

    required property PlayerController controller
    readonly property var lesson: controller.currentLesson
    readonly property var video: lesson ? lesson.video : null
    readonly property string downloadUrl: video && video.downloadUrl ? video.downloadUrl : ""
    readonly property string typeLine: {
        if (!lesson)
            return "";
        const type = lesson.lessonType;
        const shown = type === "" ? "" : Tr.tr(type.charAt(0).toUpperCase() + type.slice(1));
        const minutes = Fmt.minutes(lesson.duration);
        return minutes === "" ? shown : shown + " · " + minutes;
    }

    maxWidth: 820
    columnTop: Units.l
    spacing: Units.m

    RowLayout {
        visible: !!root.lesson
        Layout.fillWidth: true
        spacing: Units.s
        Label {
            objectName: "lessonTitle"
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: root.lesson ? root.lesson.title : ""
            font: Type.headline
            color: Theme.inkColor
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        BvBadge {
            objectName: "lessonCompletedBadge"
            visible: !!root.lesson && root.lesson.isCompleted
            label: Tr.tr("Completed")
            icon: "check"
            color: Theme.successColor
        }
    }
    Label {
        objectName: "lessonTypeLine"
        textFormat: Text.PlainText
        visible: !!root.lesson
        Layout.fillWidth: true
        text: root.typeLine
        font: Type.bodySmall
        color: Theme.mutedColor
        horizontalAlignment: Text.AlignLeft
    }
    HtmlText {
        objectName: "lessonContent"
        visible: !!root.lesson && !!root.lesson.content
        Layout.fillWidth: true
        html: root.lesson && root.lesson.content ? root.lesson.content : ""
        lineHeightFactor: 1.92
        font: Type.article
        color: Theme.inkColor
    }

    Label {
        objectName: "lessonResourcesHeading"
        textFormat: Text.PlainText
        visible: !!root.lesson && root.lesson.resources.length > 0
        Layout.fillWidth: true
        Layout.topMargin: Units.s
        text: Tr.tr("Resources")
        font: Type.section
        color: Theme.inkColor
        horizontalAlignment: Text.AlignLeft
    }
    Repeater {
        model: root.lesson ? root.lesson.resources : []
        BvCard {
            id: resource
            required property int index
            required property var modelData
            readonly property string url: modelData.url ? modelData.url : ""
            objectName: "lessonResource" + index
            Layout.fillWidth: true
            tappable: url !== ""
            accessibleName: modelData.title
            onTapped: Ui.openLink(url)
            RowLayout {
                width: parent.width
                spacing: Units.m
                Icon {
                    name: "attach_file"
                    size: Units.iconL
                    color: Theme.accent
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Units.xxs
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: resource.modelData.title
                        font: Type.label
                        color: Theme.inkColor
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        objectName: "lessonResourceMeta"
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: (resource.modelData.fileType ? resource.modelData.fileType : "") + " "
                              + Fmt.bytes(resource.modelData.fileSize)
                        font: Type.caption
                        color: Theme.mutedColor
                        horizontalAlignment: Text.AlignLeft
                    }
                }
                Icon {
                    name: "download"
                    size: Units.iconM
                    color: Theme.mutedColor
                }
            }
        }
    }

    OutlineButton {
        objectName: "lessonDownloadFile"
        visible: root.downloadUrl !== ""
        Layout.topMargin: Units.s
        glyph: "download"
        label: Tr.tr("Download lesson file")
        onClicked: Ui.openLink(root.downloadUrl)
    }

    RowLayout {
        visible: !!root.lesson && (root.lesson.prevLessonId !== undefined && root.lesson.prevLessonId !== null
                                   || root.lesson.nextLessonId !== undefined && root.lesson.nextLessonId !== null)
        Layout.fillWidth: true
        Layout.topMargin: Units.s
        DialogButton {
            objectName: "lessonPrev"
            flat: true
            tone: Theme.accent
            visible: !!root.lesson && root.lesson.prevLessonId !== undefined && root.lesson.prevLessonId !== null
            text: Tr.tr("Prev")
            icon.name: Tr.rightToLeft ? "chevron_right" : "chevron_left"
            onClicked: root.controller.openLesson(root.lesson.prevLessonId)
        }
        Item { Layout.fillWidth: true }
        DialogButton {
            objectName: "lessonNext"
            flat: true
            tone: Theme.accent
            visible: !!root.lesson && root.lesson.nextLessonId !== undefined && root.lesson.nextLessonId !== null
            text: Tr.tr("Next")
            icon.name: Tr.rightToLeft ? "chevron_left" : "chevron_right"
            iconAtEnd: true
            onClicked: root.controller.openLesson(root.lesson.nextLessonId)
        }
    }

    GradientButton {
        objectName: "lessonComplete"
        visible: !!root.lesson
        Layout.topMargin: Units.s
        expand: true
        icon: "check"
        enabled: !!root.lesson && !root.lesson.isCompleted
        loading: root.controller.completing
        label: root.lesson && root.lesson.isCompleted ? Tr.tr("Completed") : Tr.tr("Mark as complete")
        onClicked: root.controller.runComplete()
    }
    Item { Layout.preferredHeight: Units.l }
}
