import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.Framework

// One bundle on sale: its cover with the course count and the saving, the
// title, a short preview and the price, struck list total beside it when
// the bundle is cheaper.
BvCard {
    id: root

    // A Bundle record.
    required property var bundle
    readonly property string preview: Widgets.htmlPreview(bundle.description, 110)
    readonly property bool cheaper: bundle.price.amount < bundle.listTotal.amount

    padding: 0
    tappable: true
    accessibleName: bundle.title

    FocusRing {
        parent: root
        control: root
        cornerRadius: Units.radiusL
    }

    ColumnLayout {
        width: parent.width
        spacing: 0
        // 2:1, rounded at the top only: the lower corners are cut off.
        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: width / 2
            clip: true
            NetImage {
                objectName: "bundleCardImage"
                width: parent.width
                height: parent.height + Units.radiusL
                radius: Units.radiusL
                url: root.bundle.thumbnail ? root.bundle.thumbnail : ""
                title: root.bundle.title
            }
            BvBadge {
                objectName: "bundleCardCount"
                anchors { top: parent.top; left: parent.left; margins: Units.m }
                icon: "inventory_2"
                color: "white"
                label: Tr.trPlural(root.bundle.coursesCount, "@n course", "@n courses",
                                   { n: Fmt.number(root.bundle.coursesCount) })
                Rectangle {
                    z: -1
                    anchors.fill: parent
                    radius: height / 2
                    color: Qt.rgba(0, 0, 0, 0.45)
                }
            }
            Label {
                objectName: "bundleCardSaving"
                anchors { top: parent.top; right: parent.right; margins: Units.m }
                visible: root.bundle.savingPercent > 0
                textFormat: Text.PlainText
                text: Tr.tr("Save @percent%", { percent: Fmt.number(root.bundle.savingPercent) })
                color: "white"
                font: Type.sized(12, Font.Bold)
                leftPadding: Units.snug
                rightPadding: Units.snug
                topPadding: Units.xs
                bottomPadding: Units.xs
                background: Rectangle {
                    radius: height / 2
                    color: "#047857"
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: Units.cozy
            spacing: Units.s
            Label {
                objectName: "bundleCardTitle"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.bundle.title
                font: Type.titleMedium
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            Label {
                objectName: "bundleCardPreview"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                visible: root.preview !== ""
                text: root.preview
                color: Theme.mutedColor
                font: Type.sized(13)
                lineHeight: 1.4
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Units.m
                Label {
                    objectName: "bundleCardPrice"
                    textFormat: Text.PlainText
                    text: root.bundle.price.label
                    color: Theme.accent
                    font: Type.sized(17, Font.ExtraBold)
                }
                Label {
                    objectName: "bundleCardListTotal"
                    textFormat: Text.PlainText
                    visible: root.cheaper
                    text: root.bundle.listTotal.formatted
                    color: Theme.mutedColor
                    font.family: Type.sized(13).family
                    font.pixelSize: Type.sized(13).pixelSize
                    font.strikeout: true
                }
                Item { Layout.fillWidth: true }
            }
        }
    }
}
