pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.learning
import KavimPlus.Framework

// The overview tab: what the course teaches, its description, what it
// needs, who it is for, its questions and answers, and related courses.
ColumnLayout {
    id: root

    required property CourseController controller
    readonly property var course: controller.course
    readonly property var outcomes: course ? course.outcomes : []
    readonly property var requirements: course ? course.requirements : []
    readonly property var audience: course ? course.targetAudience : []

    spacing: Units.m

    component Heading: Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        Layout.leftMargin: Units.xl
        Layout.rightMargin: Units.xl
        Layout.topMargin: Units.s
        font: Type.titleMedium
        color: Theme.inkColor
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }
    component Line: RowLayout {
        id: line
        property string icon
        property color iconColor: Theme.accent
        property real iconSize: Units.iconS
        property string text
        spacing: Units.snug
        Icon {
            Layout.alignment: Qt.AlignTop
            name: line.icon
            size: line.iconSize
            color: line.iconColor
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: line.text
            font: Type.body
            color: Theme.inkColor
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
    }

    Item { Layout.preferredHeight: Units.xs }

    Heading {
        objectName: "overviewOutcomesHeading"
        visible: root.outcomes.length > 0
        text: Tr.tr("What you'll learn")
    }
    BvCard {
        objectName: "overviewOutcomes"
        visible: root.outcomes.length > 0
        Layout.fillWidth: true
        Layout.leftMargin: Units.xl
        Layout.rightMargin: Units.xl
        ColumnLayout {
            width: parent.width
            spacing: Units.snug
            Repeater {
                model: root.outcomes
                Line {
                    required property string modelData
                    Layout.fillWidth: true
                    icon: "check_circle"
                    iconColor: Theme.successColor
                    text: modelData
                }
            }
        }
    }

    Heading { text: Tr.tr("About this course") }
    HtmlText {
        objectName: "overviewDescription"
        Layout.fillWidth: true
        Layout.leftMargin: Units.xl
        Layout.rightMargin: Units.xl
        font: Type.article
        lineHeightFactor: 1.86
        color: Theme.inkColor
        html: {
            Tr.revision;
            const d = root.course ? root.course.description : null;
            return d === null || d === undefined ? "<p>" + Tr.tr("No description yet.") + "</p>" : d;
        }
    }

    Heading {
        visible: root.requirements.length > 0
        text: Tr.tr("Requirements")
    }
    Repeater {
        model: root.requirements
        Line {
            required property string modelData
            Layout.fillWidth: true
            Layout.leftMargin: Units.xl
            Layout.rightMargin: Units.xl
            icon: "circle"
            iconSize: 8
            iconColor: Theme.mutedColor
            text: modelData
        }
    }

    Heading {
        visible: root.audience.length > 0
        text: Tr.tr("Who this course is for")
    }
    Repeater {
        model: root.audience
        Line {
            required property string modelData
            Layout.fillWidth: true
            Layout.leftMargin: Units.xl
            Layout.rightMargin: Units.xl
            icon: "person"
            text: modelData
        }
    }

    Heading {
        visible: root.controller.faqs.count > 0
        text: Tr.tr("FAQ")
    }
    BvCard {
        objectName: "overviewFaq"
        visible: root.controller.faqs.count > 0
        Layout.fillWidth: true
        Layout.leftMargin: Units.xl
        Layout.rightMargin: Units.xl
        padding: 0
        ColumnLayout {
            width: parent.width
            spacing: 0
            Repeater {
                model: root.controller.faqs
                ColumnLayout {
                    id: faq
                    required property int index
                    required property string question
                    required property string answer
                    property bool expanded: false
                    Layout.fillWidth: true
                    spacing: 0
                    Rectangle {
                        Layout.fillWidth: true
                        visible: faq.index > 0
                        height: 1
                        color: Theme.borderColor
                    }
                    ItemDelegate {
                        id: question
                        objectName: "faqQuestion" + faq.index
                        Layout.fillWidth: true
                        leftPadding: Units.l
                        rightPadding: Units.l
                        Accessible.name: faq.question
                        focusPolicy: Qt.StrongFocus
                        FocusRing { control: question; outset: 0; cornerRadius: 0 }
                        onClicked: faq.expanded = !faq.expanded
                        contentItem: RowLayout {
                            spacing: Units.s
                            Label {
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                text: faq.question
                                font: Type.label
                                color: Theme.inkColor
                                wrapMode: Text.Wrap
                                horizontalAlignment: Text.AlignLeft
                            }
                            Icon {
                                name: faq.expanded ? "expand_less" : "expand_more"
                                size: Units.iconM
                                color: Theme.mutedColor
                            }
                        }
                    }
                    Label {
                        objectName: "faqAnswer" + faq.index
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        Layout.leftMargin: Units.l
                        Layout.rightMargin: Units.l
                        Layout.bottomMargin: Units.m
                        visible: faq.expanded
                        text: faq.answer
                        font: Type.body
                        color: Theme.mutedColor
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                }
            }
        }
    }

    Heading {
        visible: root.controller.related.count > 0
        text: Tr.tr("Related courses")
    }
    ListView {
        objectName: "overviewRelated"
        visible: root.controller.related.count > 0
        Layout.fillWidth: true
        Layout.preferredHeight: 292
        orientation: ListView.Horizontal
        spacing: Units.m
        leftMargin: Units.xl
        rightMargin: Units.xl
        clip: true
        model: root.controller.related
        delegate: CourseCard {
            required property var modelData
            width: 220
            course: modelData
            showRating: !root.controller.academy
        }
    }

    Item { Layout.preferredHeight: Units.xxl }
}
