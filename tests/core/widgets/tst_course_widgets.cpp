// The course card, the course tile and the price text over Course records
// read from the server's JSON: what each shows for a course, the one height
// of a rail's cards, and where a tap leads.
#include "core/widgets/qml_fixture.h"

#include "data/models/course.h"
#include "framework/route_args.h"
#include "framework/router.h"
#include "framework/service_registry.h"

#include <QJSValue>

using kp::Json;
using kp::test::findItem;
using kp::test::shown;

namespace {

// A price as the server sends it. The formatted text drops any fraction: 150 gives "SAR 150", and
// 149.9 would give "SAR 149". `converted` is the same as `amount`, so no exchange rate enters the
// tests.
Json money(double amount)
{
    return Json{{"amount", amount},
                {"currency", "SAR"},
                {"converted", amount},
                {"formatted", "SAR " + std::to_string(int(amount))}};
}

// A paid course of 200 SAR by one instructor; `extra` overrides its keys.
Json courseJson(const Json &extra = Json::object())
{
    // The base record leaves out discount_price, is_free, is_enrolled, progress and category, so a
    // row that needs one of them has to add it. Reviews (7) and enrolments (42) differ on purpose
    // of the checks: a text shows which of the two it came from.
    Json c = {{"id", 7},
              {"title", "Cost accounting"},
              {"slug", "cost-accounting"},
              {"price", money(200)},
              {"current_price", money(200)},
              {"average_rating", 4.4},
              {"reviews_count", 7},
              {"total_enrollments", 42},
              {"total_lessons", 12},
              {"instructor", {{"id", 3}, {"name", "Huda Salem"}}}};
    // Replaces whole top-level keys and does not merge inside them. An `instructor` of null
    // removes the name and id together, and a new discount_price leaves current_price at 200
    // unless the caller changes that too.
    c.update(extra);
    return c;
}

// Goes through Course::fromJson, so the rows test the reading of the JSON along with the display.
// The QVariant can be handed to a component as its `course` property.
QVariant course(const Json &extra = Json::object())
{
    return QVariant::fromValue(kp::Course::fromJson(courseJson(extra)));
}

} // namespace

