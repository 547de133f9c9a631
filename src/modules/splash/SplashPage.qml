import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import KavimPlus.core
import KavimPlus.modules.splash
import KavimPlus.Framework

// The brand on the hero gradient while the run is prepared; no controls.
Item {
    id: root
    objectName: "splashPage"

    required property SplashController controller

    BrandGradientBox {
        anchors.fill: parent
        gradient: Theme.heroGradient
    }

    Column {
        anchors.centerIn: parent
        width: Math.min(root.width - 48, 520)
        spacing: 0

        BrandSymbol {
            objectName: "splashLockup"
            anchors.horizontalCenter: parent.horizontalCenter
            size: 150
            lockup: true
            dark: true
        }

        Item { width: 1; height: Units.snug }

        Text {
            objectName: "splashTagline"
            textFormat: Text.PlainText
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: Tr.tr("منصّة تعلّم المحاسبة والمالية بالعربية")
            color: Qt.rgba(1, 1, 1, 0.78)
            font: Type.tagline
        }

        Item { width: 1; height: 34 }

        BusyIndicator {
            objectName: "splashProgress"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 26
            height: 26
            padding: 0
            running: true
            Material.accent: "white"
        }
    }
}
