pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.instructor
import KavimPlus.Framework

// "/instructor": earnings at a glance, four figures, the teaching screens,
// the instructor's own courses with each one's next step, the latest
// enrolments and reviews. A reload keeps what shows until it lands.
Page {
    id: root
    objectName: "instructorDashboardPage"

    required property InstructorDashboardController controller

    readonly property var figures: controller.figures

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar {
        title: Tr.tr("Instructor Dashboard")
        ToolButton {
            objectName: "dashboardCreate"
            anchors.verticalCenter: parent.verticalCenter
            Accessible.name: Tr.tr("Create course")
            ToolTip.text: Tr.tr("Create course")
            ToolTip.visible: hovered
            contentItem: Icon { name: "add"; size: Units.iconL }
            onClicked: root.controller.newCourse()
            FocusRing { control: parent; cornerRadius: width / 2 }
        }
    }

    // Without a summary: the error, with its retry.
    StateView {
        id: states
        name: "dashboard"
        anchors.fill: parent
        loading: root.controller.loading
        error: root.controller.hasSummary ? "" : root.controller.error
        onRetry: root.controller.reload()
        empty: !root.controller.hasSummary
        emptyIcon: "wifi_off"
        emptyTitle: Tr.tr("Something went wrong")
        emptyActionLabel: Tr.tr("Try again")
        onEmptyAction: root.controller.reload()
    }

    component Heading: RowLayout {
        id: heading
        property string title
        default property alias trailing: end.data
        Layout.fillWidth: true
        Layout.topMargin: Units.s
        Label {
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: heading.title
            font: Type.section
            color: Theme.inkColor
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
        }
        Row { id: end }
    }

    ScrollColumnPage {
        id: page
        objectName: "dashboardContent"
        visible: states.showing === "content"
        anchors.fill: parent
        maxWidth: 900
        columnTop: Units.l
        spacing: Units.m

        GradientBanner {
            objectName: "dashboardEarnings"
            Layout.fillWidth: true
            Accessible.role: Accessible.Button
            Accessible.name: Tr.tr("Total earnings") + " " + total.text
            TapHandler { onTapped: root.controller.openScreen("/instructor/earnings") }
            RowLayout {
                width: parent.width
                spacing: Units.l
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Units.xxs
                    Label {
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: Tr.tr("Total earnings")
                        color: Qt.rgba(1, 1, 1, 0.85)
                        font: Type.label
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        id: total
                        objectName: "earningsTotal"
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: root.figures.total || ""
                        color: "white"
                        font: Type.display
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        objectName: "earningsLine"
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: Tr.tr("@month this month · @pending payout pending",
                                    { month: root.figures.month || "", pending: root.figures.pending || "" })
                        color: Qt.rgba(1, 1, 1, 0.85)
                        font: Type.bodySmall
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                }
                Rectangle {
                    implicitWidth: 56
                    implicitHeight: 56
                    radius: Units.radiusL
                    color: Qt.rgba(1, 1, 1, 0.18)
                    Icon {
                        anchors.centerIn: parent
                        name: "account_balance_wallet"
                        size: 30
                        color: "white"
                        Accessible.ignored: true
                    }
                }
            }
        }

        GridLayout {
            Layout.fillWidth: true
            columns: 2
            columnSpacing: Units.m
            rowSpacing: Units.m
            StatTile {
                objectName: "statCourses"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                icon: "menu_book"
                value: root.figures.courses || "0"
                label: Tr.tr("Courses")
            }
            StatTile {
                objectName: "statStudents"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                icon: "groups"
                tint: Theme.infoColor
                value: Fmt.compact(root.figures.students)
                label: Tr.tr("Students")
                tappable: true
                accessibleName: value + " " + label
                onTapped: root.controller.openScreen("/instructor/progress")
            }
            StatTile {
                objectName: "statRating"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                icon: "star"
                tint: Theme.warningColor
                value: root.figures.rating || ""
                label: Tr.tr("Rating")
            }
            StatTile {
                objectName: "statToGrade"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                icon: "grading"
                tint: Theme.dangerColor
                value: root.figures.toGrade || "0"
                label: Tr.tr("To grade")
                tappable: true
                accessibleName: value + " " + label
                onTapped: root.controller.openScreen("/instructor/submissions")
            }
        }

        BvCard {
            objectName: "dashboardMenu"
            Layout.fillWidth: true
            padding: Units.xs
            ColumnLayout {
                width: parent.width
                spacing: 0
                MenuTile {
                    objectName: "menuEarnings"
                    title: Tr.tr("Earnings & payouts")
                    subtitle: Tr.tr("Balance, withdrawals and recent sales")
                    icon.name: "account_balance_wallet"
                    color: Theme.successColor
                    onClicked: root.controller.openScreen("/instructor/earnings")
                }
                MenuTile {
                    objectName: "menuProgress"
                    title: Tr.tr("Student Progress")
                    subtitle: Tr.tr("Who is on track, stuck or finished")
                    icon.name: "insights"
                    onClicked: root.controller.openScreen("/instructor/progress")
                }
                MenuTile {
                    objectName: "menuGradebook"
                    title: Tr.tr("Gradebook")
                    subtitle: Tr.tr("Quiz and assignment marks for every student")
                    icon.name: "table_chart"
                    color: Theme.infoColor
                    onClicked: root.controller.openScreen("/instructor/gradebook")
                }
                MenuTile {
                    objectName: "menuAchievements"
                    visible: root.controller.achievements
                    title: Tr.tr("Achievements")
                    subtitle: Tr.tr("Teaching badges and streaks")
                    icon.name: "emoji_events"
                    color: Theme.warningColor
                    onClicked: root.controller.openScreen("/achievements")
                }
            }
        }

        Heading {
            title: Tr.tr("My courses")
            DialogButton {
                objectName: "dashboardNewCourse"
                flat: true
                icon.name: "add"
                text: Tr.tr("New course")
                onClicked: root.controller.newCourse()
            }
        }

        Repeater {
            model: root.controller.courses
            delegate: DashboardCourseCard {
                required property var record
                required property int index
                objectName: "courseCard-" + record.id
                Layout.fillWidth: true
                course: record
                action: root.controller.actionAt(index)
                statusLabel: root.controller.statusLabel(record.approvalStatus)
                busy: root.controller.busyCourseId === record.id
                onTapped: root.controller.openCourse(index)
                onActed: root.controller.act(index)
            }
        }
        EmptyState {
            objectName: "dashboardNoCourses"
            visible: root.controller.courses.count === 0
            Layout.fillWidth: true
            icon: "menu_book"
            title: Tr.tr("No courses yet")
            message: Tr.tr("Create your first course right here — add lessons from your phone.")
            actionLabel: Tr.tr("Create course")
            actionEnabled: true
            onAction: root.controller.newCourse()
        }

        Heading { title: Tr.tr("Recent enrollments") }
        BvCard {
            objectName: "dashboardEnrollments"
            Layout.fillWidth: true
            padding: Units.m
            ColumnLayout {
                width: parent.width
                spacing: Units.s
                Label {
                    objectName: "noEnrollments"
                    visible: root.controller.enrollments.length === 0
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: Tr.tr("No enrollments yet.")
                    color: Theme.mutedColor
                    font: Type.body
                    horizontalAlignment: Text.AlignLeft
                }
                Repeater {
                    model: root.controller.enrollments
                    delegate: ColumnLayout {
                        id: enrolment
                        required property var modelData
                        required property int index
                        readonly property string name: modelData.name || ""
                        objectName: "enrollment-" + index
                        Layout.fillWidth: true
                        spacing: Units.s
                        Rectangle {
                            visible: enrolment.index > 0
                            Layout.fillWidth: true
                            implicitHeight: 1
                            color: Theme.borderColor
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Units.m
                            BvAvatar {
                                url: enrolment.modelData.avatar || ""
                                name: enrolment.name !== "" ? enrolment.name : "S"
                                size: 36
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 0
                                Label {
                                    objectName: "enrollmentName"
                                    Layout.fillWidth: true
                                    textFormat: Text.PlainText
                                    text: enrolment.name !== "" ? enrolment.name : Tr.tr("Student")
                                    font: Type.label
                                    color: Theme.inkColor
                                    elide: Text.ElideRight
                                    horizontalAlignment: Text.AlignLeft
                                }
                                Label {
                                    objectName: "enrollmentCourse"
                                    Layout.fillWidth: true
                                    textFormat: Text.PlainText
                                    text: enrolment.modelData.course || ""
                                    font: Type.caption
                                    color: Theme.mutedColor
                                    elide: Text.ElideRight
                                    horizontalAlignment: Text.AlignLeft
                                }
                            }
                            Label {
                                objectName: "enrollmentAge"
                                textFormat: Text.PlainText
                                text: Fmt.ago(enrolment.modelData.at)
                                font: Type.caption
                                color: Theme.mutedColor
                            }
                        }
                    }
                }
            }
        }

        Heading {
            objectName: "reviewsHeading"
            title: Tr.tr("Latest reviews")
        }
        Repeater {
            model: root.controller.reviews
            delegate: BvCard {
                id: review
                required property var record
                required property int index
                readonly property string name: record.student ? record.student.name : ""
                readonly property string text: record.review || ""
                objectName: "review-" + index
                // The five latest only.
                visible: index < 5
                Layout.fillWidth: true
                padding: Units.m
                ColumnLayout {
                    width: parent.width
                    spacing: Units.s
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Units.m
                        BvAvatar {
                            url: review.record.student ? review.record.student.avatar : ""
                            name: review.name !== "" ? review.name : "S"
                            size: 36
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Label {
                                objectName: "reviewWho"
                                Layout.fillWidth: true
                                textFormat: Text.PlainText
                                text: (review.name !== "" ? review.name : Tr.tr("Student")) + " · "
                                      + (review.record.courseTitle || "")
                                font: Type.label
                                color: Theme.inkColor
                                elide: Text.ElideRight
                                horizontalAlignment: Text.AlignLeft
                            }
                            RatingStars { rating: review.record.rating }
                        }
                    }
                    Label {
                        objectName: "reviewText"
                        visible: review.text !== ""
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: review.text
                        font: Type.body
                        color: Theme.inkColor
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                }
            }
        }
    }

    PullToRefresh {
        objectName: "dashboardRefresh"
        target: page
        action: () => root.controller.reload()
    }
}