// Each test gets its own router and scene. The data rows build their Course records up front, and
// the test functions load a component with one of them and look up its parts by objectName.
class TestCourseWidgets : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::setUpWidgetsTest(); }
    void init()
    {
        kp::test::resetWidgetsTest();
        // The registry hands back the pointer, which the class keeps for its checks and never
        // deletes itself. It is valid until cleanup() resets the registry.
        m_router = kp::ServiceRegistry::put(new kp::Router);
        // The tests ask the router for its path, parameters and arguments, not for the pages
        // behind these two addresses.
        m_router->addRoute(QStringLiteral("/home"), QUrl(QStringLiteral("qrc:/none/Home.qml")));
        m_router->addRoute(QStringLiteral("/course"), QUrl(QStringLiteral("qrc:/none/Course.qml")));
        // Starting on /home gives the tap tests a known place: a tap that opens nothing must leave
        // the path there.
        m_router->open(QStringLiteral("/home"));
        m_scene = std::make_unique<kp::test::QmlScene>();
    }
    void cleanup()
    {
        // The scene goes before the registry, so no component is left alive when the router it may
        // call is dropped.
        m_scene.reset();
        kp::ServiceRegistry::resetForTests();
        KP_CHECK_NO_QML_WARNINGS();
    }

    // What each component shows for one course. `checks` maps an item's
    // objectName to its text (the item shows it) or to whether it shows.
    void showsTheCourse_data()
    {
        // Holds the type name and, after a space, an optional property setting, as in "CourseCard
        // showRating:false".
        QTest::addColumn<QString>("component");
        QTest::addColumn<QVariant>("course");
        QTest::addColumn<QVariantMap>("checks");

        // The list price stays at 200 while both discount_price and current_price are 150, so the
        // expected texts show which figure went where.
        const QVariant discounted = course({{"discount_price", money(150)}, {"current_price", money(150)}});
        QTest::newRow("price: discount below the list price")
            << "PriceText" << discounted << QVariantMap{{"priceMain", "SAR 150"}, {"priceList", "SAR 200"}};
        // A discount of 0 counts as no discount: the course costs its list price and is not shown
        // as free.
        QTest::newRow("price: discount of 0") << "PriceText" << course({{"discount_price", money(0)}})
                                              << QVariantMap{{"priceMain", "SAR 200"}, {"priceList", false}};
        QTest::newRow("price: discount equal to the list price")
            << "PriceText" << course({{"discount_price", money(200)}})
            << QVariantMap{{"priceMain", "SAR 200"}, {"priceList", false}};
        // A discount is used only when it lies below the list price. 250 against 200 is ignored,
        // just as 200 against 200 is in the row before.
        QTest::newRow("price: discount above the list price")
            << "PriceText" << course({{"discount_price", money(250)}})
            << QVariantMap{{"priceMain", "SAR 200"}, {"priceList", false}};
        QTest::newRow("price: no discount")
            << "PriceText" << course() << QVariantMap{{"priceMain", "SAR 200"}, {"priceList", false}};
        // is_free wins over any amounts: the text is "Free" even with a discount of 50, and no
        // struck price stands beside it.
        const QVariant freeDiscounted =
            course({{"is_free", true}, {"discount_price", money(50)}, {"current_price", money(50)}});
        QTest::newRow("price: free with a discount")
            << "PriceText" << freeDiscounted << QVariantMap{{"priceMain", "Free"}, {"priceList", false}};

        // The expected count next to the rating is 42, the record's total_enrollments, with a
        // leading space as part of the text. Items listed with false must exist but stay hidden.
        QTest::newRow("card: paid") << "CourseCard" << discounted
                                    << QVariantMap{{"courseCardTitle", "Cost accounting"},
                                                   {"courseCardInstructor", "Huda Salem"},
                                                   {"ratingValue", "4.4"},
                                                   {"ratingCount", " (42)"},
                                                   {"priceMain", "SAR 150"},
                                                   {"priceList", "SAR 200"},
                                                   {"courseCardFree", false},
                                                   {"courseCardEnrolled", false},
                                                   {"courseCardLessons", "12 lessons"},
                                                   {"courseCardProgress", false},
                                                   {"courseCardCategory", false}};
        QTest::newRow("card: free with a discount")
            << "CourseCard" << freeDiscounted
            << QVariantMap{{"courseCardFree", true}, {"priceMain", "Free"}, {"priceList", false}};
        // Enrolment hides the price and shows the enrolled mark. The progress and the category
        // show because this record has them; the base record has neither.
        QTest::newRow("card: enrolled with progress")
            << "CourseCard"
            << course({{"is_enrolled", true}, {"progress", 40}, {"category", {{"name", "Tax"}, {"slug", "tax"}}}})
            << QVariantMap{{"courseCardEnrolled", true},
                           {"courseCardPrice", false},
                           {"courseCardProgress", true},
                           {"courseCardCategory", true}};
        // On the card a progress of 0 hides the bar, unlike on the tile with showProgress, where 0
        // is shown.
        QTest::newRow("card: progress 0")
            << "CourseCard" << course({{"progress", 0}}) << QVariantMap{{"courseCardProgress", false}};
        QTest::newRow("card: one lesson")
            << "CourseCard" << course({{"total_lessons", 1}}) << QVariantMap{{"courseCardLessons", "1 lesson"}};
        QTest::newRow("card: no lessons")
            << "CourseCard" << course({{"total_lessons", 0}}) << QVariantMap{{"courseCardLessons", false}};
        QTest::newRow("card: co-instructors") << "CourseCard" << course({{"co_instructor_count", 2}})
                                              << QVariantMap{{"courseCardInstructor", "Huda Salem +2"}};
        // Without a main instructor the name stays empty: the two co-instructors do not produce a
        // lone "+2". The avatar still needs a letter and shows "I".
        QTest::newRow("card: no instructor")
            << "CourseCard" << course({{"instructor", nullptr}, {"co_instructor_count", 2}})
            << QVariantMap{{"courseCardInstructor", ""}, {"avatarInitials", "I"}};
        QTest::newRow("card: academy mode")
            << "CourseCard showRating:false" << course() << QVariantMap{{"courseCardRating", false}};

        QTest::newRow("tile: plain") << "CourseTile" << discounted
                                     << QVariantMap{{"courseTileTitle", "Cost accounting"},
                                                    {"courseTileInstructor", "Huda Salem"},
                                                    {"ratingCount", " (42)"},
                                                    {"priceMain", "SAR 150"},
                                                    {"priceList", "SAR 200"},
                                                    {"courseTileProgressRow", false}};
        // Zero is a real value here: the bar shows with "0%" and takes the place of the rating
        // row. A record without the key, as in the row "no progress value" below, keeps the rating
        // row and the price.
        QTest::newRow("tile: progress 0 shows the bar")
            << "CourseTile showProgress:true" << course({{"progress", 0}})
            << QVariantMap{
                   {"courseTileProgressRow", true}, {"courseTilePercent", "0%"}, {"courseTileRatingRow", false}};
        QTest::newRow("tile: progress 65") << "CourseTile showProgress:true" << course({{"progress", 65}})
                                           << QVariantMap{{"courseTilePercent", "65%"}, {"courseTileRatingRow", false}};
        QTest::newRow("tile: no progress value")
            << "CourseTile showProgress:true" << course()
            << QVariantMap{{"courseTileProgressRow", false}, {"courseTileRatingRow", true}, {"priceMain", "SAR 200"}};
        // A progress value alone is not enough; showProgress has to be on as well.
        QTest::newRow("tile: progress without showProgress")
            << "CourseTile" << course({{"progress", 30}})
            << QVariantMap{{"courseTileProgressRow", false}, {"courseTileRatingRow", true}};
        QTest::newRow("tile: enrolled") << "CourseTile" << course({{"is_enrolled", true}})
                                        << QVariantMap{{"courseTileRatingRow", true}, {"courseTilePrice", false}};
    }
    void showsTheCourse()
    {
        QFETCH(QString, component);
        QFETCH(QVariant, course);
        QFETCH(QVariantMap, checks);
        // Splits at the first space: "CourseTile showProgress:true" gives the type CourseTile and
        // the setting showProgress:true. With no space the setting is empty, which leaves a
        // harmless blank in the QML source.
        const QString type = component.section(QLatin1Char(' '), 0, 0);
        const QString extra = component.section(QLatin1Char(' '), 1);
        // A tile gets 420 of width, the other components 220. All three placeholders are filled in
        // one arg() call, so a "%" in an inserted text could not be taken for a placeholder.
        QQuickItem *item = m_scene->load(QStringLiteral("%1 { width: %2; %3 }")
                                             .arg(type, type == QLatin1String("CourseTile") ? "420" : "220", extra)
                                             .toUtf8(),
                                         {{"course", course}});
        QVERIFY(item);
        // The items have their final layout and visibility only once a frame has been drawn.
        QVERIFY(kp::test::waitForFrame(m_scene->window.get()));
        for (auto it = checks.cbegin(); it != checks.cend(); ++it) {
            QQuickItem *found = findItem(item, it.key());
            QVERIFY2(found, qPrintable(it.key()));
            // The type of the value picks the check: a bool compares visibility, anything else
            // compares the text. `{"priceList", false}` thus means hidden, not a text reading
            // "false".
            if (it.value().metaType().id() == QMetaType::Bool) {
                QVERIFY2(shown(found) == it.value().toBool(), qPrintable(it.key()));
            } else {
                // An item expected to have a text must also be visible. An expected empty text is
                // exempt, since a component may hide an empty label.
                QVERIFY2(shown(found) || it.value().toString().isEmpty(), qPrintable(it.key()));
                QCOMPARE(found->property("text").toString(), it.value().toString());
            }
        }
        // A struck list price always is the muted, smaller, struck-through one.
        if (QQuickItem *list = findItem(item, QStringLiteral("priceList")); shown(list)) {
            // Reached only when a list price shows, so the size is compared with the main price of
            // the same item, whatever component it is in.
            const QFont main = findItem(item, QStringLiteral("priceMain"))->property("font").value<QFont>();
            const QFont struck = list->property("font").value<QFont>();
            QVERIFY(struck.strikeOut());
            // With a main price of 16 pixels, 0.8 x 16 = 12.8 rounds to 13.
            QCOMPARE(struck.pixelSize(), qRound(0.8 * main.pixelSize()));
        }
    }

    // The title sits in a 40-high box of two lines at most: a long title
    // leaves the card as high as a short one.
    void cardsOfARailShareOneHeight()
    {
        const QString longTitle = QStringLiteral("Advanced consolidated financial statements under IFRS 10, with "
                                                 "worked examples of goodwill, minority interests and eliminations");
        // Both cards have the same width and the same record apart from the title, so a difference
        // in height could come only from the title.
        QQuickItem *shortCard = m_scene->load("CourseCard { width: 220 }", {{"course", course()}});
        QQuickItem *longCard =
            m_scene->load("CourseCard { width: 220 }", {{"course", course({{"title", longTitle.toStdString()}})}});
        QVERIFY(shortCard && longCard);
        QVERIFY(kp::test::waitForFrame(m_scene->window.get()));
        QCOMPARE(longCard->height(), shortCard->height());
        QCOMPARE(findItem(longCard, "courseCardTitleBox")->height(), 40.0);
        QQuickItem *title = findItem(longCard, "courseCardTitle");
        // Two lines and a cut-off end prove that the title really was too long for its box; with a
        // title that fitted, equal heights would say little.
        QCOMPARE(title->property("lineCount").toInt(), 2);
        QVERIFY(title->property("truncated").toBool());
        QVERIFY(title->height() <= 40.0);
        // The picture keeps 1.6 : 1 at the card's width.
        QCOMPARE(findItem(longCard, "courseCardImage")->height(), 220.0 / 1.6);
    }

    // A tap opens the course screen with the record and its slug; a tile
    // with its own action runs that instead.
    void tapOpensTheCourse_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<bool>("opens");
        QTest::newRow("card") << QByteArray("CourseCard { width: 220 }") << true;
        QTest::newRow("tile") << QByteArray("CourseTile { width: 420 }") << true;
        // The source declares its own `taps` counter, which the handler raises, so the test can
        // see that the action ran. `tapOpens: false` switches off the opening of the course
        // screen.
        QTest::newRow("tile with its own action")
            << QByteArray("CourseTile { width: 420; property int taps: 0; tapOpens: false; onTapped: taps++ }")
            << false;
    }
    void tapOpensTheCourse()
    {
        QFETCH(QByteArray, source);
        QFETCH(bool, opens);
        QQuickItem *item = m_scene->load(source, {{"course", course({{"slug", "tax-101"}})}});
        QVERIFY(item);
        // Before the first frame the item may not have its size yet, and the centre computed below
        // would miss it.
        QVERIFY(kp::test::waitForFrame(m_scene->window.get()));
        // mapToScene turns the item's centre into window coordinates, which is what mouseClick
        // expects.
        QTest::mouseClick(m_scene->window.get(), Qt::LeftButton, {},
                          item->mapToScene({item->width() / 2, item->height() / 2}).toPoint());
        if (!opens) {
            // Exactly one tap shows that the click arrived, so the unchanged path is not just the
            // result of a miss.
            QCOMPARE(item->property("taps").toInt(), 1);
            QCOMPARE(m_router->currentPath(), QStringLiteral("/home"));
            return;
        }
        QCOMPARE(m_router->currentPath(), QStringLiteral("/course"));
        // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so
        // the comma inside would split the macro's arguments.
        QCOMPARE(m_router->currentParameters(), (QVariantMap{{"slug", "tax-101"}}));
        // The whole record travels as the route's arguments, beside the slug in its parameters. It
        // is checked for presence before it is read.
        const auto passed = kp::routeargs::record<kp::Course>(m_router->currentArguments());
        QVERIFY(passed);
        QCOMPARE(passed->slug, QStringLiteral("tax-101"));
        // The id comes from the base record, not from this test's override, so it shows that the
        // full course was passed and not just the slug.
        QCOMPARE(passed->id, 7);
    }

private:
    // Made in init() and dropped in cleanup(), so no item outlives its test.
    std::unique_ptr<kp::test::QmlScene> m_scene;
    kp::Router *m_router = nullptr;
};

QTEST_MAIN(TestCourseWidgets)
#include "tst_course_widgets.moc"
