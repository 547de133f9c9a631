pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.learning
import KavimPlus.Framework

// "/downloads": the lessons saved on this device, with the room they take.
// A card opens the player at its lesson; its bin deletes the copy at once;
// "Remove all" asks first.
Page {
    id: root
    objectName: "downloadsPage"

    required property DownloadsController controller

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar {
        title: Tr.tr("Downloads")
        ToolButton {
            objectName: "downloadsRemoveAll"
            visible: root.controller.count > 0
            Accessible.name: Tr.tr("Remove all")
            ToolTip.text: Accessible.name
            ToolTip.visible: hovered
            contentItem: Icon { name: "delete_sweep"; size: Units.iconTool }
            onClicked: root.controller.confirmClear()
        }
    }

    StateView {
        id: states
        name: "downloads"
        anchors.fill: parent
        empty: root.controller.count === 0
        emptyIcon: "download_for_offline"
        emptyTitle: Tr.tr("Nothing downloaded yet")
        emptyMessage: Tr.tr("Open a lesson and tap the download icon to keep it on your device. Downloaded lessons play with no connection.")
    }

    ColumnLayout {
        visible: states.showing === "content"
        anchors.fill: parent
        spacing: 0

        RowLayout {
            objectName: "downloadsSummary"
            Layout.fillWidth: true
            Layout.maximumWidth: 760
            Layout.alignment: Qt.AlignHCenter
            Layout.margins: Units.l
            spacing: Units.s
            Icon { name: "storage"; size: Units.iconM; color: Theme.mutedColor }
            Label {
                objectName: "downloadsSummaryText"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: root.controller.summary
                color: Theme.mutedColor
                font: Type.label
                horizontalAlignment: Text.AlignLeft
            }
        }

        ListView {
            id: list
            objectName: "downloadsList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            bottomMargin: Units.xxl
            spacing: 10
            model: root.controller.lessons
            ScrollBar.vertical: ScrollBar {}

            delegate: ItemDelegate {
                id: card
                required property int index
                required property var record
                required property string title
                required property string kind

                objectName: "downloadRow" + index
                x: Math.max(Units.l, (ListView.view.width - width) / 2)
                width: Math.min(ListView.view.width - 2 * Units.l, 760)
                padding: Units.cozy
                text: title
                activeFocusOnTab: true
                Accessible.name: title
                Accessible.description: root.controller.detailOf(record)
                onClicked: root.controller.openLesson(index)

                background: Rectangle {
                    radius: Units.radiusL
                    color: Theme.cardColor
                    border { width: 1; color: Theme.borderColor }
                    Rectangle {
                        anchors.fill: parent
                        radius: parent.radius
                        color: Theme.inkColor
                        opacity: card.pressed ? 0.06 : (card.hovered ? 0.03 : 0)
                    }
                    FocusRing { control: card; cornerRadius: Units.radiusL }
                }

                contentItem: RowLayout {
                    spacing: Units.m
                    Rectangle {
                        objectName: "downloadBadge"
                        implicitWidth: 44
                        implicitHeight: 44
                        radius: 22
                        color: Theme.softPrimary
                        Icon {
                            objectName: "downloadKindIcon"
                            anchors.centerIn: parent
                            name: root.controller.iconFor(card.kind)
                            size: Units.iconM
                            color: Theme.accent
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Units.xs
                        Label {
                            objectName: "downloadTitle"
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: card.title
                            font: Type.sized(Type.body.pixelSize, 700)
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignLeft
                        }
                        Label {
                            objectName: "downloadDetail"
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: root.controller.detailOf(card.record)
                            color: Theme.mutedColor
                            font: Type.small
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            horizontalAlignment: Text.AlignLeft
                        }
                    }
                    ToolButton {
                        objectName: "downloadDelete" + card.index
                        Accessible.name: Tr.tr("Delete")
                        ToolTip.text: Accessible.name
                        ToolTip.visible: hovered
                        contentItem: Icon { name: "delete"; size: Units.iconTool; color: Theme.mutedColor }
                        onClicked: root.controller.removeLesson(card.index)
                    }
                }
            }
        }
    }
}
