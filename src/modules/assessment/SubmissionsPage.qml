pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.assessment
import KavimPlus.Framework

// "/instructor/submissions": the learners' submissions by status, each with
// its answer, attachment and link, graded through the sheet.
Page {
    id: root
    objectName: "submissionsPage"

    required property SubmissionsController controller

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: Tr.tr("Submissions") }

    component StatusChip: AbstractButton {
        id: chip
        required property string value
        readonly property bool selected: root.controller.status === value
        implicitHeight: 34
        implicitWidth: contentItem.implicitWidth + 2 * Units.cozy
        activeFocusOnTab: true
        Accessible.role: Accessible.RadioButton
        Accessible.checked: selected
        Accessible.name: text
        onClicked: root.controller.choose(value)
        background: Rectangle {
            radius: height / 2
            color: chip.selected ? (Theme.isDark ? Theme.primary2 : Theme.primary) : Theme.cardColor
            border.width: chip.selected ? 0 : 1
            border.color: Theme.borderColor
        }
        contentItem: Label {
            textFormat: Text.PlainText
            text: chip.text
            font: Type.label
            color: chip.selected ? "white" : Theme.inkColor
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        FocusRing { control: chip; cornerRadius: chip.height / 2 }
    }

    RowLayout {
        id: chips
        anchors { left: parent.left; right: parent.right; top: parent.top }
        anchors { leftMargin: 20; rightMargin: 20; topMargin: 8 }
        spacing: 8
        StatusChip { objectName: "chipToGrade"; value: "submitted"; text: Tr.tr("To grade") }
        StatusChip { objectName: "chipGraded"; value: "reviewed"; text: Tr.tr("Graded") }
        StatusChip { objectName: "chipAll"; value: "all"; text: Tr.tr("All") }
        Item { Layout.fillWidth: true }
    }

    Item {
        anchors { left: parent.left; right: parent.right; top: chips.bottom; bottom: parent.bottom }

        StateView {
            id: states
            name: "submissions"
            anchors.fill: parent
            loading: root.controller.loading
            error: root.controller.error
            onRetry: root.controller.reload()
            empty: list.count === 0
            emptyIcon: "assignment_turned_in"
            emptyTitle: Tr.tr("Nothing here")
            emptyMessage: Tr.tr("Student submissions will appear as they come in.")
        }

        ListView {
            id: list
            objectName: "submissionsList"
            visible: states.showing === "content"
            anchors.fill: parent
            clip: true
            topMargin: 20
            bottomMargin: 20
            spacing: 10
            model: root.controller.items
            ScrollBar.vertical: ScrollBar {}

            delegate: BvCard {
                id: card
                required property int index
                required property string status
                required property string submissionText
                required property string submissionUrl
                required property string fileUrl
                required property var marksObtained
                required property var submittedAt
                required property var student
                required property var assignment
                readonly property string name: card.student && card.student.name ? card.student.name : ""
                readonly property bool reviewed: status === "reviewed"

                objectName: "submissionCard" + index
                x: Math.max(20, (ListView.view.width - width) / 2)
                width: Math.min(ListView.view.width - 40, 760)

                ColumnLayout {
                    width: parent.width
                    spacing: Units.s
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Units.s
                        BvAvatar {
                            size: 34
                            name: card.name !== "" ? card.name : "S"
                            url: card.student && card.student.avatar ? card.student.avatar : ""
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Label {
                                objectName: "submissionStudent"
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                text: card.name !== "" ? card.name : Tr.tr("Student")
                                font: Type.sized(13, Font.Bold)
                                elide: Text.ElideRight
                                horizontalAlignment: Text.AlignLeft
                            }
                            Label {
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                text: (card.assignment && card.assignment.title ? card.assignment.title : "") + " · "
                                    + (card.assignment && card.assignment.course ? card.assignment.course : "")
                                color: Theme.mutedColor
                                font: Type.sized(11)
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                horizontalAlignment: Text.AlignLeft
                            }
                        }
                        BvBadge {
                            objectName: "submissionStatus"
                            label: {
                                Tr.revision;
                                return root.controller.statusLabel(card.status);
                            }
                            color: card.reviewed ? Theme.successColor : Theme.warningColor
                        }
                    }
                    Label {
                        textFormat: Text.PlainText
                        visible: card.submissionText !== ""
                        Layout.fillWidth: true
                        text: card.submissionText
                        font: Type.sized(13)
                        lineHeight: 1.4
                        wrapMode: Text.Wrap
                        maximumLineCount: 6
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: Units.s
                        visible: card.fileUrl !== "" || card.submissionUrl !== ""
                        OutlineAction {
                            objectName: "submissionAttachment"
                            visible: card.fileUrl !== ""
                            label: Tr.tr("Open attachment")
                            iconName: "attach_file"
                            onClicked: root.controller.openAddress(card.fileUrl)
                        }
                        OutlineAction {
                            objectName: "submissionLink"
                            visible: card.submissionUrl !== ""
                            label: Tr.tr("Open link")
                            iconName: "link"
                            onClicked: root.controller.openAddress(card.submissionUrl)
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Units.s
                        Label {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: Tr.tr("Submitted @time", { time: Fmt.ago(card.submittedAt) })
                            color: Theme.mutedColor
                            font: Type.sized(11)
                            horizontalAlignment: Text.AlignLeft
                        }
                        Label {
                            objectName: "submissionMarks"
                            visible: card.reviewed
                            textFormat: Text.PlainText
                            text: Marks.whole(card.marksObtained) + "/"
                                + (card.assignment && card.assignment.max_marks !== undefined ? card.assignment.max_marks : "")
                            font: Type.sized(14, Font.ExtraBold)
                        }
                        SoftButton {
                            objectName: "submissionGrade"
                            visible: !card.reviewed
                            label: Tr.tr("Grade")
                            onClicked: root.controller.openGrading(card.index)
                        }
                    }
                }
            }
        }
    }
}
