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

    header: ToolBar {
        Material.background: Theme.backgroundColor
        Material.foreground: Theme.inkColor
        Material.elevation: 0
        height: Units.toolBarHeight
        RowLayout {
            anchors.fill: parent
            spacing: Units.xs
            ToolButton {
                objectName: "lessonPreviewBack"
                visible: AppRouter !== null && AppRouter.depth > 1
                Accessible.name: Tr.tr("Back")
                ToolTip.text: Tr.tr("Back")
                ToolTip.visible: hovered
                contentItem: Icon { name: Tr.rightToLeft ? "arrow_forward" : "arrow_back"; size: Units.iconTool }
                onClicked: AppRouter.back()
            }
            Label {
                objectName: "lessonPreviewAppTitle"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                Layout.leftMargin: Units.m
                Layout.rightMargin: Units.m
                text: root.controller.title !== "" ? root.controller.title : Tr.tr("Preview")
                font: Type.title
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
        }
    }

    ErrorState {
        objectName: "lessonPreviewError"
        visible: root.controller.error !== ""
        anchors.centerIn: parent
        width: Math.min(parent.width, 480)
        message: root.controller.error
    }

    BusyIndicator {
        objectName: "lessonPreviewSpinner"
        anchors.centerIn: parent
        visible: running
        running: root.controller.error === "" && !root.controller.lesson
    }

    ScrollColumnPage {
        objectName: "lessonPreviewBody"
        anchors.fill: parent
        visible: root.controller.error === "" && !!root.controller.lesson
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
            text: Tr.tr(root.controller.typePhrase) + " · " + Fmt.minutes(root.controller.duration)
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
