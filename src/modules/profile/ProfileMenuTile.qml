import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus
import KavimPlus.Framework

// One entry of a menu card: icon, title, optional subtitle, an optional count
// badge and a chevron at the end. `title` and `subtitle` come translated.
ItemDelegate {
    id: root

    property string iconName
    property string title
    property string subtitle: ""
    property int count: 0
    property bool chevron: true
    // A destructive entry (sign-out, deletion): red instead of the brand.
    property bool danger: false

    Layout.fillWidth: true
    text: title
    Accessible.name: subtitle !== "" ? title + ", " + subtitle : title
    leftPadding: 14
    rightPadding: 14
    topPadding: 12
    bottomPadding: 12
    background: Rectangle {
        radius: 12
        color: root.hovered ? BvColors.withAlpha(BvContext.inkColor, 0.05) : "transparent"
    }

    contentItem: RowLayout { // qmllint disable deferred-property-id
        spacing: 14
        Rectangle {
            Layout.preferredWidth: 38
            Layout.preferredHeight: 38
            radius: 11
            color: BvColors.withAlpha(root.danger ? "#EF4444" : BvColors.primary, 0.1)
            Icon {
                anchors.centerIn: parent
                name: root.iconName
                size: 21
                color: root.danger ? "#EF4444" : (BvContext.isDark ? BvColors.primary2 : BvColors.primary)
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                Layout.fillWidth: true
                text: root.title
                color: root.danger ? "#EF4444" : BvContext.inkColor
                font: AppTheme.font(14, 700)
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            Label {
                Layout.fillWidth: true
                visible: root.subtitle !== ""
                text: root.subtitle
                color: BvContext.mutedColor
                font: AppTheme.font(12)
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
        }
        Rectangle {
            objectName: "menuTileBadge"
            visible: root.count > 0
            Layout.preferredWidth: Math.max(22, badgeText.implicitWidth + 12)
            Layout.preferredHeight: 22
            radius: 11
            color: "#EF4444"
            Text {
                id: badgeText
                anchors.centerIn: parent
                text: String(root.count)
                color: "white"
                font: AppTheme.font(11, 800)
            }
        }
        Icon {
            visible: root.chevron
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
            name: Tr.rightToLeft ? "chevron_left" : "chevron_right"
            size: 20
            color: BvContext.mutedColor
        }
    }
}
