import QtQuick
import KavimPlus.core
import KavimPlus.modules.instructor
import KavimPlus.Framework

// The payout amount: digits, "." and "," only, with "Withdraw all" at its
// end. (Its own file: the button is the field's suffix, a component the
// field loads, which a sheet of bound components could not hand it.)
AppTextField {
    id: field
    objectName: "payoutAmount"

    required property PayoutRequestForm form

    label: Tr.tr("Amount") + " *"
    icon: "payments"
    keyboardType: Qt.ImhFormattedNumbersOnly
    maximumLength: 20
    text: form.amount
    errorText: form.amountError
    onTextChanged: form.amount = text
    suffix: DialogButton {
        objectName: "payoutWithdrawAll"
        text: Tr.tr("Withdraw all")
        onClicked: field.form.withdrawAll() // qmllint disable unqualified
    }

    // "Withdraw all" writes the amount from outside the field.
    Connections {
        target: field.form
        function onAmountChanged() {
            if (field.text !== field.form.amount)
                field.text = field.form.amount
        }
    }
    Binding {
        target: field.input
        property: "validator"
        value: RegularExpressionValidator { regularExpression: /[0-9.,]*/ }
    }
}
