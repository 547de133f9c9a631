pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.learning
import KavimPlus.Framework

// The people who teach the course (CourseInstructor rows, the lead first),
// one tappable row each; a tap opens that instructor's page in every mode.
ColumnLayout {
    id: root

    required property CourseController controller

    spacing: 0

    Repeater {
        model: root.controller.instructors
        ItemDelegate {
            id: member
            objectName: "teamMember" + index
            required property int index
            required property var modelData
            required property string name
            required property var avatar
            required property var headline
            required property bool isPrimary
            Layout.fillWidth: true
            leftPadding: Units.xl
            rightPadding: Units.xl
            topPadding: Units.tight
            bottomPadding: Units.tight
            Accessible.name: name
            focusPolicy: Qt.StrongFocus
            onClicked: root.controller.openInstructor(modelData.id)
            background: Rectangle {
                color: member.hovered ? Theme.withAlpha(Theme.primary, 0.05) : "transparent"
                FocusRing { control: member; outset: 0; cornerRadius: 0 }
            }
            contentItem: RowLayout {
                spacing: Units.m
                BvAvatar {
                    url: member.avatar ? member.avatar : ""
                    name: member.name !== "" ? member.name : "I"
                    size: 40
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Units.xxs
                    Label {
                        objectName: "teamMemberName"
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: member.name
                        font: Type.label
                        color: Theme.inkColor
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        objectName: "teamMemberRole"
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: member.headline ? member.headline
                                              : (member.isPrimary ? Tr.tr("Instructor") : Tr.tr("Co-instructor"))
                        font: Type.caption
                        color: Theme.mutedColor
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        horizontalAlignment: Text.AlignLeft
                    }
                }
                BvBadge {
                    objectName: "teamMemberLead"
                    visible: member.isPrimary
                    label: Tr.tr("Lead")
                }
                Icon {
                    name: Tr.rightToLeft ? "chevron_left" : "chevron_right"
                    size: Units.iconM
                    color: Theme.mutedColor
                }
            }
        }
    }
}
