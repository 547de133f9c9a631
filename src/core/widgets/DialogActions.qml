import QtQuick
import QtQuick.Layouts
import KavimPlus.core

// A dialog's row of buttons, at its end in the reading direction: the
// cancel first, the confirmation last (the right in English, the left in
// Arabic). A dialog's footer lies outside the root's mirroring, so the row
// mirrors itself.
Item {
    id: root

    default property alias actions: row.data
    property bool rightToLeft: false

    implicitHeight: row.implicitHeight + Units.m
    LayoutMirroring.enabled: rightToLeft
    LayoutMirroring.childrenInherit: true

    // A dialog lies outside the window root that turns Enter into a press:
    // a focused button of the row takes it here, as Space.
    function pressFocused(event: KeyEvent) {
        event.accepted = Widgets.pressAsSpace(root.Window.activeFocusItem);
    }
    Keys.onReturnPressed: event => root.pressFocused(event)
    Keys.onEnterPressed: event => root.pressFocused(event)

    RowLayout {
        id: row
        objectName: "dialogActions"
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: Units.l; rightMargin: Units.l }
        spacing: Units.s
        Item { Layout.fillWidth: true }
    }
}
