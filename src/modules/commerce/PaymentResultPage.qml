import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.commerce
import KavimPlus.Framework

// "/payment-result": the payment's outcome as the server reports it. No app
// bar: every way out goes to the shell or replaces this screen.
Page {
    id: root
    objectName: "paymentResultPage"

    required property PaymentResultController controller
    readonly property string view: controller.view
    readonly property color stateColor: view === "paid" ? Theme.successColor
                                       : view === "confirming" ? Theme.primary
                                       : view === "refund_due" || view === "awaiting" ? Theme.warningColor
                                       : Theme.dangerColor

    background: Rectangle { color: Theme.backgroundColor }

    ScrollColumnPage {
        id: scroll
        anchors.fill: parent
        maxWidth: 520
        spacing: Units.l
        columnTop: Math.max(Units.xxl, (root.height - 120 - content.implicitHeight) / 2)

        ColumnLayout {
            id: content
            Layout.fillWidth: true
            spacing: Units.l

            Rectangle {
                objectName: "paymentResultBadge"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 96
                Layout.preferredHeight: 96
                radius: 48
                gradient: Gradient {
                    GradientStop { position: 0; color: root.stateColor }
                    GradientStop { position: 1; color: Qt.rgba(root.stateColor.r, root.stateColor.g, root.stateColor.b, 0.7) }
                }
                Rectangle {
                    // A soft shadow of the same colour.
                    z: -1
                    anchors.centerIn: parent
                    width: parent.width + Units.l
                    height: width
                    radius: width / 2
                    color: Qt.rgba(root.stateColor.r, root.stateColor.g, root.stateColor.b, 0.18)
                }
                BusyIndicator {
                    objectName: "paymentResultSpinner"
                    anchors.centerIn: parent
                    visible: root.view === "confirming"
                    running: visible
                    Material.accent: "white"
                    width: 48
                    height: 48
                }
                Icon {
                    anchors.centerIn: parent
                    visible: root.view !== "confirming"
                    name: root.view === "paid" ? "check" : root.view === "awaiting" ? "hourglass_top" : "close"
                    size: 52
                    color: "white"
                    Accessible.ignored: true
                }
            }

            Label {
                objectName: "paymentResultTitle"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font: Type.headline
                color: Theme.inkColor
                text: root.view === "paid" ? Tr.tr("Payment successful!")
                    : root.view === "confirming" ? Tr.tr("Confirming payment…")
                    : root.view === "awaiting" ? Tr.tr("Awaiting confirmation")
                    : root.view === "refund_due" ? Tr.tr("Payment received — refund on the way")
                    : root.view === "cancelled" ? Tr.tr("Payment cancelled")
                    : Tr.tr("Payment failed")
            }

            AwaitingConfirmationCard {
                visible: root.view === "awaiting"
                Layout.fillWidth: true
                canCheck: root.controller.hasPaymentId
                checking: root.controller.checking
                checkedAt: root.controller.lastCheckedAt
                unsupported: root.controller.lastCheck === "unsupported"
                onCheck: root.controller.checkNow()
            }

            Label {
                objectName: "paymentResultText"
                textFormat: Text.PlainText
                visible: root.view !== "awaiting"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font: Type.body
                color: Theme.mutedColor
                text: {
                    const c = root.controller
                    if (root.view === "paid")
                        return c.privateSession ? Tr.tr("Your private session is booked. Join it from Private sessions when it starts.")
                                                : Tr.tr("You are enrolled. Happy learning!")
                    if (root.view === "confirming")
                        return Tr.tr("This usually takes a few seconds.")
                    if (root.view === "refund_due")
                        return Tr.tr("This order was already paid or refunded, so nothing new was unlocked. Our team will refund this payment.")
                    if (c.privateSession)
                        return Tr.tr("No charge was made. You can pay again from Private sessions while the booking window is open.")
                    if (root.view === "failed" && c.hasOrder)
                        return Tr.tr("No charge was made. You can pay again for this order.")
                    return Tr.tr("No charge was made. You can try again from your cart.")
                }
            }

            BvCard {
                objectName: "paymentResultSummary"
                visible: root.controller.hasOrder
                Layout.fillWidth: true
                ColumnLayout {
                    width: parent.width
                    spacing: Units.s
                    Repeater {
                        model: root.controller.lines
                        delegate: RowLayout {
                            id: line
                            required property string kind
                            required property string title
                            required property string total
                            // Shipping, discount and tax: what the order adds to its lines.
                            readonly property bool adjusts: kind === "shipping" || kind === "discount" || kind === "tax"
                            Layout.fillWidth: true
                            spacing: Units.m
                            Label {
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                horizontalAlignment: Text.AlignLeft
                                font: Type.body
                                color: line.adjusts ? Theme.mutedColor : Theme.inkColor
                                text: {
                                    switch (line.kind) {
                                    case "course":
                                    case "product": return line.title
                                    case "private_session": return Tr.tr("Private session")
                                    case "membership": return Tr.tr("Membership")
                                    case "shipping": return Tr.tr("Shipping")
                                    case "discount": return Tr.tr("Discount")
                                    case "tax": return line.title !== "" ? line.title : Tr.tr("Tax")
                                    default: return Tr.tr("Item")
                                    }
                                }
                            }
                            Label {
                                textFormat: Text.PlainText
                                font: Type.label
                                color: Theme.inkColor
                                text: line.total
                            }
                        }
                    }
                    Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.borderColor }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Units.m
                        Label {
                            objectName: "paymentResultOrderNo"
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignLeft
                            font: Type.caption
                            color: Theme.mutedColor
                            text: Tr.tr("Order @order", { "order": root.controller.orderNo })
                        }
                        Label {
                            objectName: "paymentResultPaid"
                            textFormat: Text.PlainText
                            font: Type.price
                            color: Theme.inkColor
                            text: root.controller.totalText
                        }
                    }
                    RowLayout {
                        visible: root.controller.paidInOtherCurrency
                        Layout.fillWidth: true
                        spacing: Units.m
                        Label {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignLeft
                            font: Type.caption
                            color: Theme.mutedColor
                            text: Tr.tr("Paid in @currency", { "currency": root.controller.paidCurrency })
                        }
                        Label {
                            objectName: "paymentResultPaidIn"
                            textFormat: Text.PlainText
                            font: Type.label
                            color: Theme.inkColor
                            text: root.controller.paidText
                        }
                    }
                }
            }

            GradientButton {
                objectName: "paymentResultAction"
                visible: root.controller.action !== ""
                Layout.fillWidth: true
                Layout.preferredHeight: Units.buttonHeight
                Layout.topMargin: Units.s
                expand: true
                icon: root.controller.action === "pay_again" ? "refresh" : ""
                label: {
                    switch (root.controller.action) {
                    case "orders": return Tr.tr("View my orders")
                    case "bookings": return Tr.tr("View private sessions")
                    case "learning": return Tr.tr("Go to My Learning")
                    case "pay_again": return Tr.tr("Pay again")
                    default: return Tr.tr("Back to cart")
                    }
                }
                onClicked: root.controller.proceed()
            }
            DialogButton {
                objectName: "paymentResultHome"
                visible: root.controller.action !== ""
                Layout.alignment: Qt.AlignHCenter
                flat: true
                text: Tr.tr("Back to home")
                onClicked: root.controller.backToHome()
            }
        }
    }
}
