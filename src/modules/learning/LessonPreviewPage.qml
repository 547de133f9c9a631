import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.learning
import KavimPlus.Framework

// "/lesson": a free preview of one lesson, on its LessonPreviewController.
// The video (when the lesson has one), the badge, title, type and length, the
// lesson's text with its links inert, and the way back to the course.
Page {
    id: root
    objectName: "lessonPreviewPage"

    required property LessonPreviewController controller

    background: Rectangle { color: Theme.backgroundColor }

    header: BvAppBar {
        title: root.controller.title !== "" ? root.controller.title : Tr.tr("Preview")
        backName: "lessonPreviewBack"
        titleName: "lessonPreviewAppTitle"
    }

    StateView {
        id: states
        name: "lessonPreview"
        loadingName: "lessonPreviewSpinner"
        anchors.fill: parent
        loading: root.controller.error === "" && !root.controller.lesson
        spinner: true
        error: root.controller.error
        retryable: false
    }

    ScrollColumnPage {
        objectName: "lessonPreviewBody"
        anchors.fill: parent
        visible: states.showing === "content"
        maxWidth: 760
        columnTop: Units.l
        spacing: Units.m

        EmbedPlayer {
            objectName: "lessonPreviewPlayer"
            visible: root.controller.embedUrl !== ""
            url: root.controller.embedUrl
            Layout.fillWidth: true
            Layout.preferredHeight: width * 9 / 16
        }
        BvBadge {
            objectName: "lessonPreviewBadge"
            label: Tr.tr("Free preview")
            color: Theme.successColor
            icon: "visibility"
        }
        Label {
            objectName: "lessonPreviewTitle"
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: root.controller.title
            color: Theme.inkColor
            font: Type.headline
            wrapMode: Text.Wrap
        }
        Label {
            objectName: "lessonPreviewMeta"
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: {
                const type = root.controller.typePhrase === "" ? "" : Tr.tr(root.controller.typePhrase);
                const minutes = Fmt.minutes(root.controller.duration);
                return type !== "" && minutes !== "" ? type + " · " + minutes : type + minutes;
            }
            color: Theme.mutedColor
            font: Type.bodySmall
        }
        HtmlText {
            objectName: "lessonPreviewContent"
            visible: root.controller.content !== ""
            Layout.fillWidth: true
            html: root.controller.content
            followLinks: false
            lineHeightFactor: 1.86
            font: Type.article
            color: Theme.inkColor
        }
        GradientButton {
            objectName: "lessonPreviewEnroll"
            Layout.topMargin: Units.s
            expand: true
            label: Tr.tr("Enroll to unlock all lessons")
            icon: "lock_open"
            onClicked: root.controller.backToCourse()
        }
    }
}
