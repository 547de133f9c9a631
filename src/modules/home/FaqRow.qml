import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core

// One question that opens to show its answer; collapsed at first.
ItemDelegate {
    id: root

    property string question
    property string answer
    property bool expanded: false

    padding: Units.m
    leftPadding: Units.l
    rightPadding: Units.l
    focusPolicy: Qt.StrongFocus
    text: question
    Accessible.name: question
    Accessible.role: Accessible.Button
    onClicked: expanded = !expanded

    background: Rectangle {
        color: root.hovered ? Theme.withAlpha(Theme.inkColor, 0.03) : "transparent"
        FocusRing { control: root; cornerRadius: 0; outset: 0 }
    }

    contentItem: ColumnLayout {
        spacing: Units.s
        RowLayout {
            Layout.fillWidth: true
            spacing: Units.s
            Label {
                objectName: "faqQuestion"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.question
                font: Type.sized(14, 700)
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            Icon {
                name: root.expanded ? "expand_less" : "expand_more"
                size: Units.iconM
                color: Theme.mutedColor
            }
        }
        Label {
            objectName: "faqAnswer"
            textFormat: Text.PlainText
            visible: root.expanded
            Layout.fillWidth: true
            text: root.answer
            font: Type.body
            color: Theme.mutedColor
            lineHeight: 1.5
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
    }
}
