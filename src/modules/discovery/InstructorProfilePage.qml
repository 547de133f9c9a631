pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.discovery
import KavimPlus.Framework

// "/instructors/detail": one instructor's header, counts, biography, a way
// to book a private session, the website and the instructor's courses.
Page {
    id: root
    objectName: "instructorProfilePage"

    required property InstructorProfileController controller

    // The Instructor held, or undefined.
    readonly property var instructor: controller.instructor
    readonly property string name: instructor ? instructor.name : ""
    readonly property string titleText: instructor && instructor.title ? instructor.title : Tr.tr("Instructor")
    readonly property string biography: instructor && instructor.bio ? instructor.bio.trim() : ""
    readonly property string website: instructor && instructor.website ? instructor.website.trim() : ""

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: Tr.tr("Instructor") }

    StateView {
        id: states
        name: "instructorProfile"
        anchors.fill: parent
        loading: root.controller.loading
        spinner: true
        // Without a profile the error view shows, with an empty text while a
        // retry runs.
        error: root.controller.hasProfile ? "" : (root.controller.error !== "" ? root.controller.error : " ")
        onRetry: root.controller.reload()
    }

    ScrollColumnPage {
        objectName: "instructorProfileContent"
        visible: !root.controller.loading && root.controller.hasProfile
        anchors.fill: parent
        maxWidth: 760
        sideMargin: Units.xl
        columnTop: Units.xl
        columnBottom: Units.xl
        spacing: Units.l

        RowLayout {
            Layout.fillWidth: true
            spacing: Units.l
            AvatarRing {
                objectName: "instructorAvatar"
                Layout.alignment: Qt.AlignTop
                size: 80
                url: root.instructor && root.instructor.avatar ? root.instructor.avatar : ""
                name: root.name
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Units.xs
                Label {
                    objectName: "instructorName"
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: root.name
                    font: Type.sized(20, Font.Bold)
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
                Label {
                    objectName: "instructorTitle"
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: root.titleText
                    color: Theme.mutedColor
                    font: Type.sized(13)
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
                RatingStars {
                    objectName: "instructorRating"
                    rating: root.instructor ? root.instructor.rating : 0
                    size: 13
                    showValue: true
                    count: root.instructor ? root.instructor.reviewsCount : 0
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Units.m
            StatTile {
                objectName: "instructorCoursesStat"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                icon: "menu_book"
                label: Tr.tr("Courses")
                value: Fmt.number(root.instructor ? root.instructor.coursesCount : 0)
            }
            StatTile {
                objectName: "instructorStudentsStat"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                icon: "groups"
                label: Tr.tr("Students")
                value: Fmt.compact(root.instructor ? root.instructor.studentsCount : 0)
                tint: "#0EA5E9"
            }
        }

        Label {
            objectName: "instructorAboutHeading"
            textFormat: Text.PlainText
            Layout.fillWidth: true
            visible: root.biography !== ""
            text: Tr.tr("About")
            font: Type.titleMedium
            horizontalAlignment: Text.AlignLeft
        }
        Label {
            objectName: "instructorBiography"
            textFormat: Text.PlainText
            Layout.fillWidth: true
            visible: root.biography !== ""
            text: root.biography
            font: Type.sized(14)
            lineHeight: 1.55
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }

        SoftButton {
            objectName: "bookSessionButton"
            Layout.fillWidth: true
            Layout.preferredHeight: 44
            icon.name: "calendar_month"
            label: Tr.tr("Book a private session")
            onClicked: root.controller.bookSession()
        }

        ToolButton {
            id: websiteButton
            objectName: "instructorWebsite"
            visible: root.website !== ""
            Layout.maximumWidth: parent.width
            Accessible.name: root.website
            onClicked: root.controller.openWebsite()
            contentItem: RowLayout {
                spacing: Units.s
                Icon {
                    name: "link"
                    size: Units.iconS
                    color: Widgets.readable(Theme.primary, Theme.isDark)
                    Accessible.ignored: true
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: root.website
                    color: Widgets.readable(Theme.primary, Theme.isDark)
                    font: Type.sized(13, Font.DemiBold)
                    elide: Text.ElideRight
                    Accessible.ignored: true
                }
            }
            FocusRing { control: websiteButton; cornerRadius: Units.radiusM }
        }

        Label {
            objectName: "instructorCoursesHeading"
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.topMargin: Units.s
            text: Tr.tr("Courses (@count)", { count: Fmt.number(courses.count) })
            font: Type.titleMedium
            horizontalAlignment: Text.AlignLeft
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Units.snug
            Repeater {
                id: courses
                model: root.controller.courses
                delegate: CourseTile {
                    required property int index
                    required property var modelData
                    objectName: "instructorCourse" + index
                    Layout.fillWidth: true
                    course: modelData
                }
            }
        }
    }
}
