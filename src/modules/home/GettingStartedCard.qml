pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.home
import KavimPlus.Framework

// The getting-started checklist on the home tab: a progress ring, the next
// step and one row per step; an open step leads to where it is done. Draws
// nothing while the controller holds no list.
Item {
    id: root
    objectName: "gettingStartedCard"

    required property GettingStartedController controller

    readonly property var list: controller.list
    readonly property bool shown: controller.hasList
    readonly property color green: Theme.successColor
    readonly property color brand: Theme.isDark ? Theme.primary2 : Theme.primary
    // A done step's label: struck through.
    readonly property font struckFont: Qt.font({ family: Type.labelSmall.family, pixelSize: Type.labelSmall.pixelSize,
                                                 weight: Type.labelSmall.weight, strikeout: true })

    visible: shown
    implicitHeight: shown ? card.implicitHeight + Units.cozy : 0
    implicitWidth: 360

    BvCard {
        id: card
        x: Units.xl
        y: Units.cozy
        width: root.width - 2 * Units.xl

        ColumnLayout {
            width: parent.width
            spacing: Units.tight

            RowLayout {
                Layout.fillWidth: true
                spacing: Units.m

                Item {
                    id: ring
                    objectName: "checklistRing"
                    readonly property int done: root.list ? root.list.done : 0
                    readonly property int total: root.list ? root.list.total : 0
                    readonly property real value: total > 0 ? Math.min(1, done / total) : 0
                    implicitWidth: 46
                    implicitHeight: 46
                    Accessible.role: Accessible.ProgressBar
                    Accessible.name: counter.text
                    Canvas {
                        id: canvas
                        anchors.fill: parent
                        readonly property real value: ring.value
                        readonly property color colour: root.brand
                        onValueChanged: requestPaint()
                        onColourChanged: requestPaint()
                        onPaint: {
                            const ctx = getContext("2d");
                            ctx.reset();
                            const r = width / 2 - 2.5;
                            ctx.lineWidth = 5;
                            ctx.strokeStyle = Theme.withAlpha(colour, 0.14);
                            ctx.beginPath();
                            ctx.arc(width / 2, height / 2, r, 0, 2 * Math.PI);
                            ctx.stroke();
                            if (value > 0) {
                                ctx.strokeStyle = colour;
                                ctx.lineCap = "round";
                                ctx.beginPath();
                                ctx.arc(width / 2, height / 2, r, -Math.PI / 2, -Math.PI / 2 + value * 2 * Math.PI);
                                ctx.stroke();
                            }
                        }
                    }
                    Label {
                        id: counter
                        objectName: "checklistCount"
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: ring.done + "/" + ring.total
                        font: Type.captionStrong
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Units.xxs
                    Label {
                        objectName: "checklistTitle"
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: root.list ? root.list.title : ""
                        font: Type.titleSmall
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        objectName: "checklistNext"
                        visible: root.list !== null && root.list !== undefined && root.list.next !== null
                                 && root.list.next !== undefined
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: visible ? Tr.tr("Next: @step", { step: root.list.next.label }) : ""
                        font: Type.caption
                        color: Theme.mutedColor
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }
                }

                ToolButton {
                    objectName: "checklistHide"
                    Layout.alignment: Qt.AlignTop
                    Accessible.name: Tr.tr("Hide this list")
                    ToolTip.text: Tr.tr("Hide this list")
                    ToolTip.visible: hovered
                    contentItem: Icon {
                        name: "close"
                        size: Units.iconM
                        color: Theme.mutedColor
                    }
                    onClicked: root.controller.hide()
                    FocusRing { control: parent; cornerRadius: width / 2 }
                }
            }

            Repeater {
                model: root.controller.items
                delegate: ItemDelegate {
                    id: row
                    required property int index
                    required property string key
                    required property string label
                    required property string hint
                    required property bool done
                    readonly property bool isNext: !done && key === root.controller.nextKey
                    objectName: "checklistItem-" + key
                    Layout.fillWidth: true
                    topPadding: 7
                    bottomPadding: 7
                    leftPadding: 0
                    rightPadding: Units.s
                    enabled: !done
                    Accessible.name: label
                    onClicked: root.controller.openItem(index)
                    background: Item {}
                    contentItem: RowLayout {
                        spacing: Units.m
                        IconTile {
                            Layout.alignment: Qt.AlignTop
                            size: 34
                            icon: row.done ? "check" : root.controller.iconFor(row.key)
                            color: row.done ? root.green : Theme.primary
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Units.xxs
                            Label {
                                objectName: "checklistLabel"
                                Layout.fillWidth: true
                                textFormat: Text.PlainText
                                text: row.label
                                font: row.done ? root.struckFont : Type.labelSmall
                                color: row.done ? Theme.mutedColor : Theme.inkColor
                                wrapMode: Text.Wrap
                                horizontalAlignment: Text.AlignLeft
                            }
                            Label {
                                objectName: "checklistHint"
                                visible: row.isNext && row.hint !== ""
                                Layout.fillWidth: true
                                textFormat: Text.PlainText
                                text: row.hint
                                font: Type.caption
                                lineHeight: 1.3
                                color: Theme.mutedColor
                                wrapMode: Text.Wrap
                                horizontalAlignment: Text.AlignLeft
                            }
                        }
                        Icon {
                            objectName: "checklistChevron"
                            visible: !row.done
                            name: Tr.rightToLeft ? "chevron_left" : "chevron_right"
                            size: Units.iconM
                            color: row.isNext ? root.brand : Theme.mutedColor
                        }
                    }
                }
            }
        }
    }
}
