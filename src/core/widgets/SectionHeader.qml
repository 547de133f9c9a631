import QtQuick
import QtQuick.Layouts
import KavimPlus.core

// A section's title with an optional overline and an optional text action.
Item {
    id: root

    property string title
    property string subtitle: ""
    property string actionLabel: ""
    property real leftInset: 20
    property real topInset: 24
    property real rightInset: 20
    property real bottomInset: 12
    signal action()

    implicitWidth: row.implicitWidth + leftInset + rightInset
    implicitHeight: row.implicitHeight + topInset + bottomInset

    RowLayout {
        id: row
        anchors { fill: parent; leftMargin: root.leftInset; rightMargin: root.rightInset; topMargin: root.topInset; bottomMargin: root.bottomInset }
        spacing: Units.s

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignBottom
            spacing: Units.xxs
            Text {
                objectName: "sectionSubtitle"
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                visible: root.subtitle !== ""
                Layout.fillWidth: true
                text: root.subtitle.toUpperCase()
                color: Theme.accent
                // Spacing letters apart would break up joined scripts such as Arabic.
                font: Type.sized(11, 700, /[\u0590-\u08FF]/.test(root.subtitle) ? 0 : 1.2)
                elide: Text.ElideRight
            }
            Text {
                objectName: "sectionTitle"
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Layout.fillWidth: true
                text: root.title
                color: Theme.inkColor
                font: Type.section
                elide: Text.ElideRight
            }
        }
        DialogButton {
            objectName: "sectionAction"
            visible: root.actionLabel !== ""
            Layout.alignment: Qt.AlignBottom
            flat: true
            leftPadding: Units.s
            rightPadding: Units.s
            text: root.actionLabel
            font: Type.labelSmall
            tone: Theme.accent
            onClicked: root.action()
        }
    }
}
