import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.assessment
import KavimPlus.Framework

// The badge to aim for next: its medal in its tier's colours (as if earned),
// its name and tier, what it asks for and, when there is any, the progress.
BvCard {
    id: root

    property var badge: null

    readonly property string tierLabel: badge ? badge.tierLabel : ""
    readonly property color tierColor: Theme.readable(BadgeRules.tierDark(badge ? badge.tier : ""))

    tappable: true
    accessibleName: Tr.tr("Next badge") + " " + (root.badge ? root.badge.name : "")

    RowLayout {
        width: parent.width
        spacing: Units.l

        BadgeMedal {
            objectName: "nextMedal"
            Layout.alignment: Qt.AlignTop
            badge: BadgeRules.asEarned(root.badge)
            size: 60
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Units.xs
            Label {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: Tr.tr("Next badge").toUpperCase()
                color: Theme.mutedColor
                font: Type.sized(10, Font.Bold, 1)
                horizontalAlignment: Text.AlignLeft
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Units.s
                Label {
                    objectName: "nextName"
                    Layout.fillWidth: true
                    Layout.maximumWidth: implicitWidth
                    textFormat: Text.PlainText
                    text: root.badge ? root.badge.name : ""
                    font: Type.subtitle
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    horizontalAlignment: Text.AlignLeft
                }
                BvBadge {
                    objectName: "nextTier"
                    visible: root.tierLabel !== ""
                    label: root.tierLabel
                    color: root.tierColor
                }
                Item { Layout.fillWidth: true }
            }
            Label {
                objectName: "nextCondition"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: BadgeRules.condition(root.badge)
                color: Theme.mutedColor
                font: Type.sized(12)
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            BadgeProgressBar {
                objectName: "nextProgress"
                visible: root.badge !== null && root.badge.progress !== undefined && root.badge.progress !== null
                Layout.fillWidth: true
                Layout.topMargin: Units.xs
                badge: root.badge
            }
        }
    }
}
