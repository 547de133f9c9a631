// The demo academy's catalogue walked through the catalogue's controller as
// a new user would: the first page of 12, every further page to the end, in
// both languages, and each filter and sort of the sheet honoured.
#include "services/session_fixture.h"

#include "data/repositories/catalog_repository.h"
#include "demo_academy/demo_academy.h"
#include "modules/discovery/explore_controller.h"
#include "services/settings_service.h"
#include "support/await.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <functional>

// Lets a data column hold a predicate: QTest stores each cell under its meta type, and
// honoursEveryFilter() fetches it by that same type.
Q_DECLARE_METATYPE(std::function<bool(const kp::Course &)>)

namespace {

using kp::academy::DemoAcademy;

struct Demo : session::Fixture {
    // Built from server(), which belongs to the base class and so exists by the time this member
    // is initialised.
    DemoAcademy academy{server()};
    kp::SettingsService *settings = nullptr;
    Demo()
    {
        // The pointer is kept so that a test can switch the language before it opens the
        // catalogue.
        settings = kp::ServiceRegistry::put(new kp::SettingsService(storage));
        router->addRoute(QStringLiteral("/explore"), QUrl(QStringLiteral("qrc:/none/Explore.qml")),
                         &kp::makeExploreController);
    }
    kp::ExploreController *open()
    {
        router->open(QStringLiteral("/explore"));
        auto *c = qobject_cast<kp::ExploreController *>(router->currentController());
        // Courses and categories are waited for together, since the end of loading alone doesn't
        // show that the categories have arrived. Null if either is still missing when the wait
        // runs out.
        return c && QTest::qWaitFor([c] { return !c->isLoading() && !c->categories().isEmpty(); }) ? c : nullptr;
    }
    // Every page, as the grid's scrolling asks for them.
    static bool loadAll(kp::ExploreController *c)
    {
        // Each round must add rows as well as finish loading. A further page that comes back empty
        // or fails therefore ends in false after the wait, instead of being asked for forever.
        // With 40 courses the list would grow 12, 24, 36, 40.
        while (c->pagination().hasMore()) {
            const qsizetype had = c->courses().size();
            c->nextPage();
            if (!QTest::qWaitFor([&] { return !c->isLoadingMore() && c->courses().size() > had; }))
                return false;
        }
        return true;
    }
};

} // namespace

