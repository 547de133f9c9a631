import QtQuick
import QtQuick.Controls
import KavimPlus.core

// The brand's card: a 16-cornered box with a hairline outline (and a soft
// shadow in the light theme) around one child. Tappable only when asked;
// a tappable card needs an accessibleName.
Pane {
    id: root

    property color color: Theme.cardColor
    property bool tappable: false
    property string accessibleName: ""
    signal tapped()

    padding: Units.l
    activeFocusOnTab: tappable
    Accessible.role: tappable ? Accessible.Button : Accessible.Pane
    Accessible.name: accessibleName
    Accessible.onPressAction: if (root.tappable) root.tapped()
    // Keys that reach the card from a focused control inside it are that
    // control's: only a tappable card that has the focus itself takes them.
    function pressKey(event: KeyEvent) {
        event.accepted = root.tappable && root.Window.activeFocusItem === root;
        if (event.accepted)
            root.tapped();
    }
    Keys.onSpacePressed: event => root.pressKey(event)
    Keys.onReturnPressed: event => root.pressKey(event)
    Keys.onEnterPressed: event => root.pressKey(event)

    background: Rectangle {
        // The hover, focus and press wash, laid over the card's colours.
        readonly property color wash: Theme.withAlpha(Theme.inkColor, tap.pressed ? 0.08
                                                      : (hover.hovered || root.activeFocus ? 0.03 : 0))
        radius: Units.radiusL
        color: Qt.tint(root.color, wash)
        border { color: Qt.tint(Theme.borderColor, wash); width: 1 }

        // Shadow 0x0A0F172A, 0 by 2, blur 6: two faint layers stand in for
        // the blur. Only their rims outside the card show, so only rims are
        // drawn (no fill under the card): the outer layer's 1-pixel rim, and
        // inside it the two layers over each other.
        Rectangle {
            z: -1
            visible: !Theme.isDark
            anchors { fill: parent; topMargin: 1; bottomMargin: -3; leftMargin: -1; rightMargin: -1 }
            radius: 18
            color: "transparent"
            border { color: Theme.withAlpha(Theme.inkColor, 0.027); width: 1 }
        }
        Rectangle {
            z: -1
            visible: !Theme.isDark
            anchors { fill: parent; topMargin: 2; bottomMargin: -2 }
            radius: 17
            color: "transparent"
            // 3 wide so the rim reaches under the card's own corners.
            border { color: Theme.withAlpha(Theme.inkColor, 1 - (1 - 0.027) * (1 - 0.04)); width: 3 }
        }
    }

    TapHandler {
        id: tap
        enabled: root.tappable
        onTapped: root.tapped()
    }
    HoverHandler {
        id: hover
        enabled: root.tappable
        cursorShape: Qt.PointingHandCursor
    }
}
