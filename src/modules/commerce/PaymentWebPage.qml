import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.commerce
import KavimPlus.Framework

// "/payment-web": the gateway's page is in the system browser; the user
// comes back here, or through the return link.
Page {
    id: root
    objectName: "paymentWebPage"

    required property PaymentWebController controller

    background: Rectangle { color: Theme.backgroundColor }

    header: BvAppBar {
        title: Tr.tr("Complete payment")
        titleName: "paymentWebTitle"
        showBack: true
        backName: "paymentWebClose"
        backIcon: "close"
        backLabel: Tr.tr("Close")
        backToRouter: false
        onBack: root.controller.cancel()
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Units.xl, 480)
        spacing: Units.l

        EmptyState {
            objectName: "paymentWebEmpty"
            Layout.fillWidth: true
            icon: "open_in_browser"
            title: Tr.tr("Complete the payment in your browser")
            message: root.controller.launchFailed
                     ? Tr.tr("Open the secure payment page in your browser, then come back here when you are done.")
                     : Tr.tr("We opened the secure payment page in your default browser. Come back here when you are done.")
            actionLabel: Tr.tr("I have completed payment")
            actionEnabled: true
            onAction: root.controller.completed()
        }
        // No browser took the page: say so rather than claim it opened.
        Label {
            objectName: "paymentWebFailed"
            textFormat: Text.PlainText
            visible: root.controller.launchFailed
            Layout.fillWidth: true
            text: Tr.tr("Could not open the link.")
            color: Theme.errorColor
            font: Type.label
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        SoftButton {
            objectName: "paymentWebOpenAgain"
            visible: root.controller.launchFailed
            Layout.alignment: Qt.AlignHCenter
            label: Tr.tr("Open again")
            color: Theme.accent
            icon.name: "open_in_browser"
            onClicked: root.controller.openAgain()
        }
    }
}
