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
    leftPadding: Units.cozy
    rightPadding: Units.cozy
    topPadding: Units.m
    bottomPadding: Units.m
    background: Rectangle {
        radius: Units.radiusM
        color: root.hovered ? Theme.withAlpha(Theme.inkColor, 0.05) : "transparent"
    }

    contentItem: RowLayout {
        spacing: Units.cozy
        Rectangle {
            Layout.preferredWidth: 38
            Layout.preferredHeight: 38
            radius: 11
            color: Theme.withAlpha(root.danger ? "#EF4444" : Theme.primary, 0.1)
            Icon {
                anchors.centerIn: parent
                name: root.iconName
                size: 21
                color: root.danger ? "#EF4444" : (Theme.isDark ? Theme.primary2 : Theme.primary)
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Units.xxs
            Label {
                Layout.fillWidth: true
                text: root.title
                color: root.danger ? "#EF4444" : Theme.inkColor
                font: Type.label
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            Label {
                Layout.fillWidth: true
                visible: root.subtitle !== ""
                text: root.subtitle
                color: Theme.mutedColor
                font: Type.caption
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
                font: Type.badge
            }
        }
        Icon {
            visible: root.chevron
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
            name: Tr.rightToLeft ? "chevron_left" : "chevron_right"
            size: Units.iconM
            color: Theme.mutedColor
        }
    }
}
