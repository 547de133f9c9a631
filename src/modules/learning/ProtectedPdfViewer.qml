pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtQuick.Window
import KavimPlus.core
import KavimPlus.modules.learning
import KavimPlus.Framework

// A protected PDF lesson read inside the app: its pages one at a time on
// dark, rendered by the runner at the view's width, with a page bar,
// zoom, fullscreen and the lesson's watermark. The downloaded file goes
// with this view.
Rectangle {
    id: root
    objectName: "pdfViewer"

    property alias address: reader.address
    property alias cacheKey: reader.cacheKey
    property string title: ""
    property string watermarkText: ""
    property real watermarkOpacity: 0.28
    property int watermarkInterval: 8
    readonly property alias reader: reader

    color: "#1b1b1f"
    clip: true

    PdfViewerState {
        id: reader
        viewWidth: root.Window.window ? root.Window.window.width : root.width
        pixelRatio: Screen.devicePixelRatio
    }
    Component.onDestruction: reader.close()

    BusyIndicator {
        objectName: "pdfLoading"
        anchors.centerIn: parent
        running: visible
        visible: reader.loading
        Material.accent: "white"
    }

    Column {
        objectName: "pdfError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Units.l, 420)
        spacing: Units.m
        visible: !reader.loading && reader.error !== ""

        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "picture_as_pdf"
            size: 44
            color: Qt.rgba(1, 1, 1, 0.7)
        }
        Label {
            objectName: "pdfErrorText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            text: reader.error
            color: Qt.rgba(1, 1, 1, 0.78)
            font: Type.body
        }
        AbstractButton {
            id: retryButton
            objectName: "pdfRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            leftPadding: Units.l
            rightPadding: Units.l
            implicitHeight: Units.controlHeight
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Button
            Accessible.name: Tr.tr("Try again")
            onClicked: reader.open()
            background: Rectangle {
                radius: Units.radiusM
                color: retryButton.pressed ? Qt.rgba(1, 1, 1, 0.16) : (retryButton.hovered ? Qt.rgba(1, 1, 1, 0.08) : "transparent")
                border.width: 1
                border.color: "white"
                FocusRing { control: retryButton; cornerRadius: Units.radiusM }
            }
            contentItem: Row {
                spacing: Units.s
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "refresh"
                    size: Units.iconS
                    color: "white"
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: Tr.tr("Try again")
                    font: Type.label
                    color: "white"
                }
            }
        }
    }

    Item {
        id: pagesView
        objectName: "pdfPages"
        anchors.fill: parent
        visible: !reader.loading && reader.error === "" && reader.pageCount > 0

        ListView {
            id: pages
            objectName: "pdfPageList"
            anchors { top: parent.top; left: parent.left; right: parent.right; bottom: bar.top }
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            highlightMoveDuration: 220
            boundsBehavior: Flickable.StopAtBounds
            cacheBuffer: 0
            clip: true
            model: pagesView.visible ? reader.pageCount : 0
            onCurrentIndexChanged: reader.turnTo(currentIndex)

            delegate: Item {
                id: pageSlot
                required property int index
                readonly property bool held: reader.pagesVersion >= 0 && reader.hasPage(index)
                width: pages.width
                height: pages.height
                objectName: "pdfPage" + index
                Component.onCompleted: reader.render(index)
                onHeldChanged: if (!held) reader.render(index)

                BusyIndicator {
                    anchors.centerIn: parent
                    width: 28
                    height: 28
                    running: visible
                    visible: !pageSlot.held
                    opacity: 0.5
                    Material.accent: "white"
                }
                Flickable {
                    id: zoomArea
                    anchors.fill: parent
                    visible: pageSlot.held
                    contentWidth: Math.max(width, pageImage.width * pageImage.scale)
                    contentHeight: Math.max(height, pageImage.height * pageImage.scale)
                    interactive: pageImage.scale > 1.01
                    clip: true
                    Image {
                        id: pageImage
                        objectName: "pdfPageImage"
                        width: zoomArea.width
                        height: zoomArea.height
                        x: (zoomArea.contentWidth - width) / 2
                        y: (zoomArea.contentHeight - height) / 2
                        fillMode: Image.PreserveAspectFit
                        asynchronous: true
                        cache: false
                        source: pageSlot.held ? reader.pageSource(pageSlot.index) : ""
                        Accessible.role: Accessible.Graphic
                        Accessible.name: Tr.tr("Page @page of @total", {"page": pageSlot.index + 1, "total": reader.pageCount})
                    }
                    PinchHandler {
                        target: pageImage
                        minimumScale: 1
                        maximumScale: 5
                        minimumRotation: 0
                        maximumRotation: 0
                    }
                    TapHandler {
                        onDoubleTapped: root.openFullscreen(pageSlot.index)
                    }
                }
            }
        }

        Rectangle {
            id: bar
            objectName: "pdfBar"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 48
            color: Qt.rgba(0, 0, 0, 0.55)

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Units.s
                anchors.rightMargin: Units.s
                spacing: Units.xs

                ToolButton {
                    id: pdfPrevious
                    objectName: "pdfPrevious"
                    contentItem: Icon {
                        name: root.mirrored ? "chevron_right" : "chevron_left"
                        size: Units.iconTool
                        color: "white"
                        opacity: pdfPrevious.enabled ? 1 : 0.38
                    }
                    enabled: reader.currentIndex >= 1
                    Accessible.name: Tr.tr("Previous")
                    ToolTip.visible: hovered
                    ToolTip.text: Tr.tr("Previous")
                    onClicked: pages.currentIndex = reader.currentIndex - 1
                }
                Label {
                    objectName: "pdfPosition"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: "white"
                    font: Type.label
                    text: Tr.tr("@page / @total · @title", {"page": reader.currentIndex + 1, "total": reader.pageCount, "title": root.title})
                }
                ToolButton {
                    id: pdfNext
                    objectName: "pdfNext"
                    contentItem: Icon {
                        name: root.mirrored ? "chevron_left" : "chevron_right"
                        size: Units.iconTool
                        color: "white"
                        opacity: pdfNext.enabled ? 1 : 0.38
                    }
                    enabled: reader.currentIndex < reader.pageCount - 1
                    Accessible.name: Tr.tr("Next")
                    ToolTip.visible: hovered
                    ToolTip.text: Tr.tr("Next")
                    onClicked: pages.currentIndex = reader.currentIndex + 1
                }
                ToolButton {
                    id: pdfFullscreen
                    objectName: "pdfFullscreen"
                    contentItem: Icon {
                        name: "fullscreen"
                        size: Units.iconTool
                        color: "white"
                        opacity: pdfFullscreen.enabled ? 1 : 0.38
                    }
                    Accessible.name: Tr.tr("Fullscreen")
                    ToolTip.visible: hovered
                    ToolTip.text: Tr.tr("Fullscreen")
                    onClicked: root.openFullscreen(reader.currentIndex)
                }
            }
        }
    }

    MovingWatermark {
        anchors.fill: parent
        visible: !reader.loading && reader.error === "" && root.watermarkText.trim() !== ""
        text: root.watermarkText
        opacityLevel: root.watermarkOpacity
        interval: root.watermarkInterval
    }

    readonly property bool mirrored: Tr.rightToLeft

    // A page not rendered yet has nothing to show full screen.
    function openFullscreen(page: int) {
        if (!reader.hasPage(page))
            return;
        fullPage.source = reader.pageSource(page);
        ProtectedFullscreen.open(root, fullPageView, root.watermarkInterval, root.watermarkText, root.watermarkOpacity);
    }
    QtObject {
        id: fullPage
        property string source: ""
    }
    Component {
        id: fullPageView
        Flickable {
            id: fullArea
            contentWidth: Math.max(width, fullImage.width * fullImage.scale)
            contentHeight: Math.max(height, fullImage.height * fullImage.scale)
            interactive: fullImage.scale > 1.01
            Image {
                id: fullImage
                width: fullArea.width
                height: fullArea.height
                x: (fullArea.contentWidth - width) / 2
                y: (fullArea.contentHeight - height) / 2
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                cache: false
                source: fullPage.source
            }
            PinchHandler {
                target: fullImage
                minimumScale: 1
                maximumScale: 5
                minimumRotation: 0
                maximumRotation: 0
            }
        }
    }
}
