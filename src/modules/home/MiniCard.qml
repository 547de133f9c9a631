import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core

// A small content card of a rail: the picture at 16:9, an optional green
// badge in its top corner, the title (two lines) over the subtitle.
BvCard {
    id: root

    property string title
    property string image
    property string subtitle
    property string badge: ""

    padding: 0
    tappable: true
    accessibleName: title

    FocusRing { parent: root; control: root; cornerRadius: Units.radiusL }

    ColumnLayout {
        width: root.availableWidth
        spacing: 0

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: width * 9 / 16
            clip: true
            NetImage {
                width: parent.width
                height: parent.height + Units.radiusL
                radius: Units.radiusL
                url: root.image
                title: root.title
            }
            Rectangle {
                objectName: "miniCardBadge"
                visible: root.badge !== ""
                // The top-right corner in every language.
                LayoutMirroring.enabled: false
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: Units.s
                width: badgeText.implicitWidth + 14
                height: badgeText.implicitHeight + 6
                radius: height / 2
                color: Theme.successColor
                Text {
                    id: badgeText
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: root.badge
                    color: "white"
                    font: Type.badge
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: Units.m
            spacing: Units.xs
            Label {
                objectName: "miniCardTitle"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.title
                font: Type.titleSmall
                lineHeight: 1.25
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            Label {
                objectName: "miniCardSubtitle"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.subtitle
                font: Type.sized(11)
                color: Theme.mutedColor
                elide: Text.ElideRight
                maximumLineCount: 1
                horizontalAlignment: Text.AlignLeft
            }
        }
    }
}
