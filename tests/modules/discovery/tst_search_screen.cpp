// The search screen in a real window over the demo academy's search: the
// recent chips and the first-use view, the result groups in their order,
// "Nothing found", and where chips and rows lead. QML warnings fail the
// test. With KP_SHOT_DIR set, the screen is also saved as PNGs in Arabic and
// English, light and dark, empty (with recent chips) and with results.
#include "search_fixture.h"
#include "support/app_root.h"
#include "support/arabic.h"
#include "support/quick_items.h"
#include "support/screen_harness.h"

#include "core/theme/app_theme.h"
#include "demo_academy/demo_academy.h"
#include "framework/translation_table.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtTest>

using namespace search;
using kp::test::findItem;

namespace {

// Every item of that name under `item`, in tree order.
void collect(QQuickItem *item, const QString &name, QList<QQuickItem *> &out)
{
    if (!item)
        return;
    if (item->objectName() == name)
        out << item;
    for (QQuickItem *child : item->childItems())
        collect(child, name, out);
}

// Whether any picture under `item` is still loading.
bool picturesLoading(QQuickItem *item)
{
    if (item->inherits("QQuickImage") && item->property("status").toInt() == 2)
        return true;
    for (QQuickItem *child : item->childItems())
        if (picturesLoading(child))
            return true;
    return false;
}

// A window gets one key event per character.
void keyClicks(QWindow *window, const QString &text)
{
    for (const QChar c : text) {
        const int key = c.unicode() < 0x80 ? QChar(c).toUpper().unicode() : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(window, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(window, &release);
    }
    QCoreApplication::processEvents();
}

class Screen {
public:
    explicit Screen(kp::SearchController *controller, QSize size = {900, 900}) : c(controller)
    {
        QObject::connect(&engine, &QQmlEngine::warnings, [this](const QList<QQmlError> &list) {
            for (const QQmlError &e : list)
                warnings << e.toString();
        });
        scene = std::make_unique<kp::test::AppRoot>(&engine, size);
        QQuickItem *routerView = findItem(scene->root.get(), QStringLiteral("routerView"));
        QVERIFY(routerView);
        routerView->setProperty("router", QVariant::fromValue<QObject *>(nullptr));
        routerView->setVisible(false);
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/KavimPlus/modules/discovery/SearchPage.qml")));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        page = qobject_cast<QQuickItem *>(
            component.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue<QObject *>(c)}}));
        QVERIFY2(page, qPrintable(component.errorString()));
        page->setParentItem(scene->root.get());
        page->setSize(QSizeF(size));
        QVERIFY(kp::test::waitForFrame(&scene->window));
    }
    ~Screen() { delete page; }

    QQuickItem *item(const QString &name) { return findItem(scene->window.contentItem(), name); }
    bool showing(const QString &name)
    {
        QQuickItem *i = item(name);
        if (!i)
            return false;
        for (QQuickItem *p = i; p; p = p->parentItem())
            if (!p->isVisible())
                return false;
        return true;
    }
    // The visible items of that name, in their order on screen.
    QList<QQuickItem *> all(const QString &name)
    {
        QList<QQuickItem *> found, out;
        collect(scene->window.contentItem(), name, found);
        for (QQuickItem *i : found)
            if (i->isVisible())
                out << i;
        return out;
    }
    // Types into the field as a person does, then lets the debounce pass.
    void search(ManualTimer *timer, const QString &text)
    {
        QQuickItem *field = item(QStringLiteral("searchField"));
        QVERIFY(field);
        field->forceActiveFocus();
        QVERIFY(field->hasActiveFocus());
        keyClicks(&scene->window, text);
        QCOMPARE(c->query(), text);
        timer->fire();
        QTRY_VERIFY(!c->isLoading());
        QVERIFY(kp::test::waitForFrame(&scene->window));
    }
    void click(QQuickItem *target)
    {
        QVERIFY(target);
        QVERIFY(kp::test::waitForFrame(&scene->window));
        const QPoint point = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mousePress(&scene->window, Qt::LeftButton, {}, point);
        QTest::mouseRelease(&scene->window, Qt::LeftButton, {}, point, 20);
    }
    void shoot(const QString &name)
    {
        const QString dir = qEnvironmentVariable("KP_SHOT_DIR");
        if (dir.isEmpty())
            return;
        QVERIFY(kp::test::waitForFrame(&scene->window));
        // Pictures come from the demo academy.
        QVERIFY(QTest::qWaitFor([&] { return !picturesLoading(scene->window.contentItem()); }));
        QVERIFY(kp::test::waitForFrame(&scene->window));
        scene->window.grabWindow().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    kp::SearchController *c;
    QQmlEngine engine;
    std::unique_ptr<kp::test::AppRoot> scene;
    QPointer<QQuickItem> page;
    QStringList warnings;
};

