pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.learning
import KavimPlus.Framework

// "/notes": the learner's notes under their course's title. A card opens its
// lesson in the player (only with a course); "Edit" opens the text sheet; a
// swipe from its end towards its start, the Delete key or its menu deletes it.
Page {
    id: root
    objectName: "notesPage"

    required property NotesController controller

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: Tr.tr("My Notes") }

    function edit(id, text) {
        Widgets.editTextSheet(text, Tr.tr("Edit note"), (changed) => {
            if (changed !== null && changed !== undefined)
                root.controller.save(id, changed)
        })
    }

    StateView {
        id: states
        name: "notes"
        anchors.fill: parent
        loading: root.controller.loading
        loadingItemHeight: 90
        error: root.controller.error
        onRetry: root.controller.reload()
        empty: list.count === 0
        emptyIcon: "sticky_note_2"
        emptyTitle: Tr.tr("No notes yet")
        emptyMessage: Tr.tr("Take notes while watching a lesson — they show up here.")
    }

    ListView {
        id: list
        objectName: "notesList"
        visible: states.showing === "content"
        anchors.fill: parent
        topMargin: Units.l
        bottomMargin: Units.xxl
        spacing: Units.s
        model: root.controller.notes
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {}

        delegate: Item {
            id: entry
            required property int index
            required property var noteId
            required property string noteText
            required property var createdAt
            required property string lessonTitle
            required property bool opens
            required property string group
            required property bool firstInGroup

            width: ListView.view.width
            implicitHeight: column.implicitHeight

            Column {
                id: column
                x: Math.max(Units.l, (parent.width - width) / 2)
                width: Math.min(parent.width - 2 * Units.l, 760)
                spacing: Units.xs

                Label {
                    objectName: "notesGroup"
                    visible: entry.firstInGroup
                    textFormat: Text.PlainText
                    width: parent.width
                    topPadding: entry.index === 0 ? 0 : Units.m
                    bottomPadding: Units.xxs
                    text: entry.group
                    font: Type.titleSmall
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }

                SwipeDelegate {
                    id: row
                    readonly property var noteId: entry.noteId
                    readonly property string noteText: entry.noteText
                    readonly property var createdAt: entry.createdAt
                    readonly property string lessonTitle: entry.lessonTitle
                    readonly property bool opens: entry.opens

                    objectName: "noteRow" + entry.index
                    width: parent.width
                    padding: Units.cozy
                    activeFocusOnTab: true
                    Accessible.name: noteText
                    Accessible.description: lessonTitle

                    onClicked: if (opens) root.controller.open(noteId)
                    // Only from the end towards the start: the panel lies at the end.
                    swipe.right: LayoutMirroring.enabled ? null : deletePanel
                    swipe.left: LayoutMirroring.enabled ? deletePanel : null
                    swipe.onCompleted: root.controller.deleteNote(noteId)

                    function isMenuKey(event) {
                        return event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))
                    }
                    Keys.onDeletePressed: root.controller.deleteNote(noteId)
                    Keys.onShortcutOverride: (event) => { event.accepted = isMenuKey(event) }
                    Keys.onPressed: (event) => {
                        if (isMenuKey(event)) {
                            menu.popupAt(row, row.width / 2, row.height / 2)
                            event.accepted = true
                        }
                    }

                    Component {
                        id: deletePanel
                        Rectangle {
                            id: panel
                            objectName: "noteDeletePanel"
                            width: row.width
                            height: row.height
                            radius: Units.radiusL
                            color: Theme.dangerColor
                            Icon {
                                name: "delete"
                                size: Units.iconL
                                color: "white"
                                anchors { verticalCenter: parent.verticalCenter; right: parent.right; rightMargin: Units.xl }
                            }
                            // Goes with the row (see Widgets.adoptSwipeItem).
                            Component.onCompleted: Widgets.adoptSwipeItem(panel)
                        }
                    }

                    background: Rectangle {
                        radius: Units.radiusL
                        color: Theme.cardColor
                        border { width: 1; color: Theme.borderColor }
                        Rectangle {
                            anchors.fill: parent
                            radius: parent.radius
                            color: Theme.inkColor
                            opacity: row.opens && row.pressed ? 0.06 : (row.opens && row.hovered ? 0.03 : 0)
                        }
                        FocusRing { control: row; cornerRadius: Units.radiusL }
                    }

                    contentItem: ColumnLayout {
                        spacing: Units.s
                        Label {
                            objectName: "noteText"
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: row.noteText
                            font: Type.body
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Units.xs
                            Icon { name: "play_circle"; size: Units.iconS; color: Theme.mutedColor }
                            Label {
                                objectName: "noteLesson"
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                text: row.lessonTitle
                                font: Type.caption
                                color: Theme.mutedColor
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                horizontalAlignment: Text.AlignLeft
                            }
                            Label {
                                objectName: "noteAge"
                                textFormat: Text.PlainText
                                visible: text !== ""
                                text: row.createdAt ? Fmt.ago(row.createdAt) : ""
                                font: Type.caption
                                color: Theme.mutedColor
                            }
                            ToolButton {
                                objectName: "noteEdit"
                                text: Tr.tr("Edit")
                                icon.name: "edit"
                                font: Type.labelSmall
                                Material.foreground: Theme.accent
                                contentItem: Row {
                                    spacing: Units.xs
                                    Icon { anchors.verticalCenter: parent.verticalCenter; name: "edit"; size: Units.iconS; color: Theme.accent }
                                    Label {
                                        textFormat: Text.PlainText
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: Tr.tr("Edit")
                                        font: Type.labelSmall
                                        color: Theme.accent
                                    }
                                }
                                onClicked: root.edit(row.noteId, row.noteText)
                                FocusRing { control: parent; cornerRadius: Units.radiusM }
                            }
                        }
                    }

                    MouseArea {
                        anchors.fill: parent
                        acceptedButtons: Qt.RightButton
                        onClicked: (mouse) => menu.popupAt(row, mouse.x, mouse.y)
                    }
                    BvMenu {
                        id: menu
                        objectName: "noteMenu"
                        MenuItem {
                            objectName: "noteMenuEdit"
                            text: Tr.tr("Edit")
                            onTriggered: root.edit(row.noteId, row.noteText)
                        }
                        MenuItem {
                            objectName: "noteMenuDelete"
                            text: Tr.tr("Delete")
                            onTriggered: root.controller.deleteNote(row.noteId)
                        }
                        MenuItem {
                            objectName: "noteMenuRefresh"
                            text: Tr.tr("Refresh")
                            onTriggered: refresh.refresh()
                        }
                    }
                }
            }
        }
    }

    PullToRefresh {
        id: refresh
        objectName: "notesRefresh"
        menuOnRightClick: false
        target: list
        action: () => root.controller.reload()
    }
}
