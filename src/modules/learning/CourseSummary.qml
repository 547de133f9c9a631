pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.learning
import KavimPlus.Framework

// Under the picture: badges, title, short description, the facts, who
// teaches it and, where it applies, the question button.
ColumnLayout {
    id: root

    required property CourseController controller
    readonly property var course: controller.course
    readonly property var instructor: course ? course.instructor : null
    readonly property bool academy: controller.academy

    spacing: Units.m

    Item { Layout.preferredHeight: Units.xs }

    Flow {
        objectName: "courseBadges"
        Layout.fillWidth: true
        Layout.leftMargin: Units.xl
        Layout.rightMargin: Units.xl
        spacing: Units.tight
        BvBadge {
            objectName: "courseBadgeTestSeries"
            visible: !!root.course && root.course.isTestSeries
            label: Tr.tr("Test Series")
            icon: "quiz"
        }
        BvBadge {
            objectName: "courseBadgeCategory"
            visible: !!root.course && !!root.course.category
            label: root.course && root.course.category ? root.course.category.name : ""
        }
        BvBadge {
            objectName: "courseBadgeLevel"
            visible: !!root.course && !!root.course.level
            label: root.course && root.course.level ? root.course.level : ""
            color: Theme.infoColor
        }
        BvBadge {
            objectName: "courseBadgeFeatured"
            visible: !!root.course && root.course.isFeatured
            label: Tr.tr("Featured")
            icon: "star"
            color: Theme.warningColor
        }
    }

    Label {
        objectName: "courseTitle"
        textFormat: Text.PlainText
        Layout.fillWidth: true
        Layout.leftMargin: Units.xl
        Layout.rightMargin: Units.xl
        text: root.course ? root.course.title : ""
        font: Type.pageTitle
        color: Theme.inkColor
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }
    Label {
        objectName: "courseShortDescription"
        textFormat: Text.PlainText
        Layout.fillWidth: true
        Layout.leftMargin: Units.xl
        Layout.rightMargin: Units.xl
        visible: text !== ""
        text: root.course && root.course.shortDescription ? root.course.shortDescription : ""
        font: Type.body
        color: Theme.mutedColor
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }

    Flow {
        objectName: "courseFacts"
        Layout.fillWidth: true
        Layout.leftMargin: Units.xl
        Layout.rightMargin: Units.xl
        spacing: Units.cozy
        RatingStars {
            objectName: "courseRating"
            visible: !root.academy
            rating: root.course ? root.course.averageRating : 0
            size: 13
            showValue: true
            count: root.course ? root.course.reviewsCount : 0
        }
        MetaItem {
            objectName: "courseStudents"
            icon: "group"
            text: root.course ? Tr.trPlural(root.course.totalEnrollments, "@count student", "@count students",
                                            { count: Fmt.compact(root.course.totalEnrollments) }) : ""
        }
        MetaItem {
            objectName: "courseTests"
            visible: !!root.course && root.course.isTestSeries
            icon: "quiz"
            text: Tr.trPlural(root.controller.quizzes.count, "@count test", "@count tests",
                              { count: root.controller.quizzes.count })
        }
        MetaItem {
            objectName: "courseLessons"
            visible: !!root.course && !root.course.isTestSeries
            icon: "menu_book"
            text: root.course ? Tr.trPlural(root.course.totalLessons, "@count lesson", "@count lessons",
                                            { count: root.course.totalLessons }) : ""
        }
        MetaItem {
            objectName: "courseDuration"
            visible: !!root.course && !root.course.isTestSeries
            icon: "schedule"
            text: root.course ? Fmt.duration(root.course.totalDuration) : ""
        }
        MetaItem {
            objectName: "courseLanguage"
            visible: text !== ""
            icon: "language"
            text: root.course && root.course.language ? root.course.language : ""
        }
    }

    // One instructor: a row; a team: the team list.
    ItemDelegate {
        id: single
        objectName: "courseInstructorRow"
        Layout.fillWidth: true
        visible: root.controller.instructors.count < 2
        readonly property bool opens: !root.academy && !!root.instructor
        enabled: opens
        hoverEnabled: opens
        leftPadding: Units.xl
        rightPadding: Units.xl
        topPadding: Units.xs
        bottomPadding: Units.xs
        Accessible.name: root.instructor ? root.instructor.name : Tr.tr("Instructor")
        focusPolicy: Qt.StrongFocus
        onClicked: root.controller.openInstructor(root.instructor.id)
        background: Rectangle {
            color: single.hovered ? Theme.withAlpha(Theme.primary, 0.05) : "transparent"
            FocusRing { control: single; outset: 0; cornerRadius: 0 }
        }
        contentItem: RowLayout {
            spacing: Units.m
            BvAvatar {
                url: root.instructor ? root.instructor.avatar : ""
                name: root.instructor && root.instructor.name !== "" ? root.instructor.name : "I"
                size: 40
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Units.xxs
                Label {
                    objectName: "courseInstructorName"
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: root.instructor ? root.instructor.name : ""
                    font: Type.label
                    color: Theme.inkColor
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
                Label {
                    objectName: "courseInstructorTitle"
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: root.controller.instructorTitle
                    font: Type.caption
                    color: Theme.mutedColor
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
            }
            Icon {
                visible: !root.academy
                name: Tr.rightToLeft ? "chevron_left" : "chevron_right"
                size: Units.iconM
                color: Theme.mutedColor
            }
        }
    }
    InstructorTeam {
        objectName: "courseTeam"
        Layout.fillWidth: true
        visible: root.controller.instructors.count >= 2
        controller: root.controller
    }

    OutlineButton {
        objectName: "courseAskButton"
        Layout.leftMargin: Units.xl
        Layout.rightMargin: Units.xl
        visible: root.controller.canAskInstructor
        glyph: "chat_bubble"
        label: Tr.tr("Ask the instructor a question")
        onClicked: root.controller.openQuestionSheet()
    }

    Item { Layout.preferredHeight: Units.xs }
}
