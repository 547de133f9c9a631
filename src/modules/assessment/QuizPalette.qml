pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.assessment
import KavimPlus.Framework

// The palette of all questions in a bottom sheet: a square per question,
// amber when flagged for review (over answered), green when answered.
// Pressing one ends the sheet with that question's position.
ColumnLayout {
    id: root
    objectName: "quizPalette"

    required property QuizController controller
    signal done(var result)

    readonly property color green: Theme.successColor
    readonly property color amber: Theme.warningColor
    readonly property int square: 42

    spacing: Units.m
    // A sheet lies outside the root's mirroring.
    LayoutMirroring.enabled: Tr.rightToLeft
    LayoutMirroring.childrenInherit: true

    Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        text: Tr.tr("All questions")
        font: Type.section
        color: Theme.inkColor
        horizontalAlignment: Text.AlignLeft
    }

    Flow {
        Layout.fillWidth: true
        spacing: Units.l
        Repeater {
            model: [
                { label: "Answered", fill: root.green, outline: false },
                { label: "Marked for review", fill: root.amber, outline: false },
                { label: "Not answered", fill: "transparent", outline: true }
            ]
            delegate: Row {
                id: legend
                required property var modelData
                spacing: Units.tight
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 14
                    height: 14
                    radius: 4
                    color: legend.modelData.fill
                    border.width: legend.modelData.outline ? 1.2 : 0
                    border.color: Theme.mutedColor
                }
                Label {
                    textFormat: Text.PlainText
                    text: Tr.tr(legend.modelData.label)
                    font: Type.bodySmall
                    color: Theme.mutedColor
                }
            }
        }
    }

    Flickable {
        id: scroller
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(grid.implicitHeight, (root.Window.height > 0 ? root.Window.height : 800) / 2)
        contentWidth: width
        contentHeight: grid.implicitHeight
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Flow {
            id: grid
            width: scroller.width
            spacing: Units.s
            Repeater {
                model: root.controller.palette
                delegate: AbstractButton {
                    id: cell
                    required property int index
                    required property bool answered
                    required property bool flagged
                    readonly property bool current: index === root.controller.index
                    readonly property color fill: flagged ? root.amber : (answered ? root.green : "transparent")
                    readonly property bool filled: flagged || answered
                    objectName: "quizPaletteCell" + index
                    width: root.square
                    height: root.square
                    text: String(index + 1)
                    Accessible.name: text
                    focusPolicy: Qt.StrongFocus
                    onClicked: root.done(index)
                    background: Rectangle {
                        radius: Units.radiusS
                        color: cell.fill
                        border.width: cell.current ? 2.4 : 1.2
                        border.color: cell.current ? (Theme.isDark ? Theme.primary2 : Theme.primary) : (cell.filled ? cell.fill : Theme.borderColor)
                        FocusRing { control: cell; cornerRadius: Units.radiusS }
                    }
                    contentItem: Label {
                        textFormat: Text.PlainText
                        text: cell.text
                        font: Type.label
                        color: cell.filled ? Theme.onColor(cell.fill) : Theme.inkColor
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }
    }

    Item { Layout.preferredHeight: Units.s }
}
