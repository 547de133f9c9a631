// The home tab in the application's root scene over the fake academy: one
// reply with every section type plus a capitalised and an unknown one, what
// each draws, where "View all" and the call to action lead, and the video
// card's address. QML warnings fail the test. With KP_SHOT_DIR set, the
// screen is also saved in Arabic and English, light and dark.
#include "services/session_fixture.h"

#include "modules/home/home_controller.h"
#include "support/await.h"
#include "support/screen_harness.h"

#include <QQuickItem>
#include <QtTest>

#include <memory>

namespace {

using kp::Json;
using kp::academy::Reply;

Json course(int id)
{
    return {{"id", id}, {"title", "Course " + std::to_string(id)}, {"slug", "c-" + std::to_string(id)}};
}

Json money(double amount)
{
    return {{"amount", amount}, {"currency", "SAR"}, {"formatted", "SAR " + std::to_string(int(amount))}};
}

// Every drawn type once, in this order, with a capitalised hero, an
// unknown type and a video whose empty embed address beats its video link.
Json everySection()
{
    Json list = Json::array({
        {{"type", "hero"},
         {"title", "Learn <b>ledgers</b>"},
         {"stats", {{"courses", 0}, {"certificates", 9}}},
         {"featured", course(50)}},
        {{"type", "Hero"}, {"title", "Capitalised"}},
        {{"type", "categories"}, {"items", Json::array({{{"name", "Tax"}, {"slug", "tax"}, {"courses_count", 3}}})}},
        {{"type", "featured_courses"}, {"items", Json::array({course(1), course(2)})}},
        {{"type", "popular_courses"}, {"items", Json::array({course(3)})}},
        {{"type", "new_courses"}, {"items", Json::array()}},
        {{"type", "free_courses"}, {"items", Json::array({course(4)})}},
        {{"type", "stats"}},
        {{"type", "features"}, {"items", Json::array({{{"title", "Cases"}, {"text", "Real ones"}}})}},
        {{"type", "how_it_works"},
         {"title", "Steps"},
         {"items", Json::array({{{"title", "One"}}, {{"title", "Two"}}, {{"title", "Three"}}})}},
        {{"type", "carousel"}, {"title", "Unknown"}},
        {{"type", "instructors"}, {"items", Json::array({{{"id", 9}, {"name", "Nora"}, {"courses_count", 1}}})}},
        {{"type", "testimonials"}, {"items", Json::array({{{"name", "Lama"}, {"rating", 5}, {"message", "Great"}}})}},
        {{"type", "learning_paths"},
         {"items", Json::array({{{"title", "Path"}, {"slug", "p"}, {"courses_count", 4}}})}},
        {{"type", "bundles"},
         {"items", Json::array({{{"title", "Pack"},
                                 {"slug", "pack"},
                                 {"saving_percent", 25},
                                 {"price", money(599)},
                                 {"courses_count", 3}},
                                {{"title", "Free pack"},
                                 {"slug", "free"},
                                 {"saving_percent", 0},
                                 {"price", money(0)},
                                 {"courses_count", 1}}})}},
        {{"type", "blog"},
         {"items", Json::array({{{"title", "Post"}, {"slug", "post"}, {"published_at", "2026-03-01T09:00:00Z"}}})}},
        {{"type", "events"},
         {"items", Json::array({{{"title", "Workshop"},
                                 {"slug", "w"},
                                 {"is_free", false},
                                 {"price", money(0)},
                                 {"start_time", "2026-04-01T16:00:00Z"}}})}},
        {{"type", "membership"},
         {"items",
          Json::array({{{"name", "Yearly"}, {"price", money(899)}, {"all_courses", true}, {"is_featured", true}}})}},
        {{"type", "faq"}, {"items", Json::array({{{"question", "Why?"}, {"answer", "Because."}}})}},
        {{"type", "banner"}, {"banner", {{"image", ""}}}},
        {{"type", "video"}, {"embed_url", ""}, {"video_url", "https://v.example/a"}},
        {{"type", "video"}, {"video_url", "https://v.example/b"}},
        {{"type", "cta"}, {"title", "Join"}, {"button_text", "Sign up"}},
    });
    return {{"sections", list}};
}

const QStringList kDrawn = {
    "hero",    "categories", "featured_courses", "popular_courses", "new_courses",  "free_courses",
    "stats",   "features",   "how_it_works",     "instructors",     "testimonials", "learning_paths",
    "bundles", "blog",       "events",           "membership",      "faq",          "banner",
    "video",   "cta"};

struct Fixture : session::Fixture {
    Fixture(const Json &reply = everySection())
    {
        addAuth();
        for (const char *path :
             {"/explore", "/register", "/webview", "/search", "/instructors", "/instructors/detail", "/paths", "/path",
              "/bundles", "/bundle", "/blog", "/blog/post", "/events", "/event", "/membership", "/course", "/activate"})
            router->addRoute(QLatin1String(path), QUrl(QStringLiteral("qrc:/none/Screen.qml")));
        server().on("GET", "/api/v1/home", Reply::ok(reply));
    }
    ~Fixture() { controller.reset(); }
    // The home tab with its replies held: the next Screen shows it before
    // its sections land. After any sign-in or configuration load, which the
    // held replies would stall.
    kp::HomeController *open()
    {
        kp::test::holdReplies(server());
        controller = std::make_unique<kp::HomeController>();
        controller->setHost(router->currentController());
        controller->initialize();
        return controller.get();
    }
    std::unique_ptr<kp::HomeController> controller;
};

class Screen : public kp::test::ScreenHarness {
public:
    explicit Screen(kp::HomeController *c, QSize size = {1000, 900})
        : ScreenHarness(QStringLiteral("home/HomePage.qml"), c, size)
    {}
    // Scrolls the list until `target` is in view, then clicks it.
    void click(QQuickItem *target, Qt::MouseButton button = Qt::LeftButton) override
    {
        QVERIFY(target);
        QQuickItem *list = item(QStringLiteral("homeList"));
        auto *content = list->property("contentItem").value<QQuickItem *>();
        const qreal y = target->mapToItem(content, QPointF(0, 0)).y();
        const qreal most = std::max(0.0, list->property("contentHeight").toReal() - list->height());
        list->setProperty("contentY", std::clamp(y - 100, 0.0, most));
        QVERIFY(kp::test::waitForFrame(&scene->window));
        ScreenHarness::click(target, button);
    }
    // The section of that type (its first, when there are several), scrolled
    // to so that it is built.
    QQuickItem *section(const QString &type)
    {
        QQuickItem *found = item(QStringLiteral("homeSection-") + type);
        if (found && !found->property("built").toBool()) {
            QQuickItem *list = item(QStringLiteral("homeList"));
            const qreal most = std::max(0.0, list->property("contentHeight").toReal() - list->height());
            list->setProperty("contentY", std::clamp(found->y(), 0.0, most));
            // Laid out before anyone reads where its cards are.
            if (!kp::test::waitForFrame(&scene->window))
                return nullptr;
        }
        return found;
    }
    QQuickItem *in(const QString &type, const QString &name) { return kp::test::findItem(section(type), name); }
    // The drawn sections' types, top to bottom.
    QStringList drawnTypes()
    {
        QStringList out;
        const std::function<void(QQuickItem *)> walk = [&](QQuickItem *i) {
            if (i->objectName().startsWith(QLatin1String("homeSection-")) && i->isVisible() && i->height() > 0)
                out << i->objectName().mid(12);
            for (QQuickItem *child : i->childItems())
                walk(child);
        };
        walk(scene->window.contentItem());
        return out;
    }
};

} // namespace

class TestHomeScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::loadScreenSuite(); }
    void init() { kp::test::resetLook(); }

    // Every listed type draws, in server order; the capitalised hero, the
    // unknown type and the video with an empty embed address draw nothing.
    void everyTypeDrawsAndNothingElse()
    {
        Fixture f;
        Screen s(f.open());
        QTRY_VERIFY(s.shows(QStringLiteral("homeList")));
        QCOMPARE(s.drawnTypes(), kDrawn);
        QCOMPARE(f.controller->sections().size(), kDrawn.size() + 3);

        // Server text is shown as sent, markup and all.
        QCOMPARE(s.in("hero", "heroTitle")->property("text").toString(), QStringLiteral("Learn <b>ledgers</b>"));
        // Only "certificates" is above zero: the row shows, its three figures "0+".
        QVERIFY(s.in("hero", "heroStats")->isVisible());
        QCOMPARE(s.in("hero", "heroFigure")->property("text").toString(), QStringLiteral("0+"));
        QCOMPARE(s.in("stats", "statsFigure")->property("text").toString(), QStringLiteral("0+"));
        // An empty course rail keeps its header and a band 292 high.
        QCOMPARE(s.in("new_courses", "homeRail")->height(), 292.0);
        QVERIFY(s.in("new_courses", "homeSectionHeader")->isVisible());
        // Steps are numbered in order; features carry no numbers.
        QCOMPARE(s.in("how_it_works", "homeRow2")
                     ->findChild<QQuickItem *>(QStringLiteral("stepNumber"))
                     ->property("text")
                     .toString(),
                 QStringLiteral("3"));
        QVERIFY(!kp::test::findItem(s.section("features"), QStringLiteral("stepNumber"))->isVisible());
        // Bundle badges: "-25%" for 25, none for 0; a free bundle reads "Free".
        QQuickItem *bundles = s.section("bundles");
        QCOMPARE(kp::test::findItem(kp::test::findItem(bundles, "homeMiniCard0"), "miniCardBadge")->isVisible(), true);
        QCOMPARE(kp::test::findItem(kp::test::findItem(bundles, "homeMiniCard0"), "miniCardBadge")
                     ->childItems()
                     .first()
                     ->property("text")
                     .toString(),
                 QStringLiteral("-25%"));
        QVERIFY(!kp::test::findItem(kp::test::findItem(bundles, "homeMiniCard1"), "miniCardBadge")->isVisible());
        QVERIFY(kp::test::findItem(kp::test::findItem(bundles, "homeMiniCard1"), "miniCardSubtitle")
                    ->property("text")
                    .toString()
                    .endsWith(QStringLiteral("Free")));
        // An event that is not free shows its price's text, even at zero.
        QCOMPARE(kp::test::findItem(s.in("events", "homeMiniCard0"), "miniCardBadge")
                     ->childItems()
                     .first()
                     ->property("text")
                     .toString(),
                 QStringLiteral("SAR 0"));
        // A testimonial without designation or company: an empty second line.
        QCOMPARE(s.in("testimonials", "testimonialDetail")->property("text").toString(), QString());

        QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join(", ")));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join("\n")));
    }

    // Tab walks down the sections, and the list follows the focus: every
    // focused item shows whole in the list's view.
    void focusStaysInView()
    {
        Fixture f;
        Screen s(f.open(), QSize(1000, 600));
        QTRY_VERIFY(s.shows(QStringLiteral("homeList")));
        QVERIFY(kp::test::waitForFrame(&s.scene->window));
        QQuickItem *list = s.item(QStringLiteral("homeList"));
        const QRectF view = kp::test::ScreenHarness::rectOf(list);
        QStringList walked;
        for (int step = 0; step < 40; ++step) {
            QTest::keyClick(&s.scene->window, Qt::Key_Tab);
            QQuickItem *focused = s.scene->window.activeFocusItem();
            QVERIFY(focused);
            walked << focused->objectName();
            if (!list->isAncestorOf(focused))
                continue;
            const QRectF box = kp::test::ScreenHarness::rectOf(focused);
            QVERIFY2(box.top() >= view.top() - 0.5 && box.bottom() <= view.bottom() + 0.5,
                     qPrintable(QStringLiteral("%1 at %2..%3, the list %4..%5")
                                    .arg(focused->objectName())
                                    .arg(box.top())
                                    .arg(box.bottom())
                                    .arg(view.top())
                                    .arg(view.bottom())));
        }
        // The walk went past the first screen.
        QVERIFY2(list->property("contentY").toReal() > 300, qPrintable(walked.join(' ')));
    }

    // Sections a screen or more below the view are not built until the list
    // comes near them; then they are, with their controls reachable by Tab.
    void sectionsBelowAreBuiltWhenNear()
    {
        Fixture f;
        Screen s(f.open(), QSize(1000, 600));
        QTRY_VERIFY(s.shows(QStringLiteral("homeList")));
        QVERIFY(kp::test::waitForFrame(&s.scene->window));
        QQuickItem *list = s.item(QStringLiteral("homeList"));
        QQuickItem *hero = s.item(QStringLiteral("homeSection-hero"));
        QQuickItem *cta = s.item(QStringLiteral("homeSection-cta"));
        QVERIFY(hero && cta);
        QVERIFY(hero->property("built").toBool());
        QVERIFY(!cta->property("built").toBool());
        QVERIFY(!kp::test::findItem(cta, QStringLiteral("homeCtaButton")));
        QVERIFY(cta->height() > 0);

        const qreal most = list->property("contentHeight").toReal() - list->height();
        list->setProperty("contentY", most);
        QTRY_VERIFY(kp::test::findItem(cta, QStringLiteral("homeCtaButton")));
        QVERIFY(kp::test::waitForFrame(&s.scene->window));
        // Every section above is built as well, and the list still reaches
        // the end of the last one.
        for (const QString &type : kDrawn)
            QVERIFY2(s.item(QStringLiteral("homeSection-") + type)->property("built").toBool(), qPrintable(type));
        QQuickItem *button = kp::test::findItem(cta, QStringLiteral("homeCtaButton"));
        QVERIFY(button->isVisible());
        button->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(&s.scene->window, Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY(s.scene->window.activeFocusItem() != button);
        QTest::keyClick(&s.scene->window, Qt::Key_Tab);
        QCOMPARE(s.scene->window.activeFocusItem(), button);
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join("\n")));
    }

    // A rail with fewer cards than columns keeps its cards at the rail's
    // largest width instead of stretching them across the row.
    void fewCardsKeepTheirWidth_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("card");
        QTest::addColumn<int>("count");
        QTest::addColumn<qreal>("width");
        QTest::newRow("two courses") << "featured_courses"
                                     << "homeCourse" << 2 << 300.0;
        QTest::newRow("one category") << "categories"
                                      << "homeCategory" << 1 << 260.0;
        QTest::newRow("two bundles") << "bundles"
                                     << "homeMiniCard" << 2 << 260.0;
        QTest::newRow("one plan") << "membership"
                                  << "homePlan" << 1 << 300.0;
    }
    void fewCardsKeepTheirWidth()
    {
        QFETCH(QString, type);
        QFETCH(QString, card);
        QFETCH(int, count);
        QFETCH(qreal, width);
        Fixture f;
        Screen s(f.open(), QSize(1280, 900));
        QTRY_VERIFY(s.shows(QStringLiteral("homeList")));
        QVERIFY(kp::test::waitForFrame(&s.scene->window));
        for (int i = 0; i < count; ++i) {
            QQuickItem *c = s.in(type, card + QString::number(i));
            QVERIFY2(c, qPrintable(card + QString::number(i)));
            QCOMPARE(c->width(), width);
        }
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join("\n")));
    }

    // A section of thousands of courses shows what a rail can hold, each
    // card made once.
    void aHugeSectionShowsWhatARailHolds()
    {
        Json items = Json::array();
        for (int i = 0; i < 100000; ++i)
            items.push_back(course(i));
        Fixture f(Json{{"sections", Json::array({{{"type", "featured_courses"}, {"items", std::move(items)}}})}});
        Screen s(f.open());
        QTRY_VERIFY(s.shows(QStringLiteral("homeList")));
        QCOMPARE(f.controller->sections().size(), 1);
        QCOMPARE(f.controller->sections().first().items.size(), kp::HomeBlock::kMaxItems);
        // Cards are made as the page scrolls to them: from top to bottom
        // every one of them shows, none twice at a time, none past the cap.
        QSet<int> seen;
        QList<int> alive;
        const std::function<void(QQuickItem *)> walk = [&](QQuickItem *i) {
            static const QRegularExpression card(QStringLiteral("^homeCourse([0-9]+)$"));
            const auto match = card.match(i->objectName());
            if (match.hasMatch())
                alive << match.captured(1).toInt();
            for (QQuickItem *child : i->childItems())
                walk(child);
        };
        QQuickItem *list = s.item(QStringLiteral("homeList"));
        const qreal most = std::max(0.0, list->property("contentHeight").toReal() - list->height());
        for (qreal y = 0;; y = std::min(most, y + list->height() / 2)) {
            list->setProperty("contentY", y);
            QVERIFY(kp::test::waitForFrame(&s.scene->window));
            alive.clear();
            walk(s.section("featured_courses"));
            QCOMPARE(QSet<int>(alive.begin(), alive.end()).size(), alive.size());
            seen.unite(QSet<int>(alive.begin(), alive.end()));
            if (y >= most)
                break;
        }
        QCOMPARE(seen.size(), kp::HomeBlock::kMaxItems);
        QVERIFY(std::all_of(seen.begin(), seen.end(), [](int i) { return i >= 0 && i < kp::HomeBlock::kMaxItems; }));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join("\n")));
    }

    // "View all" on each course rail opens the catalogue with its arguments.
    void viewAllArguments_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariantMap>("arguments");
        QTest::newRow("popular") << "popular_courses" << QVariantMap{{"sort", "popular"}};
        QTest::newRow("free") << "free_courses" << QVariantMap{{"sort", "newest"}, {"price", "free"}};
        QTest::newRow("featured") << "featured_courses" << QVariantMap{{"sort", "newest"}, {"featured", "1"}};
        QTest::newRow("new") << "new_courses" << QVariantMap{{"sort", "newest"}};
    }
    void viewAllArguments()
    {
        QFETCH(QString, type);
        QFETCH(QVariantMap, arguments);
        Fixture f;
        Screen s(f.open());
        QTRY_VERIFY(s.shows(QStringLiteral("homeList")));
        QQuickItem *action = s.in(type, "sectionAction");
        QVERIFY(action && action->isVisible());
        QCOMPARE(action->property("text").toString(), QStringLiteral("View all"));
        s.click(action);
        QTRY_COMPARE(f.router->currentPath(), QStringLiteral("/explore"));
        QCOMPARE(f.router->currentArguments().toMap(), arguments);
    }

    // Where the other taps lead.
    void tapsLead_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariant>("arguments");
        // The button opens the registration screen whatever the section says.
        QTest::newRow("call to action") << "cta"
                                        << "homeCtaButton"
                                        << "/register" << QVariant();
        QTest::newRow("a video link without a title")
            << "video"
            << "homeVideo"
            << "/webview" << QVariant(QVariantMap{{"url", "https://v.example/b"}, {"title", "Video"}});
        QTest::newRow("a category") << "categories"
                                    << "homeCategory0"
                                    << "/explore" << QVariant(QVariantMap{{"category", "tax"}, {"title", "Tax"}});
        QTest::newRow("an instructor, by the id as sent") << "instructors"
                                                          << "homeInstructor0"
                                                          << "/instructors/detail" << QVariant(9);
        QTest::newRow("a learning path") << "learning_paths"
                                         << "homeMiniCard0"
                                         << "/path" << QVariant("p");
        QTest::newRow("a bundle") << "bundles"
                                  << "homeMiniCard0"
                                  << "/bundle" << QVariant("pack");
        QTest::newRow("categories: see all") << "categories"
                                             << "sectionAction"
                                             << "/explore" << QVariant();
        QTest::newRow("membership: compare") << "membership"
                                             << "sectionAction"
                                             << "/membership" << QVariant();
    }
    void tapsLead()
    {
        QFETCH(QString, type);
        QFETCH(QString, target);
        QFETCH(QString, route);
        QFETCH(QVariant, arguments);
        Fixture f;
        Screen s(f.open());
        QTRY_VERIFY(s.shows(QStringLiteral("homeList")));
        s.click(s.in(type, target));
        QTRY_COMPARE(f.router->currentPath(), route);
        QCOMPARE(f.router->currentArguments(), arguments);
    }

    // Before any configuration a guest is greeted with the product's name,
    // academy mode is assumed (the activation card, which asks for a sign-in
    // first) and no module is on; a signed-in user is greeted by the first
    // word of the name, with the avatar in front.
    void theFixedBlocks_data()
    {
        QTest::addColumn<QString>("name"); // empty: a guest
        QTest::addColumn<QString>("greeting");
        QTest::addColumn<QString>("title");
        QTest::newRow("a guest") << ""
                                 << "Welcome to"
                                 << "Kavim Plus";
        QTest::newRow("two words") << "Sara Al-Otaibi" << QString::fromUtf8("Hi, \u2068Sara\u2069 👋")
                                   << "Ready to learn?";
        QTest::newRow("one word") << "Omar" << QString::fromUtf8("Hi, \u2068Omar\u2069 👋") << "Ready to learn?";
    }
    void theFixedBlocks()
    {
        QFETCH(QString, name);
        QFETCH(QString, greeting);
        QFETCH(QString, title);
        Fixture f;
        if (!name.isEmpty()) {
            kp::AppUser u;
            u.id = 5;
            u.name = name;
            kp::test::await(f.auth->signIn({QStringLiteral("token"), u}));
        }
        Screen s(f.open());
        QTRY_VERIFY(s.shows(QStringLiteral("homeList")));
        QCOMPARE(s.item(QStringLiteral("homeGreeting"))->property("text").toString(), greeting);
        QCOMPARE(s.item(QStringLiteral("homeGreetingTitle"))->property("text").toString(), title);
        QCOMPARE(s.shows(QStringLiteral("homeAvatar")), !name.isEmpty());
        QVERIFY(!s.shows(QStringLiteral("homeBrand")));
        QVERIFY(!s.shows(QStringLiteral("homeShortcuts")));
        QVERIFY(s.shows(QStringLiteral("homeActivate")));
        s.click(s.item(QStringLiteral("homeActivate")));
        QTRY_COMPARE(f.router->currentPath(), name.isEmpty() ? QStringLiteral("/login") : QStringLiteral("/activate"));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join("\n")));
    }

    // Under a configuration out of academy mode: the shortcuts of the
    // modules that are on, "Find a tutor" first, one alone taking the row;
    // no activation card; a guest sees the logo instead of the greeting.
    void aConfiguredAcademy_data()
    {
        QTest::addColumn<bool>("tutors");
        QTest::addColumn<bool>("store");
        QTest::newRow("both modules") << true << true;
        QTest::newRow("the store alone") << false << true;
        QTest::newRow("tutors alone") << true << false;
    }
    void aConfiguredAcademy()
    {
        QFETCH(bool, tutors);
        QFETCH(bool, store);
        Fixture f;
        f.server().on("GET", "/api/v1/config",
                      Reply::ok({{"academy", false},
                                 {"site", {{"name", "Ledger Academy"}, {"logo", "data:image/png;base64,"}}},
                                 {"modules", {{"find_tutor", tutors}, {"store", store}}}}));
        kp::test::await(f.auth->loadConfig());
        Screen s(f.open());
        QTRY_VERIFY(s.shows(QStringLiteral("homeList")));
        QVERIFY(!s.shows(QStringLiteral("homeActivate")));
        QVERIFY(s.shows(QStringLiteral("homeBrand")));
        QVERIFY(!s.shows(QStringLiteral("homeGreeting")));
        QVERIFY(s.shows(QStringLiteral("homeShortcuts")));
        QCOMPARE(s.shows(QStringLiteral("homeShortcutTutors")), tutors);
        QCOMPARE(s.shows(QStringLiteral("homeShortcutStore")), store);
        QQuickItem *row = s.item(QStringLiteral("homeShortcuts"));
        const auto width = [&](const char *name) { return s.item(QLatin1String(name))->width(); };
        if (tutors && store) {
            QVERIFY(Screen::rectOf(s.item(QStringLiteral("homeShortcutTutors"))).x()
                    < Screen::rectOf(s.item(QStringLiteral("homeShortcutStore"))).x());
            QCOMPARE(width("homeShortcutTutors"), width("homeShortcutStore"));
        } else {
            QCOMPARE(width(tutors ? "homeShortcutTutors" : "homeShortcutStore"), row->width() - 40);
        }
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join("\n")));
    }

    // The screen in both languages and themes, saved when KP_SHOT_DIR is set;
    // nothing may warn or render server text as markup in any of them.
    void looks_data() { kp::test::addLookRows(); }
    void looks()
    {
        QFETCH(QString, language);
        QFETCH(QString, theme);
        kp::TranslationTable::instance()->setLanguage(language);
        kp::AppTheme::instance()->setMode(theme);
        Fixture f;
        Screen s(f.open());
        QTRY_VERIFY(s.shows(QStringLiteral("homeList")));
        s.shoot(QStringLiteral("home_sections_%1_%2").arg(language, theme));
        QVERIFY2(s.looseTexts().isEmpty(), qPrintable(s.looseTexts().join(", ")));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join("\n")));
    }
};

QTEST_MAIN(TestHomeScreen)
#include "tst_home_screen.moc"
