pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.Framework

// The contact sheet's body: "New message" and the people the user may
// write to, or a hint when there is nobody.
ColumnLayout {
    id: root

    // AppUser records.
    property RecordListModel contacts: null
    signal picked(var contact)

    spacing: Units.m

    Label {
        objectName: "contactPickerTitle"
        textFormat: Text.PlainText
        Layout.fillWidth: true
        text: Tr.tr("New message")
        font: Type.subtitle
        horizontalAlignment: Text.AlignLeft
    }
    Label {
        objectName: "contactPickerEmpty"
        textFormat: Text.PlainText
        Layout.fillWidth: true
        Layout.topMargin: Units.l
        Layout.bottomMargin: Units.l
        visible: !root.contacts || root.contacts.count === 0
        text: Tr.tr("You can message the instructors of courses you are enrolled in, your own students, and the academy administration.")
        color: Theme.mutedColor
        font: Type.body
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }
    ListView {
        id: list
        objectName: "contactPickerList"
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredHeight: contentHeight
        visible: count > 0
        clip: true
        model: root.contacts
        delegate: ItemDelegate {
            id: row
            required property var modelData
            required property int index
            objectName: "contact" + index
            width: ListView.view.width
            text: modelData.name
            Accessible.name: modelData.name
            onClicked: root.picked(modelData)
            background: Rectangle {
                radius: Units.radiusM
                color: row.hovered || row.visualFocus ? Theme.withAlpha(Theme.inkColor, 0.06) : "transparent"
            }
            contentItem: RowLayout { // qmllint disable deferred-property-id
                spacing: Units.m
                BvAvatar {
                    size: 38
                    url: row.modelData.avatar
                    name: row.modelData.name
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: row.modelData.name
                    font: Type.label
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
            }
        }
    }
}
