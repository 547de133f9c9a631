import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.profile
import KavimPlus.Framework

// The switches: WhatsApp as a whole where the academy offers it, then one
// per e-mail kind. A switch shows what it is given; flipping it only asks.
ColumnLayout {
    id: root

    property bool whatsappAvailable: false
    property bool whatsapp: true
    // The controller's list of NotificationPreference records.
    property RecordListModel preferences: null
    signal whatsappToggled(bool value)
    signal toggled(string key, bool value)

    spacing: Units.snug

    component SwitchRow: ItemDelegate {
        id: row
        property string title
        property string subtitle: ""
        property string iconName: ""
        property bool on: false
        signal flipped(bool value)
        Layout.fillWidth: true
        text: title
        Accessible.role: Accessible.CheckBox
        Accessible.name: title
        Accessible.checked: on
        leftPadding: Units.cozy
        rightPadding: Units.s
        topPadding: Units.snug
        bottomPadding: Units.snug
        onClicked: flipped(!on)
        background: Rectangle {
            radius: Units.radiusM
            color: row.hovered ? Theme.withAlpha(Theme.inkColor, 0.04) : "transparent"
        }
        contentItem: RowLayout { // qmllint disable deferred-property-id
            spacing: Units.m
            Icon {
                visible: row.iconName !== ""
                Layout.preferredWidth: 22
                Layout.preferredHeight: 22
                name: row.iconName
                size: Units.iconTool
                color: Theme.isDark ? Theme.primary2 : Theme.primary
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Units.xxs
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: row.title
                    font: Type.label
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    visible: row.subtitle !== ""
                    text: row.subtitle
                    color: Theme.mutedColor
                    font: Type.caption
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
            }
            Switch {
                id: toggle
                objectName: row.objectName + "-switch"
                checkable: false
                checked: row.on
                Accessible.name: row.title
                onClicked: row.flipped(!row.on)
                indicator: Rectangle {
                    x: toggle.leftPadding + (toggle.availableWidth - width) / 2
                    y: toggle.topPadding + (toggle.availableHeight - height) / 2
                    implicitWidth: 44
                    implicitHeight: 24
                    radius: Units.radiusM
                    color: toggle.checked ? (Theme.isDark ? Theme.primary2 : Theme.primary) : Theme.borderColor
                    Rectangle {
                        x: toggle.checked !== toggle.mirrored ? parent.width - width - 3 : 3
                        y: 3
                        width: 18
                        height: 18
                        radius: 9
                        color: "white"
                        Behavior on x { NumberAnimation { duration: 120 } }
                    }
                }
            }
        }
    }

    component Heading: Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        Layout.topMargin: Units.s
        Layout.leftMargin: Units.xs
        Layout.rightMargin: Units.xs
        font: Type.label
        horizontalAlignment: Text.AlignLeft
    }

    Heading {
        visible: root.whatsappAvailable
        text: Tr.tr("WhatsApp")
    }
    BvCard {
        visible: root.whatsappAvailable
        Layout.fillWidth: true
        padding: Units.tight
        SwitchRow {
            objectName: "pref-whatsapp"
            width: parent.width
            title: Tr.tr("WhatsApp notifications")
            subtitle: Tr.tr("Order, class and course updates on WhatsApp")
            iconName: "chat"
            on: root.whatsapp
            onFlipped: (value) => root.whatsappToggled(value)
        }
    }

    Heading { text: Tr.tr("Email") }
    BvCard {
        Layout.fillWidth: true
        padding: Units.tight
        ColumnLayout {
            width: parent.width
            spacing: 0
            Label {
                objectName: "prefsEmpty"
                textFormat: Text.PlainText
                visible: !root.preferences || root.preferences.count === 0
                Layout.fillWidth: true
                Layout.margins: Units.snug
                text: Tr.tr("There are no email preferences to change right now.")
                color: Theme.mutedColor
                font: Type.body
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            Repeater {
                model: root.preferences
                delegate: SwitchRow {
                    required property var modelData
                    objectName: "pref-" + modelData.key
                    title: modelData.label
                    subtitle: modelData.description !== undefined && modelData.description !== null ? modelData.description : ""
                    on: modelData.enabled
                    onFlipped: (value) => root.toggled(modelData.key, value)
                }
            }
        }
    }
}