struct DemoFixture : Fixture {
    explicit DemoFixture(const QString &lang = QStringLiteral("en")) { kp::test::await(storage->setLocale(lang)); }
    kp::academy::DemoAcademy academy{server()};
};

} // namespace

class TestSearchScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::loadScreenSuite(); }
    void init() { kp::test::resetLook(); }

    // With an empty field: one chip per stored search, in stored order; a
    // chip submits its text. Nothing stored: the first-use view.
    void recentChipsWhileEmpty()
    {
        DemoFixture f;
        kp::test::await(f.storage->addRecentSearch(QStringLiteral("ifrs")));
        kp::test::await(f.storage->addRecentSearch(QStringLiteral("ضريبة")));
        auto *c = f.open();
        Screen s(c);
        QVERIFY(s.showing("searchRecent"));
        QVERIFY(!s.showing("searchFirstUse"));
        const QList<QQuickItem *> chips = s.all("recentChip");
        QCOMPARE(chips.size(), 2);
        QCOMPARE(chips[0]->property("label").toString(), QStringLiteral("ضريبة"));
        QCOMPARE(chips[1]->property("label").toString(), QStringLiteral("ifrs"));
        // The field takes the focus by itself; one letter still shows the
        // chips and sends nothing.
        QQuickItem *field = s.item("searchField");
        QTRY_VERIFY(field->hasActiveFocus());
        keyClicks(&s.scene->window, QStringLiteral("i"));
        QVERIFY(!f.timer->isPending());
        QVERIFY(s.showing("recentChip"));
        s.click(chips[1]);
        QCOMPARE(f.router->currentPath(), QStringLiteral("/explore"));
        QCOMPARE(f.router->current().arguments.toMap().value("q").toString(), QStringLiteral("ifrs"));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }
    void firstUseWithoutRecentSearches()
    {
        DemoFixture f;
        auto *c = f.open();
        Screen s(c);
        QVERIFY(s.showing("searchFirstUse"));
        QVERIFY(!s.showing("searchRecent"));
        QVERIFY(!s.showing("searchNothing"));
    }

    // From the keystroke to the answer (the debounce, then the request)
    // the screen waits on its shimmer: "Nothing found" only follows a reply.
    void nothingFoundOnlyAfterTheReply()
    {
        DemoFixture f;
        auto *c = f.open();
        Screen s(c);
        kp::test::RepliesSeen replies(f.client);
        QQuickItem *field = s.item("searchField");
        QTRY_VERIFY(field->hasActiveFocus());
        keyClicks(&s.scene->window, QStringLiteral("zz"));
        QVERIFY(f.timer->isPending());
        QVERIFY(kp::test::waitForFrame(&s.scene->window));
        QVERIFY(!s.showing("searchNothing"));
        QVERIFY(s.showing("searchLoading"));
        f.timer->fire();
        QVERIFY(!s.showing("searchNothing"));
        QVERIFY(replies.waitFor(1));
        QTRY_VERIFY(!c->isLoading());
        QVERIFY(s.showing("searchNothing"));
        QVERIFY(!s.showing("searchLoading"));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    // The groups that have results, in their order, by what the demo
    // academy finds for each query.
    void groupsOfTheResults_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<int>("courses");
        QTest::newRow("category, instructor and courses")
            << "tax" << QStringList{"searchCategories", "searchInstructors", "searchCourses"} << 2;
        QTest::newRow("instructor and courses")
            << "financial" << QStringList{"searchInstructors", "searchCourses"} << 3;
        QTest::newRow("courses only") << "ifrs" << QStringList{"searchCourses"} << 3;
        QTest::newRow("nothing") << "zzz" << QStringList{} << 0;
    }
    void groupsOfTheResults()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, groups);
        QFETCH(int, courses);
        DemoFixture f;
        auto *c = f.open();
        Screen s(c);
        s.search(f.timer, query);
        QCOMPARE(f.queries(), QStringList{query});
        QStringList shown;
        qreal lastY = -1;
        for (const char *name : {"searchCategories", "searchInstructors", "searchCourses"}) {
            if (!s.showing(name))
                continue;
            shown << name;
            const qreal y = s.item(name)->mapToScene({0, 0}).y();
            QVERIFY2(y > lastY, name);
            lastY = y;
        }
        QCOMPARE(shown, groups);
        QCOMPARE(s.all("courseTile").size(), courses);
        QCOMPARE(s.showing("searchNothing"), groups.isEmpty());
        QCOMPARE(s.showing("searchSeeAll"), courses > 0);
        QVERIFY(!s.showing("searchRecent"));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    // A category chip, an instructor row and "See all results" each lead
    // where they name.
    void resultsLeadOn()
    {
        DemoFixture f;
        auto *c = f.open();
        Screen s(c);
        s.search(f.timer, QStringLiteral("tax"));
        QCOMPARE(s.item("categoryChip")->property("label").toString(), QStringLiteral("Tax"));
        s.click(s.item("categoryChip"));
        QCOMPARE(f.router->currentPath(), QStringLiteral("/explore"));
        QCOMPARE(f.router->current().arguments.toMap(), (QVariantMap{{"category", "tax"}, {"title", "Tax"}}));
        QVERIFY(f.router->back());
        s.click(s.item("instructorRow"));
        QCOMPARE(f.router->currentPath(), QStringLiteral("/instructors/detail"));
        QCOMPARE(f.router->current().arguments, QVariant(qint64(12)));
        QVERIFY(f.router->back());
        s.click(s.item("searchSeeAll"));
        QCOMPARE(f.router->currentPath(), QStringLiteral("/explore"));
        QCOMPARE(f.router->current().arguments.toMap().value("title").toString(), QStringLiteral("\u201Ctax\u201D"));
        QVERIFY(f.router->back());
        // The clear button empties the field and shows the recent chips,
        // read when the screen opened (none then), not the one just added.
        s.click(s.item("searchClear"));
        QCOMPARE(s.item("searchField")->property("text").toString(), QString());
        QVERIFY(s.showing("searchFirstUse"));
        QCOMPARE(c->courses().count(), 0);
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    void looks_data() { kp::test::addLookRows(); }
    void looks()
    {
        QFETCH(QString, language);
        QFETCH(QString, theme);
        kp::TranslationTable::instance()->setLanguage(language);
        kp::AppTheme::instance()->setMode(theme);
        const bool ar = language == QLatin1String("ar");
        DemoFixture f(language);
        for (const QString &t : ar ? QStringList{"IFRS", "زكاة", "ضريبة القيمة المضافة", "محاسبة التكاليف"}
                                   : QStringList{"IFRS", "zakat", "VAT return", "cost accounting"})
            kp::test::await(f.storage->addRecentSearch(t));
        auto *c = f.open();
        Screen s(c, {800, 900});
        s.shoot(QStringLiteral("search_recent_%1_%2").arg(language, theme));
        QQuickItem *field = s.item("searchField");
        field->forceActiveFocus();
        if (ar) {
            // A window's key events carry no Arabic key codes: set the text as an edit would.
            field->setProperty("text", QStringLiteral("محاسبة"));
            c->onChanged(QStringLiteral("محاسبة"));
            f.timer->fire();
            QTRY_VERIFY(!c->isLoading());
        } else {
            s.search(f.timer, QStringLiteral("tax"));
        }
        QVERIFY(s.showing("searchCourses"));
        s.shoot(QStringLiteral("search_results_%1_%2").arg(language, theme));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }
};

QTEST_MAIN(TestSearchScreen)
#include "tst_search_screen.moc"
