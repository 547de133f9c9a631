import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus
import KavimPlus.Framework

// Every shared component and brand mark on one page.
Rectangle {
    id: root

    required property var configs
    required property var prices

    width: 960
    height: page.implicitHeight + 48
    color: BvContext.backgroundColor

    Material.theme: AppTheme.isDark ? Material.Dark : Material.Light
    Material.primary: AppTheme.current.colorScheme.primary
    Material.accent: AppTheme.current.colorScheme.primary
    Material.background: AppTheme.current.background
    Material.foreground: BvContext.inkColor
    LayoutMirroring.enabled: Tr.rightToLeft
    LayoutMirroring.childrenInherit: true

    component Caption: Text {
        Layout.fillWidth: true
        color: BvContext.mutedColor
        font: AppTheme.font(12, 700)
    }

    ColumnLayout {
        id: page
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
        spacing: 14

        Caption { text: "BrandSymbol · BrandLogo · BrandHeader · AuthBrand" }
        RowLayout {
            spacing: 20
            BrandSymbol { size: 64 }
            BrandSymbol { size: 48; lockup: true; dark: BvContext.isDark }
            Rectangle {
                implicitWidth: darkLockup.width + 24
                implicitHeight: 72
                radius: 16
                BrandGradientBox { anchors.fill: parent; radius: 16; gradient: BvColors.heroGradient }
                BrandSymbol { id: darkLockup; anchors.centerIn: parent; size: 44; lockup: true; dark: true }
            }
            BrandLogo { size: 36 }
            BrandLogo { size: 36; url: "http://127.0.0.1:9/missing.png" }
        }
        RowLayout {
            spacing: 28
            BrandHeader { size: 32 }
            BrandHeader { size: 32; config: root.configs.named }
            BrandHeader { size: 32; config: root.configs.logo }
            AuthBrand {}
        }

        SectionHeader {
            Layout.fillWidth: true
            leftInset: 0
            rightInset: 0
            title: Tr.tr("Popular courses")
            subtitle: Tr.tr("Explore")
            actionLabel: Tr.tr("See all")
        }

        RowLayout {
            spacing: 16
            BvCard {
                Layout.preferredWidth: 280
                ColumnLayout {
                    spacing: 8
                    Text {
                        text: Tr.tr("Financial accounting")
                        color: BvContext.inkColor
                        font: BvContext.text.titleMedium
                    }
                    RowLayout {
                        spacing: 6
                        BvBadge { label: Tr.tr("New") }
                        BvBadge { label: Tr.tr("Free"); color: "#16A34A"; icon: "bolt" }
                        BvBadge { label: Tr.tr("Live"); color: "#EF4444"; icon: "videocam" }
                    }
                    RatingStars { rating: 3.5; size: 16; showValue: true; count: 1200 }
                    RatingStars { rating: 3.49; size: 16; showValue: true }
                    RowLayout {
                        spacing: 12
                        MoneyText { money: root.prices.paid }
                        MoneyText { money: root.prices.free; color: "#16A34A" }
                    }
                }
            }
            BvCard {
                tappable: true
                accessibleName: Tr.tr("Open course")
                Layout.preferredWidth: 240
                ColumnLayout {
                    spacing: 8
                    NetImage { Layout.preferredWidth: 208; Layout.preferredHeight: 100; radius: 12; url: "qrc:/assets/icon/brand_symbol.png" }
                    Text { text: Tr.tr("Open course"); color: BvContext.inkColor; font: AppTheme.font(14, 700) }
                }
            }
            ColumnLayout {
                spacing: 10
                RowLayout {
                    spacing: 10
                    BvAvatar { size: 48; name: "Ada Lovelace" }
                    BvAvatar { size: 48; name: "محمد علي" }
                    BvAvatar { size: 48; name: "Sara"; url: "data:image/png;base64,iVBORw0KGgo=" }
                    BvAvatar { size: 48; name: ""; radius: 24 }
                    BvAvatar { size: 48; name: "K"; url: "qrc:/assets/icon/brand_symbol.png" }
                }
                RowLayout {
                    spacing: 10
                    IconTile { icon: "school"; size: 40 }
                    IconTile { icon: "quiz"; size: 40; color: "#7C3AED" }
                    IconTile { icon: "workspace_premium"; size: 40; color: "#F59E0B" }
                    IconTile { icon: "forum"; size: 40; color: "#0E7C7B" }
                }
            }
        }

        RowLayout {
            spacing: 12
            StatTile { Layout.preferredWidth: 200; label: Tr.tr("Courses"); value: "12"; icon: "menu_book" }
            StatTile { Layout.preferredWidth: 200; label: Tr.tr("Certificates"); value: "3"; icon: "workspace_premium"; tint: "#F59E0B" }
            StatTile { Layout.preferredWidth: 200; label: Tr.tr("Points"); value: Fmt.compact(15300); icon: "bolt"; tint: "#7C3AED" }
        }

        RowLayout {
            spacing: 12
            NetImage { Layout.preferredWidth: 160; Layout.preferredHeight: 90; radius: 12; url: "qrc:/assets/icon/brand_symbol.png" }
            NetImage { Layout.preferredWidth: 160; Layout.preferredHeight: 90; radius: 12; url: "" }
            NetImage { Layout.preferredWidth: 160; Layout.preferredHeight: 90; radius: 12; url: "data:image/svg+xml;utf8,%3Csvg%3E%3Ctext%3EIntro%3C%2Ftext%3E%3C%2Fsvg%3E" }
            NetImage { Layout.preferredWidth: 160; Layout.preferredHeight: 90; radius: 12; title: Tr.tr("Financial accounting") }
            ShimmerBox { Layout.preferredWidth: 160; Layout.preferredHeight: 90; radius: 12 }
        }

        RowLayout {
            spacing: 12
            GradientButton { label: Tr.tr("Enrol now"); icon: "school" }
            GradientButton { label: Tr.tr("Enrol now"); loading: true; implicitWidth: 160 }
            GradientButton { label: Tr.tr("Continue"); enabled: false }
            GradientButton { label: Tr.tr("Sign in"); expand: true; implicitHeight: 44 }
        }

        RowLayout {
            spacing: 16
            AppTextField {
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 280
                label: Tr.tr("Email")
                hint: "name@example.com"
                icon: "mail"
                text: "ada@example.com"
            }
            AppTextField {
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 280
                label: Tr.tr("Password")
                icon: "lock"
                obscure: true
                text: "secret"
                suffix: Component { Icon { name: "visibility"; size: 20; color: BvContext.mutedColor } }
            }
            AppTextField {
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 280
                label: Tr.tr("Full name")
                hint: Tr.tr("Full name")
                validator: text => text.trim() === "" ? Tr.tr("This field is required") : ""
                Component.onCompleted: validate()
            }
        }

        // AppTextArea: empty with its hint, grown with its text, scrolled.
        RowLayout {
            spacing: 16
            AppTextArea {
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 280
                hint: Tr.tr("Write a message…")
            }
            AppTextArea {
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 280
                minLines: 2
                maxLines: 4
                text: "Debit the asset account.\nCredit the revenue account."
            }
            AppTextArea {
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 280
                maxLines: 3
                errored: true
                text: "One\nTwo\nThree\nFour\nFive"
            }
        }

        RowLayout {
            spacing: 16
            BvCard {
                Layout.preferredWidth: 300
                EmptyState {
                    width: 268
                    icon: "menu_book"
                    title: Tr.tr("No courses yet")
                    message: Tr.tr("Browse the catalogue to find your first course.")
                    actionLabel: Tr.tr("Browse courses")
                    actionEnabled: true
                }
            }
            BvCard {
                Layout.preferredWidth: 300
                ErrorState {
                    width: 268
                    message: Tr.tr("No internet connection")
                    retryable: true
                }
            }
            BvCard {
                Layout.preferredWidth: 260
                Layout.fillHeight: true
                padding: 0
                LoadingList { width: 260; height: 260; count: 3; itemHeight: 60 }
            }
        }

        Caption { text: "BvAppBar · StateView (loading, error, empty)" }
        BvCard {
            Layout.fillWidth: true
            padding: 0
            ColumnLayout {
                width: parent.width
                spacing: 0
                BvAppBar {
                    Layout.fillWidth: true
                    title: Tr.tr("Cart")
                    showBack: true
                    backToRouter: false
                    ToolButton {
                        Accessible.name: Tr.tr("Share")
                        contentItem: Icon { name: "share"; size: Units.iconTool }
                    }
                }
                BvAppBar {
                    Layout.fillWidth: true
                    title: Tr.tr("Messages")
                    showBack: false
                }
            }
        }
        RowLayout {
            spacing: 16
            BvCard {
                Layout.preferredWidth: 280
                padding: 0
                StateView {
                    implicitWidth: 280
                    implicitHeight: 280
                    loading: true
                    loadingCount: 3
                    loadingItemHeight: 60
                }
            }
            BvCard {
                Layout.preferredWidth: 280
                padding: 0
                StateView {
                    implicitWidth: 280
                    implicitHeight: 280
                    error: Tr.tr("No internet connection")
                }
            }
            BvCard {
                Layout.preferredWidth: 280
                padding: 0
                StateView {
                    implicitWidth: 280
                    implicitHeight: 280
                    empty: true
                    emptyIcon: "shopping_bag"
                    emptyTitle: Tr.tr("Your cart is empty")
                    emptyActionLabel: Tr.tr("Browse courses")
                }
            }
        }

        Caption { text: "SoftButton · GradientBanner · MenuTile" }
        RowLayout {
            spacing: 16
            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                spacing: 10
                SoftButton { label: Tr.tr("Continue learning"); icon.name: "play_circle" }
                SoftButton { label: Tr.tr("Share"); icon.name: "share"; color: "#0E7C7B"; implicitHeight: 40 }
                SoftButton { label: Tr.tr("Log out"); icon.name: "logout"; color: "#EF4444" }
                // Focused from the keyboard, so the picture shows the focus ring.
                SoftButton {
                    id: focusedSoft
                    label: Tr.tr("Certificates")
                    icon.name: "workspace_premium"
                    color: "#F59E0B"
                    // Once the window is active (focus given before is not keyboard focus).
                    Timer { interval: 300; running: true; onTriggered: focusedSoft.forceActiveFocus(Qt.TabFocusReason) }
                }
            }
            GradientBanner {
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 340
                ColumnLayout {
                    width: parent.width
                    spacing: 6
                    Label {
                        text: Tr.tr("Welcome back")
                        color: "white"
                        font: AppTheme.font(20, 800)
                    }
                    Label {
                        Layout.fillWidth: true
                        text: Tr.trPlural(3, "You have @count course in progress", "You have @count courses in progress")
                        color: Qt.rgba(1, 1, 1, 0.85)
                        font: AppTheme.font(13)
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        text: Tr.trPlural(1, "You have @count course in progress", "You have @count courses in progress")
                        color: Qt.rgba(1, 1, 1, 0.85)
                        font: AppTheme.font(13)
                    }
                }
            }
            BvCard {
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 300
                padding: 6
                ColumnLayout {
                    width: parent.width
                    spacing: 0
                    MenuTile { icon.name: "menu_book"; title: Tr.tr("My courses"); subtitle: Tr.trPlural(12, "@count lesson", "@count lessons") }
                    MenuTile { icon.name: "notifications"; title: Tr.tr("Notifications"); count: 3; color: "#7C3AED" }
                    MenuTile { icon.name: "workspace_premium"; title: Tr.tr("Certificates"); subtitle: Tr.trPlural(1, "@count lesson", "@count lessons"); color: "#F59E0B" }
                    MenuTile { icon.name: "logout"; title: Tr.tr("Log out"); color: "#EF4444"; titleColor: "#EF4444"; trailing: Component { Item {} } }
                }
            }
        }

        Caption { text: "AdaptiveCardRail (5 cards, 190–260; 2 cards; none) · PullToRefresh" }
        RowLayout {
            spacing: 16
            ColumnLayout {
                Layout.preferredWidth: 600
                Layout.alignment: Qt.AlignTop
                spacing: 10
                Repeater {
                    model: [5, 2, 0]
                    delegate: Rectangle {
                        id: railFrame
                        required property int modelData
                        Layout.fillWidth: true
                        implicitHeight: rail.implicitHeight
                        color: "transparent"
                        border { width: 1; color: BvContext.borderColor }
                        AdaptiveCardRail {
                            id: rail
                            width: parent.width
                            itemCount: railFrame.modelData
                            minItemWidth: 190
                            maxItemWidth: 260
                            bandHeight: 40
                            delegate: BvCard {
                                required property int index
                                padding: 12
                                Label {
                                    text: Tr.tr("Lesson @n", { n: index + 1 })
                                    color: BvContext.inkColor
                                    font: AppTheme.font(13, 700)
                                }
                            }
                        }
                    }
                }
            }
            BvCard {
                Layout.preferredWidth: 280
                Layout.preferredHeight: 200
                padding: 0
                ListView {
                    id: refreshList
                    anchors.fill: parent
                    clip: true
                    model: 6
                    delegate: ItemDelegate {
                        required property int index
                        width: ListView.view.width
                        text: Tr.tr("Lesson @n", { n: index + 1 })
                    }
                }
                PullToRefresh {
                    target: refreshList
                    // Shown mid-refresh: the promise never settles here.
                    action: () => new Promise(() => {})
                    Component.onCompleted: refresh()
                }
            }
        }
        Caption { text: "DatePicker (10 March to 20 April 2027) · TimePicker (the language's clock; 24 hours)" }
        RowLayout {
            spacing: 28
            DatePicker {
                Layout.preferredWidth: 320
                Layout.alignment: Qt.AlignTop
                from: "2027-03-10"
                to: "2027-04-20"
                selected: "2027-03-21"
            }
            TimePicker {
                Layout.preferredWidth: 240
                Layout.alignment: Qt.AlignTop
                minutes: 18 * 60 + 30
            }
            TimePicker {
                Layout.preferredWidth: 200
                Layout.alignment: Qt.AlignTop
                minutes: 9 * 60 + 5
                twelveHour: false
            }
        }

        Caption { text: "Status colours (text on soft fill · label on fill) · DialogButton · counted phrases" }
        RowLayout {
            spacing: 16
            component Swatch: ColumnLayout {
                id: swatch
                required property string name
                required property color tone
                required property color soft
                spacing: 6
                Rectangle {
                    implicitWidth: 132
                    implicitHeight: 34
                    radius: 10
                    color: swatch.soft
                    Label { anchors.centerIn: parent; text: swatch.name; color: swatch.tone; font: AppTheme.font(13, 700) }
                }
                Rectangle {
                    implicitWidth: 132
                    implicitHeight: 34
                    radius: 10
                    color: swatch.tone
                    Label { anchors.centerIn: parent; text: swatch.name; color: Theme.onColor(swatch.tone); font: AppTheme.font(13, 700) }
                }
            }
            BvCard {
                Layout.alignment: Qt.AlignTop
                padding: 12
                GridLayout {
                    columns: 2
                    rowSpacing: 10
                    columnSpacing: 10
                    Swatch { name: Tr.tr("Paid"); tone: Theme.successColor; soft: Theme.successSoftColor }
                    Swatch { name: Tr.tr("Marked for review"); tone: Theme.warningColor; soft: Theme.warningSoftColor }
                    Swatch { name: Tr.tr("Upcoming"); tone: Theme.infoColor; soft: Theme.infoSoftColor }
                    Swatch { name: Tr.tr("Not passed"); tone: Theme.dangerColor; soft: Theme.dangerSoftColor }
                }
            }
            BvCard {
                Layout.alignment: Qt.AlignTop
                padding: 12
                ColumnLayout {
                    spacing: 10
                    RowLayout {
                        spacing: 8
                        DialogButton { text: Tr.tr("Cancel"); flat: true }
                        DialogButton { text: Tr.tr("Send"); highlighted: true }
                    }
                    RowLayout {
                        spacing: 8
                        DialogButton { text: Tr.tr("Remove") }
                        DialogButton { text: Tr.tr("Delete"); highlighted: true; tone: Theme.dangerColor }
                        DialogButton { text: Tr.tr("Log out"); highlighted: true; busy: true }
                    }
                    RowLayout {
                        spacing: 8
                        DialogButton { text: Tr.tr("Prev"); flat: true; tone: Theme.accent; icon.name: Tr.rightToLeft ? "chevron_right" : "chevron_left" }
                        DialogButton { text: Tr.tr("Next"); flat: true; tone: Theme.accent; icon.name: Tr.rightToLeft ? "chevron_left" : "chevron_right"; iconAtEnd: true }
                        DialogButton { text: Tr.tr("Check payment status"); tone: Theme.accent; icon.name: "refresh" }
                    }
                    RowLayout {
                        spacing: 8
                        RoundIconButton { label: Tr.tr("Send"); iconName: "send"; mirrorIcon: true }
                        RoundIconButton { label: Tr.tr("Send"); iconName: "send"; busy: true }
                        RoundIconButton { label: Tr.tr("Send"); iconName: "send"; enabled: false }
                        RoundIconButton { label: Tr.tr("Close"); iconName: "close"; flat: true }
                        FloatingButton { iconName: "add"; label: Tr.tr("Section") }
                        RoundIconButton { label: Tr.tr("Watch the preview"); iconName: "play_arrow"; iconFilled: true; tone: "white"; iconColor: Theme.primary; implicitWidth: 56; implicitHeight: 56; iconSize: 32 }
                    }
                    RowLayout {
                        spacing: 8
                        StatTile { Layout.preferredWidth: 150; label: Tr.tr("Students"); value: "1.2K"; icon: "group"; tint: Theme.infoColor }
                        IconTile { icon: "checklist"; color: "#0F2C4C" }
                        IconTile { icon: "verified"; color: Theme.successColor }
                    }
                }
            }
            BvCard {
                Layout.alignment: Qt.AlignTop
                Layout.fillWidth: true
                padding: 12
                ColumnLayout {
                    width: parent.width
                    spacing: 4
                    Repeater {
                        model: [0, 1, 2, 3, 11, 100]
                        delegate: Label {
                            required property int modelData
                            Layout.fillWidth: true
                            text: Tr.trPlural(modelData, "@n topic", "@n topics", { n: modelData }) + " · "
                                  + Tr.trPlural(modelData, "@n reply", "@n replies", { n: modelData }) + " · "
                                  + Tr.trPlural(modelData, "@nm ago", "@nm ago", { n: modelData })
                            color: BvContext.inkColor
                            font: AppTheme.font(13)
                            horizontalAlignment: Text.AlignLeft
                        }
                    }
                    Label {
                        Layout.fillWidth: true
                        text: Fmt.dateTime("2025-10-28T20:59:00") + " · " + Fmt.number(1234567)
                        color: BvContext.mutedColor
                        font: AppTheme.font(13)
                        horizontalAlignment: Text.AlignLeft
                    }
                }
            }
        }
        Item { Layout.preferredHeight: 80 }
    }

    OverlayHost {
        anchors.fill: parent
        overlays: AppOverlays
    }
}
