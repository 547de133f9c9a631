import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.Framework

// A parcel's tracking number as a chip; a tap copies the number.
AbstractButton {
    id: root
    objectName: "trackingNumber"

    property string number: ""

    horizontalPadding: Units.m
    verticalPadding: Units.s
    text: Tr.tr("Tracking: @number", { "number": number })
    Accessible.name: text
    onClicked: Ui.copy(number, Tr.tr("Tracking number copied"))

    background: Rectangle {
        radius: 10
        color: Theme.withAlpha(Theme.infoColor, Theme.isDark ? 0.2 : 0.1)
    }
    contentItem: RowLayout {
        spacing: Units.xs
        Icon {
            name: "local_shipping"
            size: 14
            color: Widgets.readable(Theme.infoColor, Theme.isDark)
            Accessible.ignored: true
        }
        Label {
            objectName: "trackingNumberText"
            textFormat: Text.PlainText
            text: root.text
            font: Type.captionStrong
            color: Widgets.readable(Theme.infoColor, Theme.isDark)
        }
        Icon {
            name: "content_copy"
            size: 14
            color: Widgets.readable(Theme.infoColor, Theme.isDark)
            Accessible.ignored: true
        }
    }
    FocusRing { control: root; cornerRadius: 10 }
}
