/*
 * Turns one server section into one HomeBlock. HomeBlock::from() lets a type through isDrawn(),
 * copies the texts, looks up the header and rail by type, and has readItems() fill `items` or
 * `extra`. The type string drives each of these steps, so a new kind needs an entry in isDrawn()
 * first and then in the tables and branches that concern it. The records stored here are unpacked
 * again by the home controller's tap handlers, so both sides must agree on their types.
 */
#include "modules/home/home_sections.h"

#include <QHash>
#include <QLoggingCategory>
#include <QStringList>

namespace kp {

Q_LOGGING_CATEGORY(lcHome, "kp.home")

namespace {

const QString kExplore = QStringLiteral("/explore");

// Keeps the server's order, so a cell's index is also its index in `items`. A reader that throws
// ends the whole section, not just its item; from() catches it.
template <typename T> QVariantList records(const QList<Json> &items, T (*reader)(const Json &))
{
    QVariantList out;
    out.reserve(items.size());
    for (const Json &item : items)
        out.append(QVariant::fromValue(reader(item)));
    return out;
}

// The figures of a stats map under `keys`, 0 where missing.
QVariantMap figures(const Json &stats, std::initializer_list<const char *> keys)
{
    QVariantMap out;
    for (const char *key : keys)
        out.insert(QLatin1String(key), lenient::real(stats, key));
    return out;
}

// Anything but an object counts as an empty one, so figures() then yields zeros. The reference may
// point into s.raw: use it only while the section lives.
const Json &statsOf(const HomeSection &s)
{
    const Json &stats = lenient::field(s.raw, "stats");
    return stats.is_object() ? stats : lenient::emptyObject();
}

// "Designation · Company", leaving out what is missing or empty.
QString joinDetail(const Testimonial &t)
{
    // Collecting the parts first keeps the separator out when one is missing: a designation
    // "Designer" without a company gives just "Designer".
    QStringList parts;
    for (const auto *part : {&t.designation, &t.company})
        if (*part && !(*part)->isEmpty())
            parts << **part;
    return parts.join(QStringLiteral(" \u00B7 "));
}

// Fills the block by its type and may throw on an item that does not read. Clearing b.type drops a
// section that has nothing to draw. A kind without a branch, such as "cta", lives on the texts
// that from() copied.
void readItems(HomeBlock &b, const HomeSection &s)
{
    const QString &type = s.type;
    if (type == QLatin1String("hero")) {
        const Json &featured = lenient::field(s.raw, "featured");
        // The invalid QVariant stands for "no featured course"; openFeatured() checks for the
        // Course type before it opens anything.
        b.extra.insert(QStringLiteral("featured"),
                       featured.is_object() ? QVariant::fromValue(Course::fromJson(featured)) : QVariant());
        const Json &stats = statsOf(s);
        b.extra.insert(QStringLiteral("stats"), figures(stats, {"courses", "learners", "instructors"}));
        b.extra.insert(QStringLiteral("showStats"), HomeBlock::anyFigure(stats));
        b.extra.insert(QStringLiteral("badge"), lenient::text(s.settings, "badge"));
    } else if (type == QLatin1String("categories")) {
        b.items = records(s.items, &Category::fromJson);
    } else if (type.endsWith(QLatin1String("_courses"))) {
        // The suffix covers the four course rails. It lets no other type in, because from() has
        // already checked the exact name.
        b.items = records(s.items, &Course::fromJson);
    } else if (type == QLatin1String("stats")) {
        // This kind keeps its figures directly in `extra`, whereas the hero nests them under
        // "stats" beside its other keys.
        b.extra = figures(statsOf(s), {"courses", "learners", "instructors", "certificates"});
    } else if (type == QLatin1String("features") || type == QLatin1String("how_it_works")) {
        for (const Json &item : s.items)
            b.items.append(QVariantMap{{QStringLiteral("title"), lenient::text(item, "title")},
                                       {QStringLiteral("text"), lenient::text(item, "text")}});
    } else if (type == QLatin1String("faq")) {
        for (const Json &item : s.items)
            b.items.append(QVariantMap{{QStringLiteral("question"), lenient::text(item, "question")},
                                       {QStringLiteral("answer"), lenient::text(item, "answer")}});
    } else if (type == QLatin1String("instructors")) {
        for (const Json &item : s.items) {
            // The count is kept twice, as an integer and as the text to show, which is "0" when
            // the server sent none.
            const Json &count = lenient::field(item, "courses_count");
            b.items.append(QVariantMap{
                {QStringLiteral("id"), toVariant(lenient::field(item, "id"))},
                {QStringLiteral("name"), lenient::text(item, "name")},
                {QStringLiteral("avatar"), lenient::text(item, "avatar")},
                {QStringLiteral("coursesCount"), lenient::integer(count)},
                {QStringLiteral("coursesText"), lenient::missing(count) ? QStringLiteral("0") : textForm(count)}});
        }
    } else if (type == QLatin1String("testimonials")) {
        for (const Json &item : s.items) {
            const Testimonial t = Testimonial::fromJson(item);
            b.items.append(QVariantMap{{QStringLiteral("name"), t.name},
                                       {QStringLiteral("rating"), t.rating},
                                       {QStringLiteral("message"), t.message},
                                       {QStringLiteral("image"), t.image.value_or(QString())},
                                       {QStringLiteral("detail"), joinDetail(t)}});
        }
    } else if (type == QLatin1String("learning_paths")) {
        b.items = records(s.items, &LearningPath::fromJson);
    } else if (type == QLatin1String("bundles")) {
        b.items = records(s.items, &Bundle::fromJson);
    } else if (type == QLatin1String("blog")) {
        b.items = records(s.items, &BlogPost::fromJson);
    } else if (type == QLatin1String("events")) {
        b.items = records(s.items, &EventItem::fromJson);
    } else if (type == QLatin1String("membership")) {
        b.items = records(s.items, &MembershipPlan::fromJson);
    } else if (type == QLatin1String("banner")) {
        const Json &banner = lenient::field(s.raw, "banner");
        // from() has already set the type and texts; clearing the type is enough, as it alone
        // decides whether the block draws.
        if (!banner.is_object())
            b.type.clear();
        else
            b.extra.insert(QStringLiteral("image"), lenient::text(banner, "image"));
    } else if (type == QLatin1String("video")) {
        // An empty embed address is still the one chosen: it draws nothing.
        const Json &embed = lenient::field(s.raw, "embed_url");
        // video_url is read only when embed_url is missing. If the address chosen is empty, the
        // section is dropped.
        const QString address = lenient::missing(embed) ? lenient::text(s.raw, "video_url") : textForm(embed);
        if (address.isEmpty())
            b.type.clear();
        else
            b.extra.insert(QStringLiteral("url"), address);
    }
}

// The pointers refer to string literals, which live as long as the program, so the table owns
// nothing.
struct Header {
    const char *title;
    const char *action;
    const char *route;
};

// Built on first use and shared afterwards. Types without an entry, such as "hero", "stats" or
// "video", get no default title and no action.
const QHash<QString, Header> &headers()
{
    static const QHash<QString, Header> table = [] {
        QHash<QString, Header> t;
        t.insert(QStringLiteral("categories"), {"Categories", "See all", "/explore"});
        for (const char *type : {"featured_courses", "popular_courses", "new_courses", "free_courses"})
            t.insert(QLatin1String(type), {"Courses", "View all", "/explore"});
        t.insert(QStringLiteral("instructors"), {"Instructors", "See all", "/instructors"});
        t.insert(QStringLiteral("testimonials"), {"What learners say", "", ""});
        t.insert(QStringLiteral("learning_paths"), {"Learning paths", "See all", "/paths"});
        t.insert(QStringLiteral("bundles"), {"Bundles", "See all", "/bundles"});
        t.insert(QStringLiteral("blog"), {"From the blog", "See all", "/blog"});
        t.insert(QStringLiteral("events"), {"Upcoming events", "See all", "/events"});
        t.insert(QStringLiteral("membership"), {"Membership", "Compare", "/membership"});
        t.insert(QStringLiteral("faq"), {"FAQ", "", ""});
        return t;
    }();
    return table;
}

} // namespace

// The gate for all the other lookups. The comparison is exact, so "Hero" is not drawn although
// "hero" is.
bool HomeBlock::isDrawn(const QString &type)
{
    static const QStringList drawn = {
        QStringLiteral("hero"),
        QStringLiteral("categories"),
        QStringLiteral("featured_courses"),
        QStringLiteral("popular_courses"),
        QStringLiteral("new_courses"),
        QStringLiteral("free_courses"),
        QStringLiteral("stats"),
        QStringLiteral("features"),
        QStringLiteral("how_it_works"),
        QStringLiteral("instructors"),
        QStringLiteral("testimonials"),
        QStringLiteral("learning_paths"),
        QStringLiteral("bundles"),
        QStringLiteral("blog"),
        QStringLiteral("events"),
        QStringLiteral("membership"),
        QStringLiteral("faq"),
        QStringLiteral("cta"),
        QStringLiteral("banner"),
        QStringLiteral("video"),
    };
    return drawn.contains(type, Qt::CaseSensitive);
}

bool HomeBlock::anyFigure(const Json &stats)
{
    if (!stats.is_object())
        return false;
    // Looks at all the keys, not just the figures shown, and skips numbers sent as text:
    // {"courses": 0, "learners": "12"} gives false, {"courses": 0, "reviews": 3} gives true.
    for (const auto &[key, value] : stats.items())
        if (value.is_number() && value.get<double>() > 0)
            return true;
    return false;
}

// The values follow the member order of HomeRail: empty height, gap, least width, greatest width,
// fallback width. Categories thus get cells 190 to 260 wide with a gap of 12. A type that is no
// rail gets the struct's defaults.
HomeRail HomeBlock::railOf(const QString &type)
{
    if (type == QLatin1String("categories"))
        return {92, 12, 190, 260, 0};
    if (type.endsWith(QLatin1String("_courses")))
        return {292, 12, 230, 300, 220};
    if (type == QLatin1String("instructors"))
        return {130, 14, 110, 150, 96};
    if (type == QLatin1String("testimonials"))
        return {170, 12, 280, 380, 280};
    if (type == QLatin1String("membership"))
        return {150, 12, 220, 300, 220};
    if (type == QLatin1String("learning_paths") || type == QLatin1String("bundles") || type == QLatin1String("blog")
        || type == QLatin1String("events"))
        return {200, 12, 200, 260, 200};
    return {};
}

// Makes "View all" list what the rail showed: popular_courses gives sort=popular, free_courses
// gives sort=newest and price=free, featured_courses gives sort=newest and featured=1.
QVariantMap HomeBlock::courseRailArguments(const QString &type)
{
    QVariantMap args;
    args.insert(QStringLiteral("sort"),
                type == QLatin1String("popular_courses") ? QStringLiteral("popular") : QStringLiteral("newest"));
    if (type == QLatin1String("free_courses"))
        args.insert(QStringLiteral("price"), QStringLiteral("free"));
    if (type == QLatin1String("featured_courses"))
        args.insert(QStringLiteral("featured"), QStringLiteral("1"));
    return args;
}

HomeBlock HomeBlock::from(const HomeSection &section)
{
    HomeBlock b;
    // A block of no type is still a block: the caller appends it, so section indexes match the
    // server's list.
    if (!isDrawn(section.type))
        return b;
    b.type = section.type;
    b.title = section.title;
    b.subtitle = section.subtitle;
    b.buttonText = section.buttonText;
    b.rail = railOf(b.type);
    if (const auto h = headers().constFind(b.type); h != headers().constEnd()) {
        b.defaultTitle = QLatin1String(h->title);
        b.action = QLatin1String(h->action);
        b.actionRoute = QLatin1String(h->route);
    }
    if (b.type.endsWith(QLatin1String("_courses")))
        b.actionArguments = courseRailArguments(b.type);
    try {
        // With 60 items the first 50 are read and the rest never reach a reader, so a bad item
        // among them cannot drop the section. Up to 50 items are read without copying the section.
        if (section.items.size() > kMaxItems) {
            qCInfo(lcHome) << "home section" << section.type << "shows" << kMaxItems << "of its" << section.items.size()
                           << "items";
            // The whole section is copied because readItems() also needs its raw fields and
            // settings, not just the items.
            HomeSection shown = section;
            shown.items = section.items.first(kMaxItems);
            readItems(b, shown);
        } else {
            readItems(b, section);
        }
    } catch (const std::exception &e) {
        // One unreadable section is left out; the others still show.
        qCWarning(lcHome) << "home section" << section.type << "left out:" << e.what();
        // A fresh block, since b already carries the type, the texts and perhaps some of `extra`.
        return HomeBlock{};
    }
    return b;
}

} // namespace kp
