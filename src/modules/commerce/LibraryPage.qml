pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.commerce
import KavimPlus.Framework

// "/library": what the learner bought from the store. Digital items first,
// each with its download or link and what is left of its allowance, then the
// printed books with their delivery state and tracking number.
Page {
    id: root
    objectName: "libraryPage"

    required property LibraryController controller

    readonly property bool downloading: root.controller.downloadingId !== undefined

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: Tr.tr("My library") }

    // The picture, title and meta line both cards start with; a card may add
    // a piece at the end of the row.
    component ItemHeader: RowLayout {
        id: head
        required property var item // a LibraryItem
        readonly property var product: item.product
        readonly property string title: product ? product.title : ""
        readonly property string meta: [product ? product.typeLabel : "",
                                        item.orderNo,
                                        item.purchasedAt ? Fmt.date(item.purchasedAt) : ""]
                                       .filter(part => part !== "").join(" · ")

        spacing: Units.m
        AbstractButton {
            objectName: "libraryThumbnail"
            Layout.preferredWidth: 54
            Layout.preferredHeight: 72
            Layout.alignment: Qt.AlignTop
            enabled: !!head.product
            Accessible.name: head.title
            onClicked: root.controller.openProduct(head.item.id)
            contentItem: NetImage {
                radius: 8
                url: head.product ? head.product.thumbnail : ""
                title: head.title
            }
            background: null
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: Units.xxs
            Label {
                objectName: "libraryTitle"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: head.product ? head.title : Tr.tr("Item no longer available")
                font: Type.sized(14, 700)
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            Label {
                objectName: "libraryMeta"
                textFormat: Text.PlainText
                visible: head.meta !== ""
                Layout.fillWidth: true
                text: head.meta
                font: Type.sized(11)
                color: Theme.mutedColor
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
        }
    }

    component SectionTitle: Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        font: Type.section
        horizontalAlignment: Text.AlignLeft
        Accessible.role: Accessible.Heading
    }

    StateView {
        id: states
        name: "library"
        anchors.fill: parent
        loading: root.controller.loading
        error: root.controller.error
        onRetry: root.controller.reload()
        empty: root.controller.digital.count + root.controller.printed.count === 0
        emptyIcon: "local_library"
        emptyTitle: Tr.tr("Your library is empty")
        emptyMessage: Tr.tr("eBooks, templates and books you buy will appear here.")
        emptyActionLabel: Tr.tr("Browse the store")
        onEmptyAction: root.controller.browse()
    }

    ScrollColumnPage {
        id: page
        objectName: "libraryContent"
        visible: states.showing === "content"
        anchors.fill: parent
        maxWidth: 760
        sideMargin: Units.l
        columnTop: Units.l
        spacing: Units.m

        SectionTitle {
            objectName: "libraryDigitalTitle"
            visible: root.controller.digital.count > 0
            text: Tr.tr("Digital downloads")
        }
        Repeater {
            model: root.controller.digital
            delegate: BvCard {
                id: card
                required property int index
                required property var record
                readonly property bool hasButton: record.hasFile || record.hasLink
                readonly property var allowance: record.downloadsLeft
                readonly property string note: {
                    Tr.revision;
                    return StoreFmt.downloadsNote(allowance, record.downloadCount);
                }

                objectName: "libraryDigital" + index
                Layout.fillWidth: true

                ColumnLayout {
                    width: parent.width
                    spacing: Units.s
                    ItemHeader {
                        Layout.fillWidth: true
                        item: card.record
                    }
                    Label {
                        objectName: "libraryProblem"
                        textFormat: Text.PlainText
                        visible: card.record.problem !== ""
                        Layout.fillWidth: true
                        text: card.record.problem
                        font: Type.sized(12, 700)
                        color: Widgets.readable(Theme.dangerColor, Theme.isDark)
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                    RowLayout {
                        visible: card.note !== "" || card.hasButton
                        Layout.fillWidth: true
                        spacing: Units.m
                        Label {
                            objectName: "libraryNote"
                            textFormat: Text.PlainText
                            visible: card.note !== ""
                            Layout.fillWidth: true
                            text: card.note
                            font: Type.sized(12)
                            color: StoreFmt.downloadsNoteAlarm(card.allowance)
                                   ? Widgets.readable(Theme.dangerColor, Theme.isDark) : Theme.mutedColor
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                        }
                        Item {
                            visible: card.note === ""
                            Layout.fillWidth: true
                        }
                        GradientButton {
                            objectName: "libraryDownload"
                            visible: card.hasButton
                            implicitHeight: 40
                            label: card.record.hasFile ? Tr.tr("Download") : Tr.tr("Open link")
                            icon: card.record.hasFile ? "download" : "open_in_new"
                            loading: root.controller.downloadingId === card.record.id
                            enabled: card.record.canDownload && !root.downloading
                            onClicked: root.controller.download(card.record.id)
                        }
                    }
                }
            }
        }

        SectionTitle {
            objectName: "libraryPrintedTitle"
            visible: root.controller.printed.count > 0
            Layout.topMargin: root.controller.digital.count > 0 ? 10 : 0
            text: Tr.tr("Printed books")
        }
        Repeater {
            model: root.controller.printed
            delegate: BvCard {
                id: book
                required property int index
                required property var record

                objectName: "libraryPrinted" + index
                Layout.fillWidth: true

                ColumnLayout {
                    width: parent.width
                    spacing: Units.s
                    ItemHeader {
                        Layout.fillWidth: true
                        item: book.record
                        FulfillmentBadge {
                            Layout.alignment: Qt.AlignTop
                            status: book.record.fulfillmentStatus
                        }
                    }
                    Label {
                        objectName: "libraryQuantity"
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: Tr.tr("Qty @n", { "n": book.record.quantity })
                        font: Type.sized(12)
                        color: Theme.mutedColor
                        horizontalAlignment: Text.AlignLeft
                    }
                    TrackingNumber {
                        visible: book.record.trackingNumber !== ""
                        number: book.record.trackingNumber
                    }
                }
            }
        }
    }

    PullToRefresh {
        objectName: "libraryRefresh"
        target: page
        action: () => root.controller.reload()
    }
}
