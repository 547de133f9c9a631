import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core

// The primary button: brand gradient, white label. Inert and flat (45 % of
// the brand colour) when disabled or loading; while loading it shows only a
// spinner. With `expand` it takes the full width of its layout.
Item {
    id: root

    property string label
    property string icon: ""
    property bool loading: false
    property bool expand: false
    readonly property bool active: enabled && !loading
    signal clicked()

    implicitHeight: Units.buttonHeight
    implicitWidth: content.implicitWidth + 40
    Layout.fillWidth: expand

    // Shadow of the brand colour at 0.28, 0 by 8, blur 20, in faint layers.
    Item {
        anchors.fill: parent
        visible: root.active
        Rectangle {
            anchors { fill: parent; leftMargin: -6; rightMargin: -6; topMargin: 4; bottomMargin: -12 }
            radius: 18
            color: Theme.withAlpha(Theme.primary, 0.05)
        }
        Rectangle {
            anchors { fill: parent; leftMargin: -3; rightMargin: -3; topMargin: 5; bottomMargin: -9 }
            radius: 15
            color: Theme.withAlpha(Theme.primary, 0.08)
        }
        Rectangle {
            anchors { fill: parent; leftMargin: 0; rightMargin: 0; topMargin: 6; bottomMargin: -6 }
            radius: Units.radiusM
            color: Theme.withAlpha(Theme.primary, 0.12)
        }
    }
    BrandGradientBox {
        anchors.fill: parent
        radius: Units.radiusM
        visible: root.active
    }
    Rectangle {
        anchors.fill: parent
        radius: Units.radiusM
        visible: !root.active
        color: Theme.withAlpha(Theme.primary, 0.45)
    }

    AbstractButton {
        id: button
        objectName: "gradientButtonControl"
        anchors.fill: parent
        enabled: root.active
        text: root.label
        focusPolicy: Qt.StrongFocus
        Accessible.name: root.label
        onClicked: root.clicked()
        background: Rectangle {
            radius: Units.radiusM
            color: "white"
            opacity: button.pressed ? 0.16 : (button.hovered ? 0.07 : 0)
        }
        contentItem: Item {}
    }
    FocusRing { control: button; cornerRadius: Units.radiusM }

    Row {
        id: content
        anchors.centerIn: parent
        spacing: Units.s
        visible: !root.loading
        Icon {
            visible: root.icon !== ""
            name: root.icon
            size: 19
            color: "white"
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            textFormat: Text.PlainText
            text: root.label
            color: "white"
            font: Type.button
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    BusyIndicator {
        objectName: "gradientButtonSpinner"
        anchors.centerIn: parent
        width: 18
        height: 18
        padding: 0
        visible: root.loading
        running: root.loading
        Material.accent: "white"
    }
}
