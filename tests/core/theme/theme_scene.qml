import QtQuick
import QtQuick.Controls.Material
import KavimPlus

// A small page drawn with the theme singletons, the brand gradient and icons.
Rectangle {
    id: root
    width: 480
    height: 340
    color: BvContext.backgroundColor

    Material.theme: AppTheme.isDark ? Material.Dark : Material.Light
    Material.primary: AppTheme.current.colorScheme.primary
    Material.accent: AppTheme.current.colorScheme.primary
    Material.background: AppTheme.current.background
    Material.foreground: BvContext.inkColor
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    property color primary: BvColors.primary
    property color ink: BvContext.inkColor
    property color soft: BvContext.softPrimary
    property bool dark: BvContext.isDark
    property real cardRadius: AppTheme.current.card.radius
    property int titleWeight: AppTheme.current.text.titleLarge.weight
    property string titleFamily: AppTheme.current.text.titleLarge.family
    property int columns: BvContext.gridColumns(2, 800)
    property int fit: BvContext.fitColumns(6, 1000, 220)
    property string duration: Fmt.duration(90)
    property string count: Fmt.number(1234567)
    property string badge: IconLookup.biIcon("bi-trophy-fill")
    property color heroMiddle: BvColors.heroGradient.at(0.5)
    property string noDate: Fmt.ago(null)
    property string localDate: Fmt.date(new Date(2025, 0, 5, 12, 0))
    property string textDate: Fmt.dateTime("2025-01-05T12:07:00")
    property string noMinutes: Fmt.minutes(undefined)
    property string initials: Fmt.initials("ada lovelace")

    BrandGradientBox {
        id: hero
        objectName: "hero"
        width: parent.width
        height: 130
        gradient: BvColors.heroGradient

        Text {
            objectName: "heading"
            anchors.centerIn: parent
            text: "مستقبلك المحاسبي يبدأ هنا"
            color: "white"
            font: BvContext.text.headlineSmall
        }
    }

    Rectangle {
        id: card
        x: 16
        y: 146
        width: parent.width - 32
        height: 178
        radius: AppTheme.current.card.radius
        color: BvContext.cardColor
        border.color: BvContext.borderColor
        border.width: AppTheme.current.card.borderWidth

        Column {
            anchors.fill: parent
            anchors.margins: 14
            spacing: 10

            Row {
                spacing: 12
                Repeater {
                    model: ["school", "emoji_events", "menu_book", "play_circle", "local_fire_department", "verified"]
                    Icon {
                        required property string modelData
                        required property int index
                        objectName: "icon_" + modelData
                        name: modelData
                        size: 30
                        color: index % 2 ? BvColors.primary2 : BvColors.primary
                    }
                }
                Icon {
                    objectName: "icon_badge"
                    name: root.badge
                    size: 30
                }
            }
            Text {
                objectName: "body"
                text: "تعلّم المحاسبة والعلوم المالية — " + Fmt.duration(90) + " · " + Fmt.number(1234567)
                color: BvContext.mutedColor
                font: BvContext.text.bodyLarge
            }
            Row {
                spacing: 10
                BrandGradientBox {
                    width: 150
                    height: 44
                    radius: 12
                    Text {
                        anchors.centerIn: parent
                        text: "ابدأ الآن"
                        color: "white"
                        font: AppTheme.current.raisedButton.font
                    }
                }
                Button {
                    text: "Material"
                    font: AppTheme.current.outlinedButton.font
                }

                Rectangle {
                    width: 44
                    height: 44
                    radius: 12
                    color: BvContext.softPrimary
                    Icon {
                        anchors.centerIn: parent
                        name: "bolt"
                        size: 22
                        color: BvColors.primary
                    }
                }
            }
        }
    }

    Label {
        objectName: "plainLabel"
        x: 16
        y: 8
        text: "مرحبا"
        color: "white"
    }
    Text {
        objectName: "plainText"
        x: 90
        y: 8
        text: "نص"
        color: "white"
    }
}
