pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.commerce
import KavimPlus.Framework

// "/bundle": one bundle: its cover, what it costs against its courses
// bought one by one, the courses it holds (owned ones ticked), and a bar to
// put it in the cart or buy it at once.
Page {
    id: root
    objectName: "bundleDetailPage"

    required property BundleDetailController controller

    // The Bundle held, or undefined.
    readonly property var bundle: controller.bundle
    readonly property string preview: bundle ? Widgets.htmlPreview(bundle.description, 600) : ""

    background: Rectangle { color: Theme.backgroundColor }
    header: BvAppBar { title: Tr.tr("Bundle") }

    StateView {
        id: states
        name: "bundle"
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: bar.top }
        loading: root.controller.loading
        spinner: true
        // Without a bundle the error view shows, with an empty text while a
        // retry runs.
        error: root.controller.hasBundle ? "" : (root.controller.error !== "" ? root.controller.error : " ")
        retryable: root.controller.slug !== ""
        onRetry: root.controller.reload()
    }

    ScrollColumnPage {
        objectName: "bundleContent"
        visible: !root.controller.loading && root.controller.hasBundle
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: bar.top }
        maxWidth: 760
        sideMargin: Units.xl
        columnTop: Units.xl
        columnBottom: Units.xl
        spacing: Units.l

        NetImage {
            objectName: "bundleImage"
            Layout.fillWidth: true
            Layout.preferredHeight: 190
            radius: Units.radiusL
            url: root.bundle && root.bundle.thumbnail ? root.bundle.thumbnail : ""
            title: root.bundle ? root.bundle.title : ""
        }

        Label {
            objectName: "bundleTitle"
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: root.bundle ? root.bundle.title : ""
            font: Type.headline
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }

        Label {
            objectName: "bundlePreview"
            textFormat: Text.PlainText
            Layout.fillWidth: true
            visible: root.preview !== ""
            text: root.preview
            color: Theme.mutedColor
            font: Type.sized(14)
            lineHeight: 1.45
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }

        BvCard {
            objectName: "bundlePriceBox"
            Layout.fillWidth: true
            RowLayout {
                width: parent.width
                spacing: Units.m
                ColumnLayout {
                    spacing: Units.xxs
                    Label {
                        textFormat: Text.PlainText
                        text: Tr.tr("Bundle price")
                        color: Theme.mutedColor
                        font: Type.caption
                    }
                    Label {
                        objectName: "bundlePrice"
                        textFormat: Text.PlainText
                        text: root.bundle ? root.bundle.price.label : ""
                        color: Theme.accent
                        font: Type.sized(22, Font.ExtraBold)
                    }
                }
                Item { Layout.fillWidth: true }
                ColumnLayout {
                    spacing: Units.xxs
                    Label {
                        Layout.alignment: Qt.AlignRight
                        textFormat: Text.PlainText
                        text: Tr.tr("Bought separately")
                        color: Theme.mutedColor
                        font: Type.caption
                    }
                    Label {
                        objectName: "bundleListTotal"
                        Layout.alignment: Qt.AlignRight
                        textFormat: Text.PlainText
                        text: root.bundle ? root.bundle.listTotal.formatted : ""
                        color: Theme.mutedColor
                        font.family: Type.sized(15).family
                        font.pixelSize: Type.sized(15).pixelSize
                        font.bold: true
                        font.strikeout: true
                    }
                    BvBadge {
                        objectName: "bundleSaving"
                        Layout.alignment: Qt.AlignRight
                        visible: !!root.bundle && root.bundle.savingPercent > 0
                        color: Theme.successColor
                        label: root.bundle ? Tr.tr("You save @percent%", { percent: Fmt.number(root.bundle.savingPercent) }) : ""
                    }
                }
            }
        }

        Label {
            objectName: "bundleCoursesHeading"
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.topMargin: Units.s
            text: Tr.tr("Included courses (@count)", { count: Fmt.number(root.bundle ? root.bundle.courses.length : 0) })
            font: Type.titleMedium
            horizontalAlignment: Text.AlignLeft
        }

        Repeater {
            model: root.bundle ? root.bundle.courses : []
            delegate: CourseTile {
                id: tile
                required property int index
                required property var modelData
                readonly property bool owned: root.controller.owns(modelData.id)

                objectName: "bundleCourse" + index
                Layout.fillWidth: true
                course: modelData
                trailing: tile.owned ? mark.owned : null
            }
        }
    }

    BundleCourseMark { id: mark }

    // Only once a bundle is there to buy.
    Rectangle {
        id: bar
        objectName: "bundleBar"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        visible: root.controller.hasBundle
        height: visible ? buttons.implicitHeight + 2 * Units.m : 0
        color: Theme.cardColor
        ToastArea.bottomInset: height

        Rectangle {
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 1
            color: Theme.borderColor
        }

        RowLayout {
            id: buttons
            anchors { verticalCenter: parent.verticalCenter; horizontalCenter: parent.horizontalCenter }
            width: Math.min(parent.width - 2 * Units.xl, 760)
            spacing: Units.m

            SoftButton {
                objectName: "bundleCartButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.preferredHeight: 50
                readonly property bool inCart: !!root.bundle && root.bundle.inCart
                label: inCart ? Tr.tr("In cart") : Tr.tr("Add to cart")
                icon.name: inCart ? "shopping_bag" : "add_shopping_cart"
                enabled: !root.controller.adding
                onClicked: root.controller.add(false)
            }
            GradientButton {
                objectName: "bundleBuyButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.preferredHeight: 50
                label: root.bundle && root.bundle.price.amount > 0
                       ? Tr.tr("Buy · @price", { price: root.bundle.price.formatted }) : Tr.tr("Get for free")
                icon: "bolt"
                loading: root.controller.adding
                onClicked: root.controller.add(true)
            }
        }
    }
}
