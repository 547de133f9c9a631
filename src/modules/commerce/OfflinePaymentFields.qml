import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.commerce
import KavimPlus.Framework

// The manual transfer: the academy's instructions, the reference, a note and
// the receipt. Shows what its screen's controller holds and reports edits.
BvCard {
    id: root

    // The chosen manual Gateway, or null.
    property var gateway: null
    property string reference: ""
    property string note: ""
    property string proofPath: ""
    signal referenceEdited(string text)
    signal noteEdited(string text)
    signal pickProof()

    readonly property string instructions: gateway ? gateway.instructions : ""

    ColumnLayout {
        width: parent.width
        spacing: Units.m

        Label {
            objectName: "offlineHowTo"
            textFormat: Text.PlainText
            visible: root.instructions.trim() !== ""
            Layout.fillWidth: true
            text: Tr.tr("How to pay")
            font: Type.cardTitle
            horizontalAlignment: Text.AlignLeft
        }
        Label {
            objectName: "offlineInstructions"
            textFormat: Text.PlainText
            visible: root.instructions.trim() !== ""
            Layout.fillWidth: true
            text: root.instructions
            color: Theme.mutedColor
            font: Type.body
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        AppTextField {
            objectName: "offlineReference"
            Layout.fillWidth: true
            label: Tr.tr("Transaction ID / reference *")
            maximumLength: 120
            text: root.reference
            onTextChanged: if (text !== root.reference) root.referenceEdited(text)
        }
        AppTextField {
            objectName: "offlineNote"
            Layout.fillWidth: true
            label: Tr.tr("Note (optional)")
            hint: Tr.tr("Sender name, number or date")
            maximumLength: 500
            text: root.note
            onTextChanged: if (text !== root.note) root.noteEdited(text)
        }
        DialogButton {
            objectName: "offlineProof"
            Layout.fillWidth: true
            Layout.preferredHeight: Units.controlHeight
            labelItem.objectName: "offlineProofLabel"
            text: {
                Tr.revision;
                return GatewayTiles.proofLabel(root.gateway, root.proofPath);
            }
            icon.name: "attach_file"
            onClicked: root.pickProof()
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: Tr.tr("Access opens once our team confirms the money has arrived.")
            color: Theme.mutedColor
            font: Type.caption
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
    }
}
