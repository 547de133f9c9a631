import QtQuick
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.Framework

// A course (a Course record) as a vertical card, for rails and grids:
//     CourseCard { course: c; width: 220; showRating: !AuthService.isAcademy }
// Give it a width (a rail's 220, a grid's cell); its height follows from the
// width alone, as the title sits in a fixed two-line box, so the cards of
// one rail line up. A tap opens the course screen with the record and its
// slug; set `tapOpens: false` and handle `tapped` to do something else.
BvCard {
    id: root

    property var course: null
    property bool showRating: true
    property bool tapOpens: true

    readonly property string title: course ? course.title : ""
    readonly property var instructor: course ? course.instructor : null
    readonly property bool enrolled: !!course && course.isEnrolled === true
    readonly property int progress: course && course.progress !== null && course.progress !== undefined
                                    ? course.progress : 0
    readonly property int lessons: course ? course.totalLessons : 0

    implicitWidth: 220
    padding: 0
    // The picture covers the card's top edge to edge: the card's own fill
    // starts under its lower edge (its rounded top hidden by the picture),
    // so those pixels are not drawn twice.
    topInset: Math.max(0, picture.height - Units.radiusL)
    tappable: true
    accessibleName: title
    onTapped: if (root.tapOpens && root.course && AppRouter)
                  AppRouter.open("/course", root.course, { slug: root.course.slug })

    // Around the whole card, not its content: a child of the card itself.
    FocusRing {
        parent: root
        control: root
        cornerRadius: Units.radiusL
    }

    ColumnLayout {
        width: root.availableWidth
        spacing: 0

        // The picture, 1.6 : 1, its upper corners rounded with the card's.
        NetImage {
            id: picture
            objectName: "courseCardImage"
            Layout.fillWidth: true
            Layout.preferredHeight: width / 1.6
            radius: Units.radiusL
            bottomRadius: 0
            url: root.course && root.course.thumbnail ? root.course.thumbnail : ""
            title: root.title

            Rectangle {
                objectName: "courseCardCategory"
                visible: !!root.course && !!root.course.category
                anchors { left: parent.left; top: parent.top; margins: Units.s }
                width: Math.min(categoryText.implicitWidth + 16, parent.width / 2 - Units.m)
                height: categoryText.implicitHeight + 6
                radius: height / 2
                color: Theme.withAlpha("white", 0.94)
                Text {
                    id: categoryText
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    width: parent.width - 16
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: root.course && root.course.category ? root.course.category.name : ""
                    color: Theme.primary
                    font: Type.chip
                }
            }
            Rectangle {
                objectName: "courseCardFree"
                visible: !!root.course && root.course.isFree
                anchors { right: parent.right; top: parent.top; margins: Units.s }
                width: freeText.implicitWidth + 16
                height: freeText.implicitHeight + 6
                radius: height / 2
                color: Theme.successColor
                Text {
                    id: freeText
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: Tr.tr("Free")
                    color: Theme.onColor(Theme.successColor)
                    font: Type.chip
                }
            }
            Rectangle {
                objectName: "courseCardProgress"
                visible: root.progress > 0
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 3
                color: Theme.withAlpha("black", 0.25)
                Rectangle {
                    anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
                    width: parent.width * Math.max(0, Math.min(100, root.progress)) / 100
                    color: Theme.successColor
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: Units.m
            spacing: Units.tight

            RatingStars {
                objectName: "courseCardRating"
                visible: root.showRating
                rating: root.course ? root.course.averageRating : 0
                size: 12
                showValue: true
                // Learners, not reviews: the count a catalogue shows.
                count: root.course ? root.course.totalEnrollments : 0
            }
            // Two lines at most in a fixed box: every card of a rail is one height.
            Item {
                objectName: "courseCardTitleBox"
                Layout.fillWidth: true
                Layout.preferredHeight: 40
                Text {
                    objectName: "courseCardTitle"
                    textFormat: Text.PlainText
                    width: parent.width
                    text: root.title
                    color: Theme.inkColor
                    font: Type.titleSmall
                    // 1.3 × the size, as a fixed line box.
                    lineHeightMode: Text.FixedHeight
                    lineHeight: 1.3 * font.pixelSize
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Units.tight
                BvAvatar {
                    url: root.instructor ? root.instructor.avatar : ""
                    name: root.instructor ? root.instructor.name : "I"
                    size: 20
                }
                Text {
                    objectName: "courseCardInstructor"
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: root.course ? root.course.instructorLabel : ""
                    color: Theme.mutedColor
                    font: Type.caption
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Units.tight
                BvBadge {
                    objectName: "courseCardEnrolled"
                    visible: root.enrolled
                    label: Tr.tr("Enrolled")
                    color: Theme.successColor
                    icon: "check_circle"
                }
                PriceText {
                    objectName: "courseCardPrice"
                    visible: !root.enrolled
                    course: root.course
                    size: 14
                }
                Item { Layout.fillWidth: true }
                Text {
                    objectName: "courseCardLessons"
                    textFormat: Text.PlainText
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    visible: root.lessons > 0
                    text: Tr.trPlural(root.lessons, "@n lesson", "@n lessons", { n: root.lessons })
                    color: Theme.mutedColor
                    font: Type.small
                }
            }
        }
    }
}
