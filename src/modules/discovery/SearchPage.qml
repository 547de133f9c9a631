pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.discovery
import KavimPlus.Framework

// "/search": the field across the app bar; below it the results of the
// field's text, or the recent searches while it has fewer than two letters.
Page {
    id: root
    objectName: "searchPage"

    required property SearchController controller

    readonly property bool typed: field.text.trim().length > 1
    readonly property bool anyResult: controller.courses.count > 0 || controller.instructors.count > 0
                                      || controller.categories.count > 0

    background: Rectangle { color: Theme.backgroundColor }

    header: BvAppBar {
        backName: "searchBack"
        titleContent: TextField {
            id: field
            objectName: "searchField"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            focus: true
            placeholderText: Tr.tr("Search courses, instructors…")
            placeholderTextColor: Theme.mutedColor
            Accessible.name: Tr.tr("Search courses, instructors…")
            color: Theme.inkColor
            font: Type.input
            topPadding: Units.m
            bottomPadding: Units.m
            leftPadding: Units.m + Units.iconM + Units.s
            rightPadding: Units.m + Units.iconM + Units.s
            inputMethodHints: Qt.ImhNoPredictiveText
            background: Rectangle {
                radius: Units.radiusM
                color: Theme.cardColor
                border.width: field.activeFocus ? 2 : 1
                border.color: field.activeFocus ? (Theme.isDark ? Theme.primary2 : Theme.primary) : Theme.borderColor
            }
            onTextEdited: root.controller.onChanged(text)
            onAccepted: root.controller.submit(text)
            // Once the screen is in its window.
            Component.onCompleted: Qt.callLater(() => field.forceActiveFocus()) // qmllint disable type

            Icon {
                anchors.left: parent.left
                anchors.leftMargin: Units.m
                anchors.verticalCenter: parent.verticalCenter
                name: "search"
                size: Units.iconM
                color: Theme.mutedColor
            }
            ToolButton {
                objectName: "searchClear"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: Units.controlHeight
                height: Units.controlHeight
                visible: field.text !== ""
                Accessible.name: Tr.tr("Clear")
                ToolTip.text: Tr.tr("Clear")
                ToolTip.visible: hovered
                contentItem: Icon {
                    name: "close"
                    size: Units.iconM
                    color: Theme.mutedColor
                }
                onClicked: {
                    field.clear();
                    root.controller.onChanged("");
                    field.forceActiveFocus();
                }
            }
        }
    }

    StateView {
        id: states
        name: "search"
        emptyName: "searchNothing"
        anchors.fill: parent
        loading: root.typed && root.controller.loading
        loadingCount: 4
        empty: root.typed && !root.anyResult
        emptyIcon: "search_off"
        emptyTitle: Tr.tr("Nothing found")
        emptyMessage: Tr.tr("Try another keyword.")
    }

    EmptyState {
        objectName: "searchFirstUse"
        visible: !root.typed && root.controller.recent.length === 0
        anchors.fill: parent
        icon: "search"
        title: Tr.tr("Find your next course")
        message: Tr.tr("Search by title, topic, instructor or category.")
    }

    Flickable {
        id: body
        objectName: "searchBody"
        visible: root.typed ? states.showing === "content" : root.controller.recent.length > 0
        anchors.fill: parent
        readonly property real side: Math.max(Units.xl, (width - 860) / 2)
        contentWidth: width
        contentHeight: content.height + 2 * Units.xl
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: content
            x: body.side
            y: Units.xl
            width: body.width - 2 * body.side
            spacing: 0

            // While the field is (nearly) empty.
            Column {
                objectName: "searchRecent"
                visible: !root.typed
                width: parent.width
                spacing: Units.m
                Label {
                    width: parent.width
                    textFormat: Text.PlainText
                    text: Tr.tr("Recent searches")
                    font: Type.titleSmall
                    horizontalAlignment: Text.AlignLeft
                }
                Flow {
                    width: parent.width
                    spacing: Units.s
                    Repeater {
                        model: root.controller.recent
                        delegate: SearchChip {
                            required property string modelData
                            objectName: "recentChip"
                            label: modelData
                            glyph: "history"
                            onClicked: root.controller.submit(modelData)
                        }
                    }
                }
            }

            // The results, group by group.
            Column {
                objectName: "searchCategories"
                visible: root.typed && root.controller.categories.count > 0
                width: parent.width
                spacing: Units.m
                bottomPadding: Units.l
                Label {
                    width: parent.width
                    textFormat: Text.PlainText
                    text: Tr.tr("Categories")
                    font: Type.titleSmall
                    horizontalAlignment: Text.AlignLeft
                }
                Flow {
                    width: parent.width
                    spacing: Units.s
                    Repeater {
                        model: root.controller.categories
                        delegate: SearchChip {
                            required property string name
                            required property int index
                            objectName: "categoryChip"
                            label: name
                            onClicked: root.controller.openCategory(index)
                        }
                    }
                }
            }

            Column {
                objectName: "searchInstructors"
                visible: root.typed && root.controller.instructors.count > 0
                width: parent.width
                spacing: Units.xs
                bottomPadding: Units.s
                Label {
                    width: parent.width
                    bottomPadding: Units.xs
                    textFormat: Text.PlainText
                    text: Tr.tr("Instructors")
                    font: Type.titleSmall
                    horizontalAlignment: Text.AlignLeft
                }
                Repeater {
                    model: root.controller.instructors
                    delegate: ItemDelegate {
                        id: person
                        required property string name
                        required property string avatar
                        required property int index
                        objectName: "instructorRow"
                        width: parent.width
                        leftPadding: Units.xs
                        rightPadding: Units.xs
                        Accessible.name: name
                        onClicked: root.controller.openInstructor(index)
                        contentItem: RowLayout {
                            spacing: Units.m
                            BvAvatar {
                                url: person.avatar
                                name: person.name
                                size: 40
                            }
                            Label {
                                Layout.fillWidth: true
                                textFormat: Text.PlainText
                                text: person.name
                                font: Type.label
                                elide: Text.ElideRight
                                horizontalAlignment: Text.AlignLeft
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

            Column {
                objectName: "searchCourses"
                visible: root.typed && root.controller.courses.count > 0
                width: parent.width
                spacing: Units.snug
                RowLayout {
                    width: parent.width
                    Label {
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: Tr.tr("Courses")
                        font: Type.titleSmall
                        horizontalAlignment: Text.AlignLeft
                    }
                    DialogButton {
                        objectName: "searchSeeAll"
                        flat: true
                        text: Tr.tr("See all results")
                        font: Type.label
                        tone: Theme.isDark ? Theme.primary2 : Theme.primary
                        onClicked: root.controller.submit(field.text)
                    }
                }
                Repeater {
                    model: root.controller.courses
                    delegate: CourseTile {
                        required property var modelData
                        objectName: "courseTile"
                        width: parent.width
                        course: modelData
                    }
                }
            }
        }
    }
}
