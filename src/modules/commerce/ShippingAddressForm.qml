import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.commerce
import KavimPlus.Framework

// The delivery address, one field per address key, each with the error the
// checks or the server put under it. Typing reports the field's new text.
BvCard {
    id: root

    // Texts and error texts by address key.
    property var shipping: ({})
    property var errors: ({})
    signal edited(string key, string text)

    ColumnLayout {
        width: parent.width
        spacing: Units.m

        RowLayout {
            Layout.fillWidth: true
            spacing: Units.m
            IconTile { icon: "local_shipping"; size: 40 }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: Tr.tr("Your order includes printed books. Where should we deliver them?")
                color: Theme.mutedColor
                font: Type.body
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
        }

        Repeater {
            model: [
                { key: "name", label: Tr.tr("Full name"), required: true, icon: "person", hints: Qt.ImhNoPredictiveText, lines: 1 },
                { key: "phone", label: Tr.tr("Phone"), required: true, icon: "call", hints: Qt.ImhDialableCharactersOnly, lines: 1 },
                { key: "address", label: Tr.tr("Street address"), required: true, icon: "home", hints: Qt.ImhNone, lines: 2 },
                { key: "city", label: Tr.tr("City"), required: true, icon: "location_city", hints: Qt.ImhNone, lines: 1 },
                { key: "postcode", label: Tr.tr("Postcode"), required: false, icon: "markunread_mailbox", hints: Qt.ImhNone, lines: 1 },
                { key: "country", label: Tr.tr("Country"), required: false, icon: "public", hints: Qt.ImhNone, lines: 1 },
                { key: "note", label: Tr.tr("Delivery note (optional)"), required: false, icon: "sticky_note_2", hints: Qt.ImhNone, lines: 2 }
            ]
            delegate: AppTextField {
                id: field
                required property var modelData
                objectName: "shipping-" + modelData.key
                Layout.fillWidth: true
                label: modelData.required ? modelData.label + " *" : modelData.label
                icon: modelData.lines > 1 ? "" : modelData.icon
                keyboardType: modelData.hints
                maxLines: modelData.lines
                text: root.shipping[modelData.key] !== undefined ? root.shipping[modelData.key] : "" // qmllint disable unqualified
                errorText: root.errors[modelData.key] !== undefined ? root.errors[modelData.key] : "" // qmllint disable unqualified
                onTextChanged: if (text !== root.shipping[modelData.key]) root.edited(modelData.key, text) // qmllint disable unqualified
            }
        }
    }
}
