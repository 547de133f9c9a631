pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.discovery
import KavimPlus.Framework

// "/paths": the academy's learning paths as cards (the first page only).
Page {
    id: root
    objectName: "pathsPage"

    required property PathsController controller

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: Tr.tr("Learning Paths") }

    StateView {
        id: states
        name: "paths"
        anchors.fill: parent
        loading: root.controller.loading
        loadingItemHeight: 200
        error: root.controller.error
        onRetry: root.controller.reload()
        empty: list.count === 0
        emptyIcon: "route"
        emptyTitle: Tr.tr("No learning paths yet")
    }

    ListView {
        id: list
        objectName: "pathsList"
        visible: states.showing === "content"
        anchors.fill: parent
        topMargin: Units.xl
        bottomMargin: Units.xl
        spacing: Units.cozy
        clip: true
        model: root.controller.paths
        ScrollBar.vertical: ScrollBar {}

        delegate: BvCard {
            id: card
            required property int index
            required property string title
            required property var description
            required property var thumbnail
            required property int coursesCount
            required property var courses

            readonly property string preview: Widgets.htmlPreview(description, 120)
            // The first courses' pictures, at most four.
            readonly property int faces: Math.min(4, courses ? courses.length : 0)

            objectName: "pathCard" + index
            x: Math.max(Units.xl, (ListView.view.width - width) / 2)
            width: Math.min(ListView.view.width - 2 * Units.xl, 760)
            padding: 0
            tappable: true
            accessibleName: title
            onTapped: root.controller.openPath(index)

            FocusRing {
                parent: card
                control: card
                cornerRadius: Units.radiusL
            }

            ColumnLayout {
                width: parent.width
                spacing: 0
                // Rounded at the top only: the lower corners are cut off.
                Item {
                    Layout.fillWidth: true
                    Layout.preferredHeight: width * 7 / 16
                    clip: true
                    NetImage {
                        objectName: "pathCardImage"
                        width: parent.width
                        height: parent.height + Units.radiusL
                        radius: Units.radiusL
                        url: card.thumbnail ? card.thumbnail : ""
                        title: card.title
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.margins: Units.cozy
                    spacing: Units.s
                    Label {
                        objectName: "pathCardTitle"
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: card.title
                        font: Type.titleMedium
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        objectName: "pathCardPreview"
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        visible: card.preview !== ""
                        text: card.preview
                        color: Theme.mutedColor
                        font: Type.sized(13)
                        lineHeight: 1.4
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.topMargin: Units.xs
                        spacing: Units.m
                        Row {
                            objectName: "pathCardFaces"
                            visible: card.faces > 0
                            // 28 across, each 18 further than the one before.
                            spacing: -10
                            Repeater {
                                model: card.faces
                                delegate: Rectangle {
                                    id: face
                                    required property int index
                                    readonly property var course: card.courses[index]
                                    objectName: "pathCardFace"
                                    width: 28
                                    height: 28
                                    radius: 14
                                    color: Theme.isDark ? "#131C31" : "white"
                                    NetImage {
                                        anchors.fill: parent
                                        anchors.margins: 2
                                        radius: width / 2
                                        url: face.course.thumbnail ? face.course.thumbnail : ""
                                        title: face.course.title
                                        Accessible.ignored: true
                                    }
                                }
                            }
                        }
                        BvBadge {
                            objectName: "pathCardCount"
                            label: Tr.trPlural(card.coursesCount, "@n course", "@n courses",
                                               { n: Fmt.number(card.coursesCount) })
                        }
                        Item { Layout.fillWidth: true }
                        Icon {
                            name: Tr.rightToLeft ? "arrow_back" : "arrow_forward"
                            size: Units.iconM
                            color: Widgets.readable(Theme.primary, Theme.isDark)
                        }
                    }
                }
            }
        }
    }
}
