import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KavimPlus.core
import KavimPlus.modules.home
import KavimPlus.Framework

// The rails' cells are made by AdaptiveCardRail, in its own file: bound
// components could not be handed to it, so the delegates reach this view by
// its id and the linter is told they may.
// qmllint disable unqualified

// One server section of the home tab, drawn by its type. The controller has
// already compared the type and read the items; a block without a type (an
// unknown or misspelt one, or items that did not read) draws nothing.
Item {
    id: root

    required property int index
    required property var modelData
    required property HomeController controller

    readonly property var block: modelData
    readonly property string type: block ? block.type : ""
    readonly property var items: block ? block.items : []
    readonly property var extra: block ? block.extra : ({})
    readonly property var rail: block ? block.rail : null
    // The server's title, else the section's own phrase.
    readonly property string heading: !block ? ""
        : (block.title !== null && block.title !== undefined ? block.title : Tr.tr(block.defaultTitle))
    readonly property string overline: block && block.subtitle !== null && block.subtitle !== undefined
                                       ? block.subtitle : ""
    readonly property bool academy: controller.academy

    readonly property var kinds: ({
        "hero": heroKind,
        "categories": categoryKind,
        "featured_courses": courseKind,
        "popular_courses": courseKind,
        "new_courses": courseKind,
        "free_courses": courseKind,
        "stats": statsKind,
        "features": rowKind,
        "how_it_works": rowKind,
        "instructors": instructorKind,
        "testimonials": testimonialKind,
        "learning_paths": miniKind,
        "bundles": miniKind,
        "blog": miniKind,
        "events": miniKind,
        "membership": planKind,
        "faq": faqKind,
        "cta": ctaKind,
        "banner": bannerKind,
        "video": videoKind
    })

    objectName: "homeSection-" + (type !== "" ? type : "none")
    visible: type !== ""
    implicitHeight: view.item ? view.implicitHeight : 0
    height: implicitHeight

    Loader {
        id: view
        width: root.width
        sourceComponent: root.type !== "" && root.kinds.hasOwnProperty(root.type) ? root.kinds[root.type] : null
    }

    // A cell's width: the rail's, else the fallback of its kind.
    function cellWidth(given) {
        return given > 0 || !root.rail || root.rail.fallbackWidth <= 0 ? given : root.rail.fallbackWidth
    }

    function plural(n, singular, plural) {
        return Tr.trPlural(n, singular, plural, { n: n })
    }

    function miniSubtitle(item) {
        switch (root.type) {
        case "learning_paths": return root.plural(item.coursesCount, "@n course", "@n courses")
        case "bundles":
            Tr.revision; // the price's "Free" is translated when read
            return root.plural(item.coursesCount, "@n course", "@n courses") + " · " + item.price.label
        case "blog": return Fmt.date(item.publishedAt)
        case "events": return Fmt.dateTime(item.startTime)
        }
        return ""
    }

    function miniBadge(item) {
        if (root.type === "bundles")
            return item.savingPercent >= 1 ? "-" + item.savingPercent + "%" : ""
        if (root.type === "events")
            return item.isFree ? Tr.tr("Free") : item.price.formatted
        return ""
    }

    // The views below take the section view as `section`: an inline
    // component sees nothing of the file around it.
    component Header: SectionHeader {
        required property var section
        objectName: "homeSectionHeader"
        width: section.width
        title: section.heading
        subtitle: section.overline
        actionLabel: section.block && section.block.action !== "" ? Tr.tr(section.block.action) : ""
        onAction: section.controller.openAction(section.index)
    }

    component Rail: AdaptiveCardRail {
        required property var section
        objectName: "homeRail"
        width: section.width
        itemCount: section.items.length
        bandHeight: section.rail ? section.rail.emptyHeight : 0
        spacing: section.rail ? section.rail.gap : 12
        minItemWidth: section.rail ? section.rail.minWidth : 200
        maxItemWidth: section.rail ? section.rail.maxWidth : 300
    }

    // --- hero
    Component {
        id: heroKind
        Item {
            id: heroItem
            implicitHeight: heroBanner.implicitHeight + Units.cozy
            readonly property var featured: root.extra.featured === undefined ? null : root.extra.featured
            readonly property var figures: root.extra.stats
            GradientBanner {
                id: heroBanner
                objectName: "homeHero"
                x: Units.xl
                y: Units.cozy
                width: root.width - 2 * Units.xl
                ColumnLayout {
                    width: parent.width
                    spacing: Units.m
                    Rectangle {
                        objectName: "heroBadge"
                        visible: root.extra.badge !== ""
                        Layout.preferredWidth: badgeRow.implicitWidth + 20
                        Layout.preferredHeight: badgeRow.implicitHeight + 8
                        radius: height / 2
                        color: Qt.rgba(1, 1, 1, 0.18)
                        Row {
                            id: badgeRow
                            anchors.centerIn: parent
                            spacing: Units.xs
                            Icon { name: "auto_awesome"; size: 13; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                            Label {
                                textFormat: Text.PlainText
                                text: root.extra.badge
                                color: "white"
                                font: Type.sized(11, 700)
                                anchors.verticalCenter: parent.verticalCenter
                            }
                        }
                    }
                    Label {
                        objectName: "heroTitle"
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: root.block.title !== null && root.block.title !== undefined ? root.block.title
                                                                                          : Tr.tr("Learn without limits")
                        color: "white"
                        font: Type.sized(24, 800)
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        visible: root.overline !== ""
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: root.overline
                        color: Qt.rgba(1, 1, 1, 0.82)
                        font: Type.sized(13)
                        wrapMode: Text.Wrap
                        maximumLineCount: 3
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }
                    RowLayout {
                        objectName: "heroStats"
                        visible: root.extra.showStats === true
                        Layout.fillWidth: true
                        spacing: Units.xxl
                        Repeater {
                            model: [["courses", "Courses"], ["learners", "Learners"], ["instructors", "Instructors"]]
                            delegate: ColumnLayout {
                                id: figure
                                required property var modelData
                                spacing: 0
                                Label {
                                    objectName: "heroFigure"
                                    textFormat: Text.PlainText
                                    text: Fmt.compact(heroItem.figures[figure.modelData[0]]) + "+"
                                    color: "white"
                                    font: Type.sized(18, 800)
                                    horizontalAlignment: Text.AlignLeft
                                }
                                Label {
                                    textFormat: Text.PlainText
                                    text: Tr.tr(figure.modelData[1])
                                    color: Qt.rgba(1, 1, 1, 0.7)
                                    font: Type.sized(11)
                                    horizontalAlignment: Text.AlignLeft
                                }
                            }
                        }
                        Item { Layout.fillWidth: true }
                    }
                    ItemDelegate {
                        id: strip
                        objectName: "heroFeatured"
                        visible: heroItem.featured !== null
                        Layout.fillWidth: true
                        padding: Units.s
                        text: visible ? heroItem.featured.title : ""
                        Accessible.name: text
                        focusPolicy: Qt.StrongFocus
                        background: Rectangle {
                            radius: Units.radiusM
                            color: Qt.rgba(1, 1, 1, strip.hovered ? 0.22 : 0.14)
                            FocusRing { control: strip; cornerRadius: Units.radiusM }
                        }
                        contentItem: RowLayout {
                            spacing: Units.m
                            NetImage {
                                Layout.preferredWidth: 72
                                Layout.preferredHeight: 50
                                radius: 8
                                url: strip.visible && heroItem.featured.thumbnail
                                     ? heroItem.featured.thumbnail : ""
                                title: strip.text
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: Units.xxs
                                Label {
                                    textFormat: Text.PlainText
                                    Layout.fillWidth: true
                                    text: Tr.tr("Featured").toUpperCase()
                                    color: Qt.rgba(1, 1, 1, 0.8)
                                    font: Type.sized(10, 700, Tr.rightToLeft ? 0 : 1.2)
                                    horizontalAlignment: Text.AlignLeft
                                }
                                Label {
                                    textFormat: Text.PlainText
                                    Layout.fillWidth: true
                                    text: strip.text
                                    color: "white"
                                    font: Type.labelSmall
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    horizontalAlignment: Text.AlignLeft
                                }
                            }
                            Icon {
                                name: Tr.rightToLeft ? "arrow_back" : "arrow_forward"
                                size: Units.iconM
                                color: "white"
                            }
                        }
                        onClicked: root.controller.openFeatured(root.index)
                    }
                }
            }
        }
    }

    // --- categories
    Component {
        id: categoryKind
        Column {
            Header { section: root }
            Rail {
                section: root
                delegate: Item {
                    id: cell
                    required property int index
                    readonly property var category: root.items[index]
                    implicitHeight: chip.implicitHeight
                    height: chip.implicitHeight
                    ItemDelegate {
                        id: chip
                        objectName: "homeCategory" + cell.index
                        width: cell.width
                        padding: Units.m
                        text: cell.category.name
                        Accessible.name: text
                        focusPolicy: Qt.StrongFocus
                        background: Rectangle {
                            radius: 14
                            color: Theme.cardColor
                            border { color: Theme.borderColor; width: 1 }
                            FocusRing { control: chip; cornerRadius: 14 }
                        }
                        contentItem: RowLayout {
                            spacing: Units.snug
                            NetImage {
                                visible: cell.category.image !== null && cell.category.image !== undefined
                                         && cell.category.image !== ""
                                Layout.preferredWidth: 40
                                Layout.preferredHeight: 40
                                radius: Units.radiusS
                                url: visible ? cell.category.image : ""
                                title: cell.category.name
                            }
                            IconTile {
                                visible: !(cell.category.image !== null && cell.category.image !== undefined
                                           && cell.category.image !== "")
                                size: 40
                                icon: "category"
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: Units.xxs
                                Label {
                                    textFormat: Text.PlainText
                                    Layout.fillWidth: true
                                    text: cell.category.name
                                    font: Type.sized(13, 700)
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    horizontalAlignment: Text.AlignLeft
                                }
                                Label {
                                    textFormat: Text.PlainText
                                    Layout.fillWidth: true
                                    text: root.plural(cell.category.coursesCount, "@n course", "@n courses")
                                    font: Type.sized(11)
                                    color: Theme.mutedColor
                                    elide: Text.ElideRight
                                    horizontalAlignment: Text.AlignLeft
                                }
                            }
                        }
                        onClicked: root.controller.openItem(root.index, cell.index)
                    }
                }
            }
        }
    }

    // --- course rails
    Component {
        id: courseKind
        Column {
            Header { section: root }
            Rail {
                section: root
                delegate: Item {
                    id: courseCell
                    required property int index
                    implicitHeight: card.implicitHeight
                    height: card.implicitHeight
                    CourseCard {
                        id: card
                        objectName: "homeCourse" + courseCell.index
                        width: root.cellWidth(courseCell.width)
                        course: root.items[courseCell.index]
                        showRating: !root.academy
                    }
                }
            }
        }
    }

    // --- stats
    Component {
        id: statsKind
        Item {
            implicitHeight: card.implicitHeight + Units.xxl
            BvCard {
                id: card
                objectName: "homeStats"
                x: Units.xl
                y: Units.xxl
                width: root.width - 2 * Units.xl
                Row {
                    id: figures
                    width: parent.width
                    Repeater {
                        model: [["courses", "Courses", "local_library"], ["learners", "Learners", "group"],
                                ["instructors", "Instructors", "co_present"],
                                ["certificates", "Certificates", "workspace_premium"]]
                        delegate: Item {
                            id: figure
                            required property var modelData
                            width: figures.width / 4
                            height: column.implicitHeight
                            Column {
                                id: column
                                width: parent.width
                                spacing: Units.xxs
                                Icon {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    name: figure.modelData[2]
                                    size: Units.iconL
                                    color: Theme.accent
                                }
                                Label {
                                    objectName: "statsFigure"
                                    textFormat: Text.PlainText
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: Fmt.compact(root.extra[figure.modelData[0]]) + "+"
                                    font: Type.sized(18, 800)
                                }
                                Label {
                                    textFormat: Text.PlainText
                                    width: parent.width
                                    text: Tr.tr(figure.modelData[1])
                                    font: Type.sized(11)
                                    color: Theme.mutedColor
                                    horizontalAlignment: Text.AlignHCenter
                                    elide: Text.ElideRight
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // --- features and steps
    Component {
        id: rowKind
        Column {
            Header { section: root; visible: root.block.title !== null && root.block.title !== undefined; height: visible ? implicitHeight : 0 }
            Item {
                width: root.width
                height: root.block.title !== null && root.block.title !== undefined ? 0 : Units.xxl
            }
            Column {
                x: Units.xl
                width: root.width - 2 * Units.xl
                spacing: Units.snug
                Repeater {
                    model: root.items
                    delegate: BvCard {
                        id: rowCard
                        required property int index
                        required property var modelData
                        objectName: "homeRow" + index
                        width: parent.width
                        padding: Units.cozy
                        RowLayout {
                            width: parent.width
                            spacing: Units.m
                            IconTile {
                                visible: root.type === "features"
                                Layout.alignment: Qt.AlignTop
                                size: 40
                                icon: "check_circle"
                            }
                            BrandGradientBox {
                                visible: root.type === "how_it_works"
                                Layout.alignment: Qt.AlignTop
                                Layout.preferredWidth: 40
                                Layout.preferredHeight: 40
                                radius: Units.radiusM
                                gradient: BvColors.gradient
                                Label {
                                    objectName: "stepNumber"
                                    textFormat: Text.PlainText
                                    anchors.centerIn: parent
                                    text: String(rowCard.index + 1)
                                    color: "white"
                                    font: Type.sized(16, 800)
                                }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: Units.xxs
                                Label {
                                    textFormat: Text.PlainText
                                    Layout.fillWidth: true
                                    text: rowCard.modelData.title
                                    font: Type.titleSmall
                                    wrapMode: Text.Wrap
                                    horizontalAlignment: Text.AlignLeft
                                }
                                Label {
                                    textFormat: Text.PlainText
                                    Layout.fillWidth: true
                                    text: rowCard.modelData.text
                                    font: Type.sized(12)
                                    color: Theme.mutedColor
                                    wrapMode: Text.Wrap
                                    horizontalAlignment: Text.AlignLeft
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // --- instructors
    Component {
        id: instructorKind
        Column {
            Header { section: root }
            Rail {
                section: root
                delegate: Item {
                    id: cell
                    required property int index
                    implicitHeight: person.implicitHeight
                    height: person.implicitHeight
                    ItemDelegate {
                        id: person
                        width: root.cellWidth(cell.width)
                        readonly property var item: root.items[cell.index]
                        objectName: "homeInstructor" + cell.index
                        padding: Units.s
                        text: item.name
                        Accessible.name: text
                        focusPolicy: Qt.StrongFocus
                        background: Rectangle {
                            radius: Units.radiusL
                            color: person.hovered ? Theme.withAlpha(Theme.inkColor, 0.04) : "transparent"
                            FocusRing { control: person; cornerRadius: Units.radiusL }
                        }
                        contentItem: ColumnLayout {
                            spacing: Units.xs
                            Rectangle {
                                Layout.alignment: Qt.AlignHCenter
                                Layout.preferredWidth: 72
                                Layout.preferredHeight: 72
                                radius: 36
                                gradient: Gradient {
                                    orientation: Gradient.Horizontal
                                    GradientStop { position: 0; color: BvColors.primary }
                                    GradientStop { position: 1; color: BvColors.primary2 }
                                }
                                Rectangle {
                                    anchors.centerIn: parent
                                    width: 68
                                    height: 68
                                    radius: 34
                                    color: Theme.backgroundColor
                                }
                                BvAvatar {
                                    anchors.centerIn: parent
                                    size: 66
                                    radius: 33
                                    url: person.item.avatar
                                    name: person.item.name
                                }
                            }
                            Label {
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                text: person.item.name
                                font: Type.sized(12, 700)
                                horizontalAlignment: Text.AlignHCenter
                                elide: Text.ElideRight
                                maximumLineCount: 1
                            }
                            Label {
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                text: Tr.trPlural(person.item.coursesCount, "@n course", "@n courses",
                                                  { n: person.item.coursesText })
                                font: Type.sized(11)
                                color: Theme.mutedColor
                                horizontalAlignment: Text.AlignHCenter
                            }
                        }
                        onClicked: root.controller.openItem(root.index, cell.index)
                    }
                }
            }
        }
    }

    // --- testimonials
    Component {
        id: testimonialKind
        Column {
            Header { section: root }
            Rail {
                section: root
                delegate: Item {
                    id: cell
                    required property int index
                    implicitHeight: quote.implicitHeight
                    height: quote.implicitHeight
                    BvCard {
                        id: quote
                        width: root.cellWidth(cell.width)
                        readonly property var item: root.items[cell.index]
                        objectName: "homeTestimonial" + cell.index
                        ColumnLayout {
                            width: parent.width
                            spacing: Units.s
                            RatingStars { rating: quote.item.rating; size: 13 }
                            Label {
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                text: "\u201C" + quote.item.message + "\u201D"
                                font: Type.body
                                lineHeight: 1.4
                                wrapMode: Text.Wrap
                                maximumLineCount: 3
                                elide: Text.ElideRight
                                horizontalAlignment: Text.AlignLeft
                            }
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: Units.s
                                BvAvatar { size: 32; url: quote.item.image; name: quote.item.name }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 0
                                    Label {
                                        textFormat: Text.PlainText
                                        Layout.fillWidth: true
                                        text: quote.item.name
                                        font: Type.sized(12, 700)
                                        elide: Text.ElideRight
                                        horizontalAlignment: Text.AlignLeft
                                    }
                                    Label {
                                        objectName: "testimonialDetail"
                                        textFormat: Text.PlainText
                                        Layout.fillWidth: true
                                        text: quote.item.detail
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
                }
            }
        }
    }

    // --- learning paths, bundles, blog posts, events
    Component {
        id: miniKind
        Column {
            Header { section: root }
            Rail {
                section: root
                delegate: Item {
                    id: cell
                    required property int index
                    implicitHeight: mini.implicitHeight
                    height: mini.implicitHeight
                    MiniCard {
                        id: mini
                        width: root.cellWidth(cell.width)
                        readonly property var item: root.items[cell.index]
                        objectName: "homeMiniCard" + cell.index
                        title: item.title
                        image: root.type === "events" ? (item.image ? item.image : "")
                                                      : (item.thumbnail ? item.thumbnail : "")
                        subtitle: root.miniSubtitle(item)
                        badge: root.miniBadge(item)
                        onTapped: root.controller.openItem(root.index, cell.index)
                    }
                }
            }
        }
    }

    // --- membership plans
    Component {
        id: planKind
        Column {
            Header { section: root }
            Rail {
                section: root
                delegate: Item {
                    id: cell
                    required property int index
                    implicitHeight: plan.implicitHeight
                    height: plan.implicitHeight
                    BvCard {
                        id: plan
                        width: root.cellWidth(cell.width)
                        readonly property var item: root.items[cell.index]
                        objectName: "homePlan" + cell.index
                        tappable: true
                        accessibleName: item.name
                        onTapped: root.controller.openItem(root.index, cell.index)
                        ColumnLayout {
                            width: parent.width
                            spacing: Units.s
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: Units.s
                                Label {
                                    textFormat: Text.PlainText
                                    Layout.fillWidth: true
                                    text: plan.item.name
                                    font: Type.titleSmall
                                    elide: Text.ElideRight
                                    horizontalAlignment: Text.AlignLeft
                                }
                                BvBadge {
                                    visible: plan.item.isFeatured
                                    label: Tr.tr("Popular")
                                    color: Theme.successColor
                                }
                            }
                            RowLayout {
                                spacing: Units.xs
                                Label {
                                    textFormat: Text.PlainText
                                    Layout.alignment: Qt.AlignBottom
                                    text: { Tr.revision; return plan.item.price.label }
                                    font: Type.sized(22, 800)
                                }
                                Label {
                                    textFormat: Text.PlainText
                                    Layout.alignment: Qt.AlignBottom
                                    bottomPadding: 3
                                    text: plan.item.cycleLabel
                                    font: Type.sized(12)
                                    color: Theme.mutedColor
                                }
                            }
                            Label {
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                text: plan.item.allCourses ? Tr.tr("Access to all courses")
                                    : root.plural(plan.item.coursesCount, "@n course included", "@n courses included")
                                font: Type.sized(12)
                                color: Theme.mutedColor
                                wrapMode: Text.Wrap
                                horizontalAlignment: Text.AlignLeft
                            }
                        }
                    }
                }
            }
        }
    }

    // --- questions and answers
    Component {
        id: faqKind
        Column {
            Header { section: root }
            BvCard {
                objectName: "homeFaq"
                x: Units.xl
                width: root.width - 2 * Units.xl
                padding: 0
                Column {
                    width: parent.width
                    Repeater {
                        model: root.items
                        delegate: Column {
                            id: entry
                            required property int index
                            required property var modelData
                            width: parent.width
                            Rectangle {
                                visible: entry.index > 0
                                width: parent.width
                                height: 1
                                color: Theme.borderColor
                            }
                            FaqRow {
                                objectName: "homeFaqRow" + entry.index
                                width: parent.width
                                question: entry.modelData.question
                                answer: entry.modelData.answer
                            }
                        }
                    }
                }
            }
        }
    }

    // --- call to action
    Component {
        id: ctaKind
        Item {
            implicitHeight: ctaBanner.implicitHeight + Units.xxl
            GradientBanner {
                id: ctaBanner
                objectName: "homeCta"
                x: Units.xl
                y: Units.xxl
                width: root.width - 2 * Units.xl
                ColumnLayout {
                    width: parent.width
                    spacing: Units.s
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: root.block.title !== null && root.block.title !== undefined ? root.block.title : ""
                        color: "white"
                        font: Type.sized(20, 800)
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        visible: root.overline !== ""
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: root.overline
                        color: Qt.rgba(1, 1, 1, 0.8)
                        font: Type.body
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                    Button {
                        id: ctaButton
                        objectName: "homeCtaButton"
                        visible: root.block.buttonText !== null && root.block.buttonText !== undefined
                        Layout.topMargin: Units.xs
                        Layout.preferredHeight: 44
                        text: visible ? root.block.buttonText : ""
                        flat: true
                        leftPadding: Units.xl
                        rightPadding: Units.xl
                        focusPolicy: Qt.StrongFocus
                        background: Rectangle {
                            radius: Units.radiusM
                            color: ctaButton.down ? Theme.withAlpha("white", 0.85) : "white"
                            FocusRing { control: ctaButton; cornerRadius: Units.radiusM }
                        }
                        contentItem: Label {
                            textFormat: Text.PlainText
                            text: ctaButton.text
                            color: BvColors.primary
                            font: Type.button
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                        onClicked: root.controller.openRegister()
                    }
                }
            }
        }
    }

    // --- banner image
    Component {
        id: bannerKind
        Item {
            implicitHeight: 150 + Units.xxl
            NetImage {
                objectName: "homeBanner"
                x: Units.xl
                y: Units.xxl
                width: root.width - 2 * Units.xl
                height: 150
                radius: Units.radiusL
                url: root.extra.image
            }
        }
    }

    // --- video link
    Component {
        id: videoKind
        Item {
            implicitHeight: card.implicitHeight + Units.xxl
            BvCard {
                id: card
                objectName: "homeVideo"
                x: Units.xl
                y: Units.xxl
                width: root.width - 2 * Units.xl
                tappable: true
                accessibleName: videoTitle.text
                onTapped: root.controller.openVideo(root.index)
                RowLayout {
                    width: parent.width
                    spacing: Units.m
                    IconTile { size: 48; icon: "play_circle" }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Units.xxs
                        Label {
                            id: videoTitle
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: root.block.title !== null && root.block.title !== undefined ? root.block.title
                                                                                              : Tr.tr("Watch")
                            font: Type.titleSmall
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignLeft
                        }
                        Label {
                            visible: root.overline !== ""
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: root.overline
                            font: Type.sized(12)
                            color: Theme.mutedColor
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignLeft
                        }
                    }
                }
            }
        }
    }
}
