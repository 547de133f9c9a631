pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.instructor
import KavimPlus.Framework

// "/instructor/earnings": the balance to withdraw with the minimum payout,
// the totals, the payout requests and the recent sales. A failed reload
// keeps the figures that show.
Page {
    id: root
    objectName: "earningsPage"

    required property InstructorEarningsController controller
    readonly property var earnings: controller.earnings

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: Tr.tr("Earnings & payouts") }

    StateView {
        id: states
        name: "earnings"
        anchors.fill: parent
        loading: root.controller.loading
        loadingCount: 5
        loadingItemHeight: 90
        error: root.controller.hasEarnings ? "" : root.controller.error
        onRetry: root.controller.reload()
    }

    ScrollColumnPage {
        id: scroller
        objectName: "earningsContent"
        visible: states.showing === "content" && root.controller.hasEarnings
        anchors.fill: parent
        maxWidth: 720
        columnTop: Units.xl
        columnBottom: Units.xl
        spacing: Units.l

        GradientBanner {
            objectName: "earningsBanner"
            Layout.fillWidth: true
            ColumnLayout {
                width: parent.width
                spacing: Units.xs
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: Tr.tr("Available to withdraw")
                    color: Theme.withAlpha("white", 0.85)
                    font: Type.sized(14, Font.Medium)
                    horizontalAlignment: Text.AlignLeft
                }
                Label {
                    objectName: "earningsAvailable"
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: root.earnings.available.formatted
                    color: "white"
                    font: Type.sized(32, Font.ExtraBold)
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
                Label {
                    objectName: "earningsMinimum"
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: Tr.tr("Minimum payout: @min", { min: root.earnings.minPayout.formatted })
                    color: Theme.withAlpha("white", 0.85)
                    font: Type.sized(13)
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
                AbstractButton {
                    id: requestButton
                    objectName: "earningsRequest"
                    Layout.topMargin: Units.m
                    implicitHeight: 44
                    enabled: !root.controller.busy
                    text: Tr.tr("Request payout")
                    Accessible.role: Accessible.Button
                    Accessible.name: text
                    onClicked: root.controller.requestPayout()
                    background: Rectangle {
                        radius: Units.radiusM
                        color: "white"
                        opacity: requestButton.enabled ? 1 : 0.8
                        FocusRing { control: requestButton; cornerRadius: parent.radius }
                    }
                    leftPadding: Units.l
                    rightPadding: Units.l
                    contentItem: RowLayout {
                            spacing: Units.s
                            BusyIndicator {
                                objectName: "earningsRequestSpinner"
                                visible: root.controller.busy
                                running: visible
                                Layout.preferredWidth: 18
                                Layout.preferredHeight: 18
                            }
                            Icon {
                                visible: !root.controller.busy
                                name: "north_east"
                                size: 18
                                color: Theme.primary
                                Accessible.ignored: true
                            }
                            Text {
                                textFormat: Text.PlainText
                                text: requestButton.text
                                color: Theme.primary
                                font: Type.label
                                Accessible.ignored: true
                            }
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Units.m
            StatTile {
                objectName: "earningsTotal"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: Tr.tr("Total earned")
                value: root.earnings.totalEarned.formatted
                icon: "trending_up"
                tint: Theme.successColor
            }
            StatTile {
                objectName: "earningsPaidOut"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: Tr.tr("Paid out")
                value: root.earnings.paidOut.formatted
                icon: "task_alt"
                tint: Theme.infoColor
            }
        }
        StatTile {
            objectName: "earningsPending"
            Layout.fillWidth: true
            label: Tr.tr("Pending payouts")
            value: root.earnings.pending.formatted
            icon: "hourglass_top"
            tint: Theme.warningColor
        }

        Heading { text: Tr.tr("Payout history") }
        Repeater {
            model: root.earnings.payouts
            PayoutCard {
                required property int index
                required property var modelData
                objectName: "payoutCard" + index
                Layout.fillWidth: true
                payout: modelData
            }
        }
        BvCard {
            objectName: "earningsNoPayouts"
            visible: root.earnings.payouts.length === 0
            Layout.fillWidth: true
            Muted { width: parent.width; text: Tr.tr("Your payout requests will appear here.") }
        }

        Heading { text: Tr.tr("Recent sales") }
        BvCard {
            objectName: "earningsSales"
            Layout.fillWidth: true
            ColumnLayout {
                width: parent.width
                spacing: Units.m
                Muted {
                    objectName: "earningsNoSales"
                    visible: root.earnings.recentSales.length === 0
                    Layout.fillWidth: true
                    text: Tr.tr("No sales yet.")
                }
                Repeater {
                    model: root.earnings.recentSales
                    ColumnLayout {
                        id: sale
                        required property int index
                        required property var modelData
                        Layout.fillWidth: true
                        spacing: Units.m
                        Rectangle {
                            visible: sale.index > 0
                            Layout.fillWidth: true
                            Layout.preferredHeight: 1
                            color: Theme.borderColor
                        }
                        RowLayout {
                            objectName: "earningsSale" + sale.index
                            Layout.fillWidth: true
                            spacing: Units.m
                            IconTile {
                                icon: "sell"
                                color: Theme.successColor
                                size: 38
                                Layout.preferredWidth: 38
                                Layout.preferredHeight: 38
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Label {
                                    objectName: "earningsSaleCourse"
                                    textFormat: Text.PlainText
                                    Layout.fillWidth: true
                                    text: sale.modelData.course !== "" ? sale.modelData.course : Tr.tr("Course")
                                    font: Type.sized(14, Font.Bold)
                                    elide: Text.ElideRight
                                    horizontalAlignment: Text.AlignLeft
                                }
                                Label {
                                    objectName: "earningsSaleAge"
                                    textFormat: Text.PlainText
                                    Layout.fillWidth: true
                                    text: sale.modelData.at !== undefined ? Fmt.ago(sale.modelData.at) : ""
                                    color: Theme.mutedColor
                                    font: Type.sized(12)
                                    horizontalAlignment: Text.AlignLeft
                                }
                            }
                            Label {
                                objectName: "earningsSaleAmount"
                                textFormat: Text.PlainText
                                text: "+" + sale.modelData.amount.formatted
                                color: Theme.successColor
                                font: Type.sized(14, Font.Bold)
                            }
                        }
                    }
                }
            }
        }
    }

    PullToRefresh {
        objectName: "earningsRefresh"
        target: scroller
        action: () => root.controller.reload()
    }

    component Heading: Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        Layout.topMargin: Units.s
        font: Type.sized(17, Font.Bold)
        horizontalAlignment: Text.AlignLeft
    }
    component Muted: Label {
        textFormat: Text.PlainText
        color: Theme.mutedColor
        font: Type.sized(13)
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }
}
