import QtQuick
import QtQuick.Controls
import KavimPlus.core

// A subject a tutor teaches: a pill in the brand colour on its soft tint.
Rectangle {
    id: root

    property string label

    implicitWidth: text.implicitWidth + 2 * Units.m
    implicitHeight: text.implicitHeight + Units.xs * 2
    radius: height / 2
    color: Theme.softPrimary

    Label {
        id: text
        anchors.centerIn: parent
        textFormat: Text.PlainText
        text: root.label
        font: Type.sized(12)
        color: Theme.readable(Theme.primary)
    }
}
