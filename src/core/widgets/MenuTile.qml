import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core

// One menu row: a tinted icon tile, the title with an optional subtitle, and
// at the end either `trailing` or an optional red count badge and a chevron
// toward the reading direction's end. Tap, Enter or Space emit clicked().
// The icon is a ligature name in the control's own icon.name. `title` and
// `subtitle` come translated.
AbstractButton {
    id: root

    // Sizes, named as the spacing scale and text styles name them.
    readonly property real cornerRadius: 12  // Units.radiusM
    readonly property real sideInset: 12     // Units.m
    readonly property real verticalInset: 2  // Units.xxs
    readonly property real tileSize: 40
    readonly property real gap: 14           // Units.cozy
    readonly property real badgeGap: 6       // Units.tight
    readonly property font titleFont: Type.label
    readonly property font subtitleFont: Type.caption
    readonly property font badgeFont: Type.chip
    readonly property color badgeColor: Theme.errorColor

    property string title
    property string subtitle: ""
    // The dark brand colour would vanish on the dark theme's cards: there the
    // tile takes the brand's lighter end.
    readonly property color brandTone: Theme.isDark ? Theme.primary2 : Theme.primary
    property color color: brandTone
    property color titleColor: Theme.inkColor
    property int count: 0
    // Shown instead of the badge and the chevron (an empty Item shows nothing).
    property Component trailing: null
    // False: no badge and no chevron (a destructive or read-only entry).
    property bool chevron: true

    Layout.fillWidth: true
    implicitWidth: 320
    implicitHeight: Math.max(subtitle !== "" ? 64 : 56, row.implicitHeight + 2 * verticalInset)
    leftPadding: sideInset
    rightPadding: sideInset
    topPadding: verticalInset
    bottomPadding: verticalInset
    text: title
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: [title, subtitle, count > 0 ? String(count) : ""].filter(part => part !== "").join(", ") // qmllint disable type
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    background: Rectangle {
        radius: root.cornerRadius
        color: root.pressed ? Theme.withAlpha(Theme.inkColor, 0.1)
                            : root.hovered ? Theme.withAlpha(Theme.inkColor, 0.05) : "transparent"
        FocusRing { control: root; cornerRadius: root.cornerRadius; outset: 0 }
    }

    contentItem: RowLayout { // qmllint disable deferred-property-id
        id: row
        spacing: root.gap
        IconTile {
            icon: root.icon.name
            color: root.color
            size: root.tileSize
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                objectName: "menuTileTitle"
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                color: root.titleColor
                font: root.titleFont
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            Label {
                objectName: "menuTileSubtitle"
                Layout.fillWidth: true
                visible: root.subtitle !== ""
                text: root.subtitle
                textFormat: Text.PlainText
                color: Theme.mutedColor
                font: root.subtitleFont
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
        }
        Loader {
            objectName: "menuTileTrailing"
            active: root.trailing !== null
            visible: active
            sourceComponent: root.trailing
        }
        Row {
            visible: root.trailing === null && root.chevron
            spacing: root.badgeGap
            Rectangle {
                objectName: "menuTileBadge"
                visible: root.count > 0
                width: Math.max(height, badgeText.implicitWidth + 16)
                height: badgeText.implicitHeight + 4
                radius: 99
                color: root.badgeColor
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    id: badgeText
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: String(root.count)
                    color: "white"
                    font: root.badgeFont
                    Accessible.ignored: true
                }
            }
            Icon {
                objectName: "menuTileChevron"
                name: root.mirrored ? "chevron_left" : "chevron_right"
                size: 20
                color: Theme.mutedColor
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
