import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.commerce
import KavimPlus.Framework

// One payment method to choose. A wallet that cannot cover the total is
// drawn at half strength and cannot be chosen.
AbstractButton {
    id: root

    // A Gateway record and the Money to be paid.
    property var gateway: null
    property var total: null
    property bool selected: false
    property bool compact: false
    signal tapped()

    readonly property bool covers: GatewayTiles.covers(gateway, total)
    readonly property bool active: selected && covers
    readonly property string subtitle: {
        Tr.revision;
        return GatewayTiles.subtitle(gateway, total);
    }
    readonly property bool showSubtitle: !compact || (gateway !== null && gateway.isWallet)
    readonly property color accentColor: Theme.readable(Theme.primary)

    enabled: covers
    opacity: covers ? 1 : 0.5
    focusPolicy: Qt.StrongFocus
    implicitHeight: row.implicitHeight + 2 * Units.cozy
    text: gateway ? gateway.label : ""
    Accessible.role: Accessible.RadioButton
    Accessible.name: showSubtitle ? text + ", " + subtitle : text
    Accessible.checked: active
    onClicked: if (covers) root.tapped()

    background: Rectangle {
        radius: Units.radiusM
        color: root.active ? Theme.softPrimary : Theme.cardColor
        border.color: root.active ? root.accentColor : Theme.borderColor
        border.width: root.active ? 1.6 : 1
        FocusRing { control: root; cornerRadius: Units.radiusM }
    }
    contentItem: Item {}

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: Units.cozy
        anchors.rightMargin: Units.cozy
        spacing: Units.m
        IconTile {
            visible: !root.compact
            icon: GatewayTiles.icon(root.gateway ? root.gateway.code : "")
            size: 40
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Units.xxs
            Label {
                objectName: "gatewayLabel"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.text
                font: Type.label
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            Label {
                objectName: "gatewaySubtitle"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                visible: root.showSubtitle
                text: root.subtitle
                color: root.covers ? Theme.mutedColor : Theme.dangerColor
                font: Type.caption
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
        }
        Rectangle {
            objectName: "gatewayRadio"
            readonly property bool filled: root.active
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
            radius: 10
            color: "transparent"
            border.width: 2
            border.color: root.active ? root.accentColor : Theme.mutedColor
            Rectangle {
                visible: root.active
                anchors.centerIn: parent
                width: 10
                height: 10
                radius: 5
                color: root.accentColor
            }
        }
    }
}
