pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.learning
import KavimPlus.Framework

// A PDF lesson. A protected one (and any while no configuration says
// otherwise) is read in the app's own viewer; else a card on the brand's
// gradient whose button opens the file in the learner's own PDF application.
Item {
    id: root
    objectName: "mediaPdf"

    property string key: ""
    property string address: ""
    property string title: ""
    property string watermarkText: ""
    property real watermarkOpacity: 0.28
    property int watermarkInterval: 8

    readonly property bool inApp: PdfProtection.inApp

    implicitHeight: 220

    Repeater {
        model: root.inApp ? 1 : 0
        ProtectedPdfViewer {
            anchors.fill: parent
            address: root.address
            cacheKey: root.key
            title: root.title
            watermarkText: root.watermarkText
            watermarkOpacity: root.watermarkOpacity
            watermarkInterval: root.watermarkInterval
        }
    }

    Item {
        objectName: "pdfCard"
        anchors.fill: parent
        visible: !root.inApp

        BrandGradientBox {
            anchors.fill: parent
            gradient: BvColors.heroGradient
        }
        ColumnLayout {
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * Units.xl, 560)
            spacing: Units.m
            Icon {
                Layout.alignment: Qt.AlignHCenter
                name: "picture_as_pdf"
                size: 52
                color: "white"
            }
            Label {
                objectName: "pdfTitle"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.title
                color: "white"
                font: Type.title
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
            }
            SoftButton {
                objectName: "pdfOpen"
                Layout.alignment: Qt.AlignHCenter
                label: Tr.tr("Open PDF")
                icon.name: "open_in_new"
                color: "white"
                onClicked: {
                    if (!Ui.openLink(root.address))
                        Ui.toast(Tr.tr("No app on this phone can open PDF files."), true);
                }
            }
        }
        MovingWatermark {
            anchors.fill: parent
            visible: root.watermarkText.trim() !== ""
            text: root.watermarkText
            opacityLevel: root.watermarkOpacity
            interval: root.watermarkInterval
        }
    }
}
