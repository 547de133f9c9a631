pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import KavimPlus.core
import KavimPlus.modules.learning
import KavimPlus.Framework

// The player's tab bar: equal cells, the one whose value is the controller's
// tab in the brand colour over a 2-px line. A value the bar lacks selects
// nothing.
Row {
    id: root
    objectName: "playerTabs"

    required property PlayerController controller
    // Untranslated labels and the tab values they stand for.
    property var labels: []
    property var values: []

    height: 48

    Repeater {
        model: Math.min(root.labels.length, root.values.length)
        AbstractButton {
            id: cell
            required property int index
            // The two lists change together; for a moment one may be longer.
            readonly property int value: index < root.values.length ? root.values[index] : -1
            readonly property bool selected: root.controller.tab === value
            objectName: "playerTab" + value
            width: root.width / Math.max(1, root.labels.length)
            height: root.height
            text: index < root.labels.length ? Tr.tr(root.labels[index]) : ""
            checkable: false
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.PageTab
            Accessible.name: text
            Accessible.selected: selected
            onClicked: root.controller.tab = value
            background: Rectangle {
                color: cell.hovered ? Theme.withAlpha(Theme.inkColor, 0.04) : "transparent"
                Rectangle {
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                    height: cell.selected ? 2 : 1
                    color: cell.selected ? Theme.accent : Theme.borderColor
                }
                FocusRing { control: cell; cornerRadius: 0; outset: 0 }
            }
            contentItem: Label {
                objectName: "playerTabLabel"
                textFormat: Text.PlainText
                text: cell.text
                font: Type.label
                color: cell.selected ? Theme.accent : Theme.mutedColor
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
