pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.common
import KavimPlus.modules.home
import KavimPlus.Framework

// The shell's Home tab: the greeting, the search entry, the activation card
// or the checklist, the shortcuts and the server's sections in its order.
Page {
    id: root
    objectName: "homePage"

    required property HomeController controller
    // The shell around the tab, for its app-bar actions.
    property ShellHost shell: null

    background: Rectangle { color: Theme.backgroundColor }

    header: BvAppBar {
        showBack: false
        titleContent: RowLayout {
            anchors.fill: parent
            spacing: Units.snug

        BrandHeader {
            objectName: "homeBrand"
            visible: root.controller.showsBrand
            Layout.preferredHeight: 32
            config: root.controller.config === undefined ? null : root.controller.config
            size: 32
        }
        BvAvatar {
            objectName: "homeAvatar"
            visible: !root.controller.showsBrand && root.controller.signedIn
            Layout.preferredWidth: 36
            Layout.preferredHeight: 36
            size: 36
            url: root.controller.avatar
            name: root.controller.userName
        }
        ColumnLayout {
            visible: !root.controller.showsBrand
            Layout.fillWidth: true
            spacing: 0
            Label {
                objectName: "homeGreeting"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                // The name isolated: either script reads in its place.
                text: root.controller.signedIn
                      ? Tr.tr("Hi, @name 👋", { name: String.fromCharCode(0x2068) + root.controller.firstName
                                                      + String.fromCharCode(0x2069) })
                      : Tr.tr("Welcome to")
                font: Type.sized(12, 600)
                color: Theme.mutedColor
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            Label {
                objectName: "homeGreetingTitle"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.controller.signedIn ? Tr.tr("Ready to learn?") : root.controller.siteName
                font: Type.sized(18, 700)
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
        }
            Item { visible: root.controller.showsBrand; Layout.fillWidth: true }
        }
        ShellActions {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.shell !== null
            shell: root.shell
        }
    }

    StateView {
        id: states
        name: "home"
        loadingName: "homeSkeleton"
        anchors.fill: parent
        loading: root.controller.loading
        loadingContent: HomeSkeleton { anchors.fill: parent }
        error: root.controller.showsError ? root.controller.error : ""
        onRetry: root.controller.reload()
    }

    Flickable {
        id: list
        objectName: "homeList"
        anchors.fill: parent
        visible: states.showing === "content"
        contentWidth: width
        contentHeight: column.height + 32
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}
        onContentYChanged: root.buildNear()
        onHeightChanged: root.buildNear()
        onVisibleChanged: root.buildNear()

        Column {
            id: column
            width: list.width
            // New sections are weighed once the column has laid them out.
            onPositioningComplete: root.buildNear()

            // --- search entry
            ItemDelegate {
                id: search
                objectName: "homeSearch"
                x: Units.xl
                width: parent.width - 2 * Units.xl
                height: 50
                topInset: 0
                bottomInset: 0
                text: Tr.tr("What do you want to learn today?")
                Accessible.name: text
                focusPolicy: Qt.StrongFocus
                background: Rectangle {
                    radius: height / 2
                    color: Theme.cardColor
                    border { color: Theme.borderColor; width: 1 }
                    FocusRing { control: search; cornerRadius: height / 2 }
                }
                contentItem: RowLayout {
                    spacing: Units.snug
                    Icon { name: "search"; size: Units.iconM; color: Theme.mutedColor }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: search.text
                        font: Type.body
                        color: Theme.mutedColor
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }
                }
                onClicked: root.controller.openSearch()
            }

            // --- the activation card (academy mode) or the checklist
            Item {
                visible: root.controller.academy
                width: parent.width
                height: visible ? activate.height + Units.cozy : 0
                BvCard {
                    id: activate
                    objectName: "homeActivate"
                    x: Units.xl
                    y: Units.cozy
                    width: parent.width - 2 * Units.xl
                    tappable: true
                    accessibleName: Tr.tr("Activate a course")
                    onTapped: root.controller.activateCourse()
                    RowLayout {
                        width: parent.width
                        spacing: Units.m
                        BrandGradientBox {
                            Layout.preferredWidth: 46
                            Layout.preferredHeight: 46
                            radius: Units.radiusM
                            gradient: BvColors.gradient
                            Icon { anchors.centerIn: parent; name: "key"; size: Units.iconTool; color: "white" }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Units.xxs
                            Label {
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                text: Tr.tr("Activate a course")
                                font: Type.titleSmall
                                elide: Text.ElideRight
                                horizontalAlignment: Text.AlignLeft
                            }
                            Label {
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                text: Tr.tr("Have a code? Unlock your course now")
                                font: Type.caption
                                color: Theme.mutedColor
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                horizontalAlignment: Text.AlignLeft
                            }
                        }
                        Icon {
                            name: Tr.rightToLeft ? "chevron_left" : "chevron_right"
                            size: Units.iconM
                            color: Theme.mutedColor
                        }
                    }
                }
            }
            GettingStartedCard {
                visible: !root.controller.academy && shown
                width: parent.width
                controller: root.controller.gettingStarted
            }

            // --- shortcuts
            Item {
                objectName: "homeShortcuts"
                visible: root.controller.tutorsOn || root.controller.storeOn
                width: parent.width
                height: visible ? shortcutRow.height + Units.cozy : 0
                RowLayout {
                    id: shortcutRow
                    x: Units.xl
                    y: Units.cozy
                    width: parent.width - 2 * Units.xl
                    spacing: Units.snug
                    ShortcutTile {
                        objectName: "homeShortcutTutors"
                        visible: root.controller.tutorsOn
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        icon: "person_search"
                        title: Tr.tr("Find a tutor")
                        subtitle: Tr.tr("One-to-one help online or near you")
                        onTapped: root.controller.openTutors()
                    }
                    ShortcutTile {
                        objectName: "homeShortcutStore"
                        visible: root.controller.storeOn
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        icon: "storefront"
                        title: Tr.tr("Store")
                        subtitle: Tr.tr("eBooks, books and templates")
                        onTapped: root.controller.openStore()
                    }
                }
            }

            // --- the server's sections
            Repeater {
                model: root.controller.sections
                delegate: HomeSectionView {
                    width: column.width
                    controller: root.controller
                }
            }
        }
    }

    FocusScroller { flickable: list }

    // A section is built once its place comes within a screen below the
    // view, so a learner who never scrolls never pays for the rest, and one
    // who scrolls, or tabs down, finds the next section already there.
    function buildNear() {
        if (!list.visible || list.height <= 0)
            return;
        const reach = list.contentY + 2 * list.height;
        // Places summed in the column's order rather than read from `y`: a
        // new section sits at the top until the column lays it out.
        let top = 0;
        for (let i = 0; i < column.children.length && top < reach; ++i) {
            const child = column.children[i];
            if (!child.visible)
                continue;
            const section = child as HomeSectionView;
            if (section !== null)
                section.built = true;
            top += child.height;
        }
    }

    PullToRefresh {
        target: list
        anchors.fill: list
        visible: list.visible
        action: () => root.controller.refresh()
    }

    component ShortcutTile: BvCard {
        id: tile
        property string icon
        property string title
        property string subtitle
        tappable: true
        accessibleName: title
        RowLayout {
            width: parent.width
            spacing: Units.m
            BrandGradientBox {
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                radius: Units.radiusM
                gradient: BvColors.gradient
                Icon { anchors.centerIn: parent; name: tile.icon; size: 22; color: "white" }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Units.xxs
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: tile.title
                    font: Type.titleSmall
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    horizontalAlignment: Text.AlignLeft
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: tile.subtitle
                    font: Type.sized(11)
                    color: Theme.mutedColor
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    horizontalAlignment: Text.AlignLeft
                }
            }
        }
    }
}