// Each test builds its own Demo. All but the last go through the controller; the last asks the
// repository directly.
class TestDemoCatalogue : public QObject {
    Q_OBJECT
private slots:
    void pagesInBothLanguages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("firstCategory");
        QTest::newRow("Arabic") << "ar" << QStringLiteral("المحاسبة");
        QTest::newRow("English") << "en" << QStringLiteral("Accounting");
    }
    void pagesInBothLanguages()
    {
        QFETCH(QString, language);
        QFETCH(QString, firstCategory);
        Demo d;
        // Set before open(), so that the controller's first requests are already made in this
        // language.
        kp::test::await(d.settings->setLocale(language));
        auto *c = d.open();
        QVERIFY(c);
        QCOMPARE(c->categories().first().name, firstCategory);
        QCOMPARE(c->courses().size(), 12);
        // More than three pages of 12, so loadAll() has real paging to do.
        QVERIFY(c->total() >= 40);
        QVERIFY(Demo::loadAll(c));
        QCOMPARE(c->courses().size(), c->total());
        QSet<QString> slugs;
        for (const kp::Course &course : c->courses()) {
            slugs << course.slug;
            QVERIFY(!course.title.isEmpty());
            QVERIFY(course.instructor && !course.instructor->name.isEmpty());
            QVERIFY(course.thumbnail);
            QVERIFY(!course.currentPrice.formatted.isEmpty());
            const bool arabicTitle = course.title.contains(QRegularExpression(QStringLiteral("[\\x{0600}-\\x{06FF}]")));
            // Checked one way only: an English title may hold no Arabic letter, while the Arabic
            // catalogue may have titles in Latin script.
            if (language == QLatin1String("en"))
                QVERIFY2(!arabicTitle, qPrintable(course.title));
        }
        QCOMPARE(slugs.size(), c->courses().size());                         // no course twice across pages
        QVERIFY(slugs.contains(QStringLiteral("financial-accounting-101"))); // opens its full page
    }

    void honoursEveryFilter_data()
    {
        using Check = std::function<bool(const kp::Course &)>;
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<Check>("check");
        QTest::newRow("free") << "price" << QVariant("free") << Check([](const kp::Course &c) { return c.isFree; });
        QTest::newRow("paid") << "price" << QVariant("paid") << Check([](const kp::Course &c) { return !c.isFree; });
        QTest::newRow("test series") << "type" << QVariant("test_series")
                                     << Check([](const kp::Course &c) { return c.isTestSeries(); });
        // The filter is sent as a key, but the course carries its level as a label in the
        // content's language. This test sets no locale, so the label expected is the Arabic one.
        QTest::newRow("advanced") << "level" << QVariant("advanced")
                                  << Check([](const kp::Course &c) { return c.level == QStringLiteral("متقدم"); });
        QTest::newRow("4.5 and up") << "rating" << QVariant(4.5)
                                    << Check([](const kp::Course &c) { return c.averageRating >= 4.5; });
        QTest::newRow("featured") << "featured" << QVariant(true)
                                  << Check([](const kp::Course &c) { return c.isFeatured; });
        QTest::newRow("a category") << "category" << QVariant("tax") << Check([](const kp::Course &c) {
            return c.category && c.category->slug == "tax";
        });
    }
    void honoursEveryFilter()
    {
        using Check = std::function<bool(const kp::Course &)>;
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(Check, check);
        Demo d;
        auto *c = d.open();
        QVERIFY(c);
        // The unfiltered total, kept so that the wait below can tell the filtered list from the
        // first one. It also means that each filter has to leave out at least one course.
        const qint64 all = c->total();
        // The category has its own method; the other fields are set as properties by name.
        // setProperty() returns false for a name the class doesn't declare, so a misspelt field
        // fails here rather than filtering nothing.
        if (field == QLatin1String("category"))
            c->selectCategory(value.toString());
        else
            QVERIFY(c->setProperty(field.toLatin1().constData(), value));
        c->reload();
        QVERIFY(QTest::qWaitFor([&] { return !c->isLoading() && c->total() < all; }));
        // Without this an empty result would pass, as the loop below would have nothing to check.
        QVERIFY(c->total() > 0);
        QVERIFY(Demo::loadAll(c));
        QCOMPARE(c->courses().size(), c->total());
        for (const kp::Course &course : c->courses())
            QVERIFY2(check(course), qPrintable(course.slug));
    }

    void sortsAndSearches()
    {
        Demo d;
        auto *c = d.open();
        QVERIFY(c);
        c->setSort(QStringLiteral("price_low"));
        c->reload();
        QVERIFY(QTest::qWaitFor([&] { return !c->isLoading(); }));
        QVERIFY(Demo::loadAll(c));
        // Compares neighbours across all loaded pages, so the order must also hold where one page
        // meets the next. Equal prices pass.
        for (qsizetype i = 1; i < c->courses().size(); ++i)
            QVERIFY(c->courses().at(i - 1).currentPrice.amount <= c->courses().at(i).currentPrice.amount);
        c->applyArguments(QVariantMap{{"q", "الزكاة"}, {"title", "“الزكاة”"}});
        // The full catalogue has at least 40 courses, so a total below 10 shows that the search
        // result has replaced it.
        QVERIFY(QTest::qWaitFor([&] { return !c->isLoading() && c->total() < 10; }));
        QVERIFY(c->total() > 0);
        for (const kp::Course &course : c->courses())
            QVERIFY2(course.title.contains(QStringLiteral("الزكاة")), qPrintable(course.title));
    }

    // The courses search suggests for a text are those the catalogue lists
    // once that text is submitted.
    void suggestionsAreWhatTheSearchFinds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("tax") << "tax";
        QTest::newRow("accounting") << "Accounting";
        QTest::newRow("arabic") << "محاسبة";
        // Matches on the teacher's name rather than the title, which both searches have to support
        // alike.
        QTest::newRow("an instructor") << "Nora";
    }
    void suggestionsAreWhatTheSearchFinds()
    {
        QFETCH(QString, text);
        Demo d;
        const kp::CatalogRepository catalog;
        const kp::Json suggested = kp::test::await(catalog.search(text));
        QSet<qint64> shown;
        // Ids are gathered in sets, so neither order nor repeats matter to the comparison.
        for (const kp::Course &course : kp::Course::list(suggested.at("courses")))
            shown.insert(course.id);
        QSet<qint64> found;
        for (int page = 1;; ++page) {
            const auto one = kp::test::await(catalog.courses(kp::Json{{"q", text.toStdString()}, {"page", page}}));
            for (const kp::Course &course : one.items)
                found.insert(course.id);
            // Stops at an empty page even if the server still reports more, so the loop can't run
            // on without finding anything.
            if (one.items.isEmpty() || !one.pagination.hasMore())
                break;
        }
        // Equal in both directions: a suggestion the catalogue doesn't list fails, and so does a
        // listed course that was never suggested, which rules out a shortened list of suggestions
        // for these texts.
        QCOMPARE(shown, found);
    }
};

QTEST_MAIN(TestDemoCatalogue)
#include "tst_demo_catalogue.moc"
