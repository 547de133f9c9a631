import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus
import KavimPlus.Framework

// The switches: WhatsApp as a whole where the academy offers it, then one
// per e-mail kind. A switch shows what it is given; flipping it only asks.
ColumnLayout {
    id: root

    property bool whatsappAvailable: false
    property bool whatsapp: true
    property var preferences: []
    signal whatsappToggled(bool value)
    signal toggled(string key, bool value)

    spacing: 10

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
        leftPadding: 14
        rightPadding: 8
        topPadding: 10
        bottomPadding: 10
        onClicked: flipped(!on)
        background: Rectangle {
            radius: 12
            color: row.hovered ? BvColors.withAlpha(BvContext.inkColor, 0.04) : "transparent"
        }
        contentItem: RowLayout { // qmllint disable deferred-property-id
            spacing: 12
            Icon {
                visible: row.iconName !== ""
                Layout.preferredWidth: 22
                Layout.preferredHeight: 22
                name: row.iconName
                size: 22
                color: BvContext.isDark ? BvColors.primary2 : BvColors.primary
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    Layout.fillWidth: true
                    text: row.title
                    font: AppTheme.font(14, 700)
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
                Label {
                    Layout.fillWidth: true
                    visible: row.subtitle !== ""
                    text: row.subtitle
                    color: BvContext.mutedColor
                    font: AppTheme.font(12)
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
                    radius: 12
                    color: toggle.checked ? (BvContext.isDark ? BvColors.primary2 : BvColors.primary) : BvContext.borderColor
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
        Layout.fillWidth: true
        Layout.topMargin: 8
        Layout.leftMargin: 4
        Layout.rightMargin: 4
        font: AppTheme.font(14, 700)
        horizontalAlignment: Text.AlignLeft
    }

    Heading {
        visible: root.whatsappAvailable
        text: Tr.tr("WhatsApp")
    }
    BvCard {
        visible: root.whatsappAvailable
        Layout.fillWidth: true
        padding: 6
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
        padding: 6
        ColumnLayout {
            width: parent.width
            spacing: 0
            Label {
                objectName: "prefsEmpty"
                visible: root.preferences.length === 0
                Layout.fillWidth: true
                Layout.margins: 10
                text: Tr.tr("There are no email preferences to change right now.")
                color: BvContext.mutedColor
                font: AppTheme.font(14)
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
