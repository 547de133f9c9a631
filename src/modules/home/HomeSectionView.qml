import QtQuick
import KavimPlus.modules.home
import KavimPlus.Framework

// The kinds below are handed this view by its id.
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

    // Whether the section's content is made; the page sets it once the
    // section comes near the view, and it stays made.
    property bool built: false
    // The height held in the list until the content is made.
    readonly property real estimate: 320

    objectName: "homeSection-" + (type !== "" ? type : "none")
    visible: type !== ""
    implicitHeight: view.item ? view.implicitHeight : (type !== "" && !built ? estimate : 0)
    height: implicitHeight

    Loader {
        id: view
        width: root.width
        active: root.built
        sourceComponent: root.type !== "" && root.kinds.hasOwnProperty(root.type) ? root.kinds[root.type] : null
    }

    // A cell's width: the rail's, else the fallback of its kind.
    function cellWidth(given) {
        return given > 0 || !root.rail || root.rail.fallbackWidth <= 0 ? given : root.rail.fallbackWidth
    }

    function plural(n, singular, plural) {
        return Tr.trPlural(n, singular, plural, { n: n })
    }

    // Each kind of section draws itself from this view, handed over as `section`.
    Component { id: heroKind; HomeHeroSection { section: root } }
    Component { id: categoryKind; HomeCategorySection { section: root } }
    Component { id: courseKind; HomeCourseSection { section: root } }
    Component { id: statsKind; HomeStatsSection { section: root } }
    Component { id: rowKind; HomeRowSection { section: root } }
    Component { id: instructorKind; HomeInstructorSection { section: root } }
    Component { id: testimonialKind; HomeTestimonialSection { section: root } }
    Component { id: miniKind; HomeMiniSection { section: root } }
    Component { id: planKind; HomePlanSection { section: root } }
    Component { id: faqKind; HomeFaqSection { section: root } }
    Component { id: ctaKind; HomeCtaSection { section: root } }
    Component { id: bannerKind; HomeBannerSection { section: root } }
    Component { id: videoKind; HomeVideoSection { section: root } }
}
