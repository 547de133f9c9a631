import QtQuick
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.Framework

// A course (a Course record) as one row of a vertical list:
//     CourseTile { course: c; showProgress: true; trailing: Component { Icon { name: "play_circle" } } }
// The thumbnail, the title (two lines), the instructor and a bottom row:
// with `showProgress` and a progress value (0 too) a progress bar and the
// percent, otherwise the rating and the price (no price once enrolled).
// `trailing` is drawn at the row's end. A tap opens the course screen with
// the record and its slug; set `tapOpens: false` and handle `tapped` to do
// something else (open the player, say).
BvCard {
    id: root

    property var course: null
    property bool showProgress: false
    property Component trailing: null
    property bool tapOpens: true

    readonly property string title: course ? course.title : ""
    readonly property bool hasProgress: !!course && course.progress !== null && course.progress !== undefined
    readonly property bool progressShown: showProgress && hasProgress
    readonly property int progress: hasProgress ? course.progress : 0
    readonly property bool enrolled: !!course && course.isEnrolled === true

    padding: Units.m
    tappable: true
    // The card is one node: it names the instructor line and the percent it holds too.
    accessibleName: (course && course.instructorLabel ? title + ", " + course.instructorLabel : title)
                    + (progressShown ? ", " + progress + "%" : "")
    onTapped: if (root.tapOpens && root.course && AppRouter)
                  AppRouter.open("/course", root.course, { slug: root.course.slug })

    // Around the whole card, not its content: a child of the card itself.
    FocusRing {
        parent: root
        control: root
        cornerRadius: Units.radiusL
    }

    RowLayout {
        width: root.availableWidth
        spacing: Units.m

        NetImage {
            objectName: "courseTileImage"
            Layout.preferredWidth: 104
            Layout.preferredHeight: 70
            Layout.alignment: Qt.AlignTop
            radius: Units.radiusS
            url: root.course && root.course.thumbnail ? root.course.thumbnail : ""
            title: root.title
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Units.xs

            Text {
                objectName: "courseTileTitle"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.title
                color: Theme.inkColor
                font: Type.titleSmall
                // 1.25 × the size, as a fixed line box.
                lineHeightMode: Text.FixedHeight
                lineHeight: 1.25 * font.pixelSize
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Text {
                objectName: "courseTileInstructor"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.course ? root.course.instructorLabel : ""
                color: Theme.mutedColor
                font: Type.caption
                elide: Text.ElideRight
                maximumLineCount: 1
            }

            RowLayout {
                objectName: "courseTileProgressRow"
                visible: root.progressShown
                Layout.fillWidth: true
                spacing: Units.s
                Rectangle {
                    objectName: "courseTileProgress"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 6
                    radius: 3
                    // The soft tint all but vanishes on a dark card: a stronger one there.
                    color: Theme.isDark ? Theme.withAlpha(Theme.accent, 0.22) : Theme.softPrimary
                    Rectangle {
                        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
                        width: parent.width * Math.max(0, Math.min(100, root.progress)) / 100
                        radius: 3
                        color: Theme.accent
                    }
                }
                Text {
                    objectName: "courseTilePercent"
                    textFormat: Text.PlainText
                    text: root.progress + "%"
                    color: Theme.mutedColor
                    font: Type.captionStrong
                }
            }
            RowLayout {
                objectName: "courseTileRatingRow"
                visible: !root.progressShown
                Layout.fillWidth: true
                spacing: Units.s
                RatingStars {
                    objectName: "courseTileRating"
                    rating: root.course ? root.course.averageRating : 0
                    size: 12
                    showValue: true
                    count: root.course ? root.course.totalEnrollments : 0
                }
                Item { Layout.fillWidth: true }
                PriceText {
                    objectName: "courseTilePrice"
                    visible: !root.enrolled
                    course: root.course
                    size: 13
                }
            }
        }

        Loader {
            objectName: "courseTileTrailing"
            active: root.trailing !== null
            visible: active
            sourceComponent: root.trailing
            Layout.alignment: Qt.AlignVCenter
        }
    }
}
