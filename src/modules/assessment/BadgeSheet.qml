import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.assessment
import KavimPlus.Framework

// One badge in a bottom sheet: its medal, name, tier, description and
// condition, its points, and when it was earned or how far along it is.
ColumnLayout {
    id: root
    objectName: "badgeSheet"

    property var badge: null

    readonly property bool earned: badge ? badge.earned : false
    readonly property string tierLabel: badge ? badge.tierLabel : ""
    readonly property string description: badge ? badge.description : ""
    readonly property int points: badge ? badge.points : 0
    readonly property bool hasProgress: badge !== null && badge.progress !== undefined && badge.progress !== null
    readonly property string earnedDate: earned ? Fmt.date(badge.earnedAt) : ""

    spacing: Units.m
    // Sheets live on the window's overlay, outside the root's mirroring.
    LayoutMirroring.enabled: Tr.rightToLeft
    LayoutMirroring.childrenInherit: true

    BadgeMedal {
        objectName: "sheetMedal"
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: Units.s
        badge: root.badge
        size: 88
    }
    Label {
        objectName: "sheetName"
        Layout.fillWidth: true
        textFormat: Text.PlainText
        text: root.badge ? root.badge.name : ""
        font: Type.headline
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }
    BvBadge {
        objectName: "sheetTier"
        visible: root.tierLabel !== ""
        Layout.alignment: Qt.AlignHCenter
        label: root.tierLabel
        color: Theme.readable(BadgeRules.tierDark(root.badge ? root.badge.tier : ""))
    }
    Label {
        objectName: "sheetDescription"
        visible: root.description !== ""
        Layout.fillWidth: true
        textFormat: Text.PlainText
        text: root.description
        color: Theme.mutedColor
        font: Type.body
        lineHeight: 1.4
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }
    Label {
        objectName: "sheetCondition"
        Layout.fillWidth: true
        textFormat: Text.PlainText
        text: BadgeRules.condition(root.badge)
        font: Type.sized(14, Font.DemiBold)
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }
    Label {
        objectName: "sheetPoints"
        visible: root.points > 0
        Layout.fillWidth: true
        textFormat: Text.PlainText
        text: Tr.tr("+@n pts", { n: String(root.points) })
        color: Theme.mutedColor
        font: Type.sized(12)
        horizontalAlignment: Text.AlignHCenter
    }
    BvBadge {
        objectName: "sheetEarned"
        visible: root.earned
        Layout.alignment: Qt.AlignHCenter
        icon: "check"
        label: root.earnedDate !== "" ? Tr.tr("Earned @date", { date: root.earnedDate }) : Tr.tr("Earned")
        color: Theme.successColor
    }
    BadgeProgressBar {
        objectName: "sheetProgress"
        visible: !root.earned && root.hasProgress
        Layout.fillWidth: true
        Layout.leftMargin: Units.xl
        Layout.rightMargin: Units.xl
        badge: root.badge
    }
    Item { implicitHeight: Units.s }
}
