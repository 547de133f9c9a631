pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.Framework
import KavimPlus.modules.instructor

// One section of the curriculum: its number and title with its menu, a
// dense row per lesson with the lesson's menu, and "Add lesson". The menus
// offer only the moves the tree allows, and none while a change is on its way.
BvCard {
    id: root
    objectName: "sectionCard"

    required property CurriculumController controller
    // {id, title, number, canUp, canDown, lessons: [...]}, from the controller.
    required property var section
    property color dangerText: Theme.dangerColor

    implicitHeight: column.implicitHeight + 2 * Units.l

    ColumnLayout {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Units.l }
        spacing: Units.xs

        RowLayout {
            Layout.fillWidth: true
            spacing: Units.s
            Label {
                objectName: "sectionTitle"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.section.number + ". " + root.section.title
                font: Type.cardTitle
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            ToolButton {
                id: sectionMenuButton
                objectName: "sectionMenu-" + root.section.id
                Accessible.name: Tr.tr("Section options")
                contentItem: Icon { name: "more_vert"; size: Units.iconM }
                onClicked: sectionMenu.popupAt(sectionMenuButton, Tr.rightToLeft ? 0 : width, height)
                FocusRing { control: parent; cornerRadius: width / 2 }
                BvMenu {
                    id: sectionMenu
                    MenuItem {
                        objectName: "sectionRename"
                        text: Tr.tr("Rename")
                        onTriggered: root.controller.renameSection(root.section.id)
                    }
                    MenuItem {
                        objectName: "sectionUp"
                        visible: root.section.canUp
                        height: visible ? implicitHeight : 0
                        enabled: !root.controller.busy
                        text: Tr.tr("Move up")
                        onTriggered: root.controller.move(root.section.id, 0, -1)
                    }
                    MenuItem {
                        objectName: "sectionDown"
                        visible: root.section.canDown
                        height: visible ? implicitHeight : 0
                        enabled: !root.controller.busy
                        text: Tr.tr("Move down")
                        onTriggered: root.controller.move(root.section.id, 0, 1)
                    }
                    MenuItem {
                        objectName: "sectionDelete"
                        text: Tr.tr("Delete")
                        Material.foreground: root.dangerText
                        onTriggered: root.controller.deleteSection(root.section.id)
                    }
                }
            }
        }

        Repeater {
            model: root.section.lessons
            delegate: ItemDelegate {
                id: row
                required property var modelData
                objectName: "lessonRow-" + modelData.id
                Layout.fillWidth: true
                padding: Units.xs
                Accessible.name: modelData.title + ", " + modelData.meta
                onClicked: root.controller.editLesson(root.section.id, row.modelData.id)
                contentItem: RowLayout { // qmllint disable deferred-property-id
                    spacing: Units.m
                    IconTile {
                        icon: root.controller.kindIcon(row.modelData.kind)
                        size: 34
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        Label {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: row.modelData.title
                            font: Type.body
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            horizontalAlignment: Text.AlignLeft
                        }
                        Label {
                            objectName: "lessonMeta"
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: row.modelData.meta
                            font: Type.caption
                            color: Theme.mutedColor
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignLeft
                        }
                    }
                    ToolButton {
                        id: lessonMenuButton
                        objectName: "lessonMenu-" + row.modelData.id
                        Accessible.name: Tr.tr("Lesson options")
                        contentItem: Icon { name: "more_vert"; size: Units.iconM }
                        onClicked: lessonMenu.popupAt(lessonMenuButton, Tr.rightToLeft ? 0 : width, height)
                        FocusRing { control: parent; cornerRadius: width / 2 }
                        BvMenu {
                            id: lessonMenu
                            MenuItem {
                                objectName: "lessonEdit"
                                text: Tr.tr("Edit")
                                onTriggered: root.controller.editLesson(root.section.id, row.modelData.id)
                            }
                            MenuItem {
                                objectName: "lessonUp"
                                visible: row.modelData.canUp
                                height: visible ? implicitHeight : 0
                                enabled: !root.controller.busy
                                text: Tr.tr("Move up")
                                onTriggered: root.controller.move(root.section.id, row.modelData.id, -1)
                            }
                            MenuItem {
                                objectName: "lessonDown"
                                visible: row.modelData.canDown
                                height: visible ? implicitHeight : 0
                                enabled: !root.controller.busy
                                text: Tr.tr("Move down")
                                onTriggered: root.controller.move(root.section.id, row.modelData.id, 1)
                            }
                            MenuItem {
                                objectName: "lessonDelete"
                                text: Tr.tr("Delete")
                                Material.foreground: root.dangerText
                                onTriggered: root.controller.deleteLesson(row.modelData.id)
                            }
                        }
                    }
                }
                FocusRing { control: row; cornerRadius: Units.radiusM }
            }
        }

        ToolButton {
            objectName: "addLesson-" + root.section.id
            Layout.alignment: Qt.AlignLeft
            Accessible.name: Tr.tr("Add lesson")
            contentItem: Row {
                spacing: Units.xs
                Icon { anchors.verticalCenter: parent.verticalCenter; name: "add"; size: Units.iconS; color: Theme.accent }
                Label {
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: Tr.tr("Add lesson")
                    font: Type.labelSmall
                    color: Theme.accent
                }
            }
            onClicked: root.controller.editLesson(root.section.id, 0)
            FocusRing { control: parent; cornerRadius: Units.radiusM }
        }
    }
}
