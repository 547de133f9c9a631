import QtQuick
import QtQuick.Controls
import KavimPlus.core

// A letter grade in white on the brand gradient; no grade takes no space.
Rectangle {
    id: root

    property string grade

    visible: grade !== ""
    implicitWidth: visible ? Math.max(34, label.implicitWidth + 12) : 0
    implicitHeight: visible ? 28 : 0
    radius: 9
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: Theme.primary }
        GradientStop { position: 1; color: Theme.primary2 }
    }

    Label {
        id: label
        objectName: "gradeBadgeText"
        anchors.centerIn: parent
        textFormat: Text.PlainText
        // Marked left to right: "B+" keeps its sign after the letter in Arabic.
        text: "\u200E" + root.grade + "\u200E"
        color: "white"
        font: Type.sized(13, Font.ExtraBold)
    }
}
