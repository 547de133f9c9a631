pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.learning
import KavimPlus.Framework

// The instructor tab: the instructor's profile with a way to their page,
// and the teaching team when there are several.
ColumnLayout {
    id: root

    required property CourseController controller
    readonly property var profile: controller.course ? controller.course.instructorProfile : null
    readonly property bool team: controller.instructors.count >= 2

    spacing: Units.m

    Item { Layout.preferredHeight: Units.xs }

    EmptyState {
        objectName: "instructorEmpty"
        visible: !root.profile && !root.team
        Layout.fillWidth: true
        Layout.preferredHeight: implicitHeight
        icon: "person_off"
        title: Tr.tr("No instructor info")
    }

    RowLayout {
        objectName: "instructorProfile"
        visible: !!root.profile
        Layout.fillWidth: true
        Layout.leftMargin: Units.xl
        Layout.rightMargin: Units.xl
        spacing: Units.l
        BrandGradientBox {
            Layout.preferredWidth: 78
            Layout.preferredHeight: 78
            radius: 39
            Rectangle {
                anchors.centerIn: parent
                width: 74
                height: 74
                radius: 37
                color: Theme.cardColor
                BvAvatar {
                    anchors.centerIn: parent
                    url: root.profile ? root.profile.avatar : ""
                    name: root.profile ? root.profile.name : ""
                    size: 70
                    radius: 35
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Units.xs
            Label {
                objectName: "instructorName"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.profile ? root.profile.name : ""
                font: Type.title
                color: Theme.inkColor
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.profile && root.profile.title ? root.profile.title : Tr.tr("Instructor")
                font: Type.bodySmall
                color: Theme.mutedColor
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            RatingStars {
                rating: root.profile ? root.profile.rating : 0
                size: 13
                showValue: true
                count: root.profile ? root.profile.reviewsCount : 0
            }
        }
    }

    RowLayout {
        visible: !!root.profile
        Layout.fillWidth: true
        Layout.leftMargin: Units.xl
        Layout.rightMargin: Units.xl
        spacing: Units.m
        StatTile {
            Layout.fillWidth: true
            label: Tr.tr("Courses")
            value: root.profile ? Fmt.number(root.profile.coursesCount) : ""
            icon: "menu_book"
        }
        StatTile {
            Layout.fillWidth: true
            label: Tr.tr("Students")
            value: root.profile ? Fmt.compact(root.profile.studentsCount) : ""
            icon: "group"
            tint: Theme.infoColor
        }
    }

    Label {
        objectName: "instructorBio"
        textFormat: Text.PlainText
        Layout.fillWidth: true
        Layout.leftMargin: Units.xl
        Layout.rightMargin: Units.xl
        visible: text !== ""
        text: root.profile && root.profile.bio ? root.profile.bio : ""
        font: Type.body
        color: Theme.inkColor
        wrapMode: Text.Wrap
        lineHeight: 1.4
        horizontalAlignment: Text.AlignLeft
    }

    OutlineButton {
        objectName: "instructorViewProfile"
        visible: !!root.profile
        Layout.leftMargin: Units.xl
        Layout.rightMargin: Units.xl
        glyph: "person_search"
        label: Tr.tr("View profile & courses")
        onClicked: root.controller.openInstructor(root.profile.id)
    }

    Label {
        visible: root.team
        textFormat: Text.PlainText
        Layout.fillWidth: true
        Layout.leftMargin: Units.xl
        Layout.rightMargin: Units.xl
        Layout.topMargin: Units.s
        text: Tr.tr("Teaching team")
        font: Type.titleMedium
        color: Theme.inkColor
        horizontalAlignment: Text.AlignLeft
    }
    InstructorTeam {
        objectName: "instructorTabTeam"
        visible: root.team
        Layout.fillWidth: true
        controller: root.controller
    }

    Item { Layout.preferredHeight: Units.xxl }
}
