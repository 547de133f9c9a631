// The list model of records with a model tester attached: pages, resets, one
// row's update, a superseded load's reply dropped, and the roles as QML reads
// them.
#include "core/models/record_list_model.h"
#include "framework/service_registry.h"

#include <QAbstractItemModelTester>
#include <QCoro/QCoroTimer>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

#include <memory>
#include <stdexcept>

namespace {

// A small record for the model under test. Its three properties are read as roles in
// rolesFromQml(); heading comes from a getter rather than a member, so computed properties are
// covered too.
struct Lesson {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString heading READ heading CONSTANT)
public:
    qint64 id = 0;
    QString title;
    QString heading() const { return QStringLiteral("#%1 %2").arg(id).arg(title); }
};

using Model = kp::RecordListModel<Lesson>;
using Page = kp::RecordPage<Lesson>;

// Ids run on from first: lessons(4, 2) gives 4 and 5, titled "Lesson 4" and "Lesson 5".
QList<Lesson> lessons(qint64 first, int count)
{
    QList<Lesson> out;
    for (qint64 id = first; id < first + count; ++id)
        out.append(Lesson{id, QStringLiteral("Lesson %1").arg(id)});
    return out;
}

QList<qint64> ids(const Model &model)
{
    QList<qint64> out;
    for (const Lesson &l : model.rows())
        out << l.id;
    return out;
}

// Counts replies that arrived, whether or not the model took them. Tests wait on it where a
// dropped reply leaves nothing in the model to wait for.
int repliesSeen = 0;

// Stands in for a request that answers after ms. The rows are taken by value because the coroutine
// outlives the call, and a reference to the caller's temporary would dangle after the first wait.
QCoro::Task<Page> page(QList<Lesson> rows, bool more, int ms)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(ms));
    // Counted just before returning. The waiting load resumes as this coroutine ends, before the
    // event loop gets back to qWaitFor, so a test that sees the count can check the outcome
    // straight away.
    ++repliesSeen;
    co_return Page{std::move(rows), more};
}

QCoro::Task<Page> failingPage(int ms)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(ms));
    ++repliesSeen;
    throw std::runtime_error("\"data\" is not a list");
}

// Holds the list as a controller would; records how each load ended.
struct Owner : QObject {
    // Declared ahead of tester, which takes its address: members are built in this order and
    // destroyed in reverse, so the tester never outlives the model it watches.
    Model model{this};
    // In this mode a broken model signal or index fails the running test.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
    QStringList ended;

    QCoro::Task<> load(Model::LoadMode mode, QCoro::Task<Page> reply)
    {
        try {
            // A failed request comes back as false, while a superseded load throws Abandoned, so
            // code after the wait runs only for a load that still counts.
            const bool ok = co_await model.load(this, mode, std::move(reply));
            ended << (ok ? QStringLiteral("ok") : QStringLiteral("failed"));
        } catch (const kp::Abandoned &) {
            ended << QStringLiteral("dropped");
        }
    }
};

} // namespace

class TestRecordListModel : public QObject {
    Q_OBJECT
private slots:
    void init() { repliesSeen = 0; }

    void pages()
    {
        Owner o;
        QSignalSpy count(&o.model, &Model::countChanged);
        QSignalSpy inserted(&o.model, &Model::rowsInserted);
        auto first = o.load(Model::FirstPage, page(lessons(1, 3), true, 10));
        // True before any event is processed, because load() runs up to its first wait within the
        // call.
        QVERIFY(o.model.isLoading());
        QVERIFY(QTest::qWaitFor([&] { return o.ended.size() == 1; }));
        QCOMPARE(ids(o.model), QList<qint64>({1, 2, 3}));
        QVERIFY(o.model.hasMore());
        QVERIFY(!o.model.isLoading());

        auto next = o.load(Model::NextPage, page(lessons(4, 2), false, 10));
        QVERIFY(QTest::qWaitFor([&] { return o.ended.size() == 2; }));
        QCOMPARE(ids(o.model), QList<qint64>({1, 2, 3, 4, 5}));
        QVERIFY(!o.model.hasMore());
        QCOMPARE(inserted.size(), 1); // the next page is inserted, not a reset
        // rowsInserted carries parent, first and last. Three rows were held at 0 to 2, so the two
        // new ones take 3 to 4.
        QCOMPARE(inserted.at(0).at(1).toInt(), 3);
        QCOMPARE(inserted.at(0).at(2).toInt(), 4);

        // A first page again replaces everything.
        QSignalSpy reset(&o.model, &Model::modelReset);
        // Asked for although hasMore() is false: that flag speaks of the next page and does not
        // stop a reload.
        auto again = o.load(Model::FirstPage, page(lessons(10, 1), false, 10));
        QVERIFY(QTest::qWaitFor([&] { return o.ended.size() == 3; }));
        QCOMPARE(ids(o.model), QList<qint64>({10}));
        QCOMPARE(reset.size(), 1);
        // One change for each load: 0 to 3, 3 to 5, then 5 to 1.
        QCOMPARE(count.size(), 3);
        QCOMPARE(o.ended, QStringList({"ok", "ok", "ok"}));
    }

    // The first page's slow reply lands after a newer load started: dropped,
    // the newer rows stay, and the slow load's caller ends without going on.
    void supersededReplyIsDropped_data()
    {
        QTest::addColumn<bool>("slowFails");
        QTest::newRow("slow reply with rows") << false;
        QTest::newRow("slow reply failing") << true;
    }
    void supersededReplyIsDropped()
    {
        QFETCH(bool, slowFails);
        Owner o;
        // Starts first but lands last, 120 ms against 10 ms. Only the chosen branch creates a
        // coroutine, so exactly two replies arrive in either row.
        auto slow = o.load(Model::FirstPage, slowFails ? failingPage(120) : page(lessons(1, 3), true, 120));
        auto fast = o.load(Model::FirstPage, page(lessons(7, 2), false, 10));
        // Waits for both replies rather than for the first result, since the checks mean something
        // only once the slow one has landed.
        QVERIFY(QTest::qWaitFor([&] { return repliesSeen == 2; }));
        QCOMPARE(ids(o.model), QList<qint64>({7, 8}));
        // The slow page says there is more, so true here would mean that its reply had been
        // applied.
        QVERIFY(!o.model.hasMore());
        QVERIFY(o.model.error().isEmpty());
        // Listed in order of arrival. A superseded load ends as "dropped" even when its request
        // failed, and leaves no error behind.
        QCOMPARE(o.ended, QStringList({"ok", "dropped"}));
    }

    void failedLoadKeepsRows()
    {
        Owner o;
        auto first = o.load(Model::FirstPage, page(lessons(1, 2), true, 5));
        QVERIFY(QTest::qWaitFor([&] { return o.ended.size() == 1; }));
        QSignalSpy error(&o.model, &Model::errorChanged);
        auto next = o.load(Model::NextPage, failingPage(5));
        QVERIFY(QTest::qWaitFor([&] { return o.ended.size() == 2; }));
        QCOMPARE(o.ended.last(), QStringLiteral("failed"));
        // The text thrown by failingPage() is not shown; error() holds a general message instead.
        QCOMPARE(o.model.error(), QStringLiteral("Something went wrong"));
        QCOMPARE(ids(o.model), QList<qint64>({1, 2}));
        QVERIFY(o.model.hasMore()); // the page can be asked for again
        QVERIFY(!o.model.isLoading());
        // The next load clears the error as it starts.
        auto retry = o.load(Model::NextPage, page(lessons(3, 1), false, 5));
        // Checked before waiting, while the retry is still in flight.
        QVERIFY(o.model.error().isEmpty());
        QVERIFY(QTest::qWaitFor([&] { return o.ended.size() == 3; }));
        // The spy saw the error being set by the failure and cleared by the retry.
        QCOMPARE(error.size(), 2);
    }

    // The owner is gone when the reply lands: the list is not touched.
    void replyAfterOwnerGone()
    {
        auto o = std::make_unique<Owner>();
        QPointer<Model> model = &o->model;
        // Called on the model directly, because Owner::load() would write to ended after its owner
        // was destroyed.
        auto running = o->model.load(o.get(), Model::FirstPage, page(lessons(1, 2), false, 20));
        o.reset();
        // Destroying the owner does not stop the reply, which still arrives after 20 ms. Waiting
        // for it gives a late touch of the list the chance to show.
        QVERIFY(QTest::qWaitFor([&] { return repliesSeen == 1; }));
        // The model is a member of the owner, so it went with it and the QPointer cleared itself.
        QVERIFY(!model);
    }

    void replaceTellsOfOneRow()
    {
        Owner o;
        o.model.reset(lessons(1, 4), false);
        QSignalSpy changed(&o.model, &Model::dataChanged);
        QSignalSpy reset(&o.model, &Model::modelReset);
        // The position is a zero-based row, not an id: row 2 holds id 3, which becomes 30.
        o.model.replace(2, Lesson{30, QStringLiteral("Renamed")});
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 2);
        QCOMPARE(changed.at(0).at(1).toModelIndex().row(), 2);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(ids(o.model), QList<qint64>({1, 2, 30, 4}));
        // Four rows sit at 0 to 3, so 4 is the first position outside.
        o.model.replace(4, Lesson{}); // past the end: nothing
        QCOMPARE(changed.size(), 1);
    }

    // One row in and out, positions clamped, with the tester watching.
    void insertAndRemoveOneRow()
    {
        Owner o;
        o.model.reset(lessons(1, 3), false);
        QSignalSpy count(&o.model, &Model::countChanged);
        QSignalSpy reset(&o.model, &Model::modelReset);
        o.model.insert(0, Lesson{9, QStringLiteral("Top")});
        // Out of range positions go to the nearest end. From 9, 1, 2, 3 the 99 becomes 4 and
        // appends id 10; the -4 that follows becomes 0 and puts id 11 in front.
        o.model.insert(99, Lesson{10, QStringLiteral("End")});
        o.model.insert(-4, Lesson{11, QStringLiteral("Clamped")});
        QCOMPARE(ids(o.model), QList<qint64>({11, 9, 1, 2, 3, 10}));
        // Removes id 1 at row 2 and leaves five rows, so unlike insert(), the out of range calls
        // below are ignored instead of clamped.
        o.model.remove(2);
        o.model.remove(6); // not held: nothing
        o.model.remove(-1);
        QCOMPARE(ids(o.model), QList<qint64>({11, 9, 2, 3, 10}));
        // Three inserts and one removal; the two ignored calls announce nothing.
        QCOMPARE(count.size(), 4);
        QCOMPARE(reset.size(), 0);
    }

    // An edit that must win over a load in flight takes a ticket: the load's
    // reply is then dropped.
    void editSupersedesLoad()
    {
        Owner o;
        o.model.reset(lessons(1, 2), false);
        auto load = o.load(Model::FirstPage, page(lessons(1, 2), false, 40));
        // Taking a new ticket makes the one held by the running load stale, so its reply cannot
        // put "Lesson 1" back over the edit.
        const kp::Generation::Ticket edit = o.model.nextLoad();
        o.model.replace(0, Lesson{1, QStringLiteral("Edited")});
        QVERIFY(QTest::qWaitFor([&] { return repliesSeen == 1; }));
        QCOMPARE(o.ended, QStringList({"dropped"}));
        QCOMPARE(o.model.at(0).title, QStringLiteral("Edited"));
        // The dropped reply takes no ticket of its own, so the edit's is still the latest.
        QVERIFY(edit.isCurrent());
    }

    void rolesFromQml()
    {
        Owner o;
        o.model.reset(lessons(1, 2), false);
        // Replaced before the view exists, so the delegate has to show the new title in the
        // heading and in both whole-record roles.
        o.model.replace(1, Lesson{2, QStringLiteral("Ledgers")});
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // Required properties are filled from roles of the same name, so a role the model did not
        // offer would keep the delegate from being created. modelData and record both hand over
        // the whole record.
        component.setData(R"(
            import QtQml
            import QtQml.Models
            Instantiator {
                property var rows
                model: rows
                delegate: QtObject {
                    required property int index
                    required property var id
                    required property string title
                    required property string heading
                    required property var modelData
                    required property var record
                    readonly property string seen: index + ":" + id + ":" + title + ":" + heading + ":"
                                                   + modelData.title + ":" + record.id
                }
            }
        )",
                          QUrl::fromLocalFile(QStringLiteral("roles.qml")));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        // The model is given at creation, so the rows are there when the first delegates are
        // built. The cast makes the variant hold a plain QObject pointer, which QML accepts
        // without knowing the template's type.
        std::unique_ptr<QObject> view(component.createWithInitialProperties(
            {{QStringLiteral("rows"), QVariant::fromValue(static_cast<QObject *>(&o.model))}}));
        QVERIFY(view);
        QCOMPARE(view->property("count").toInt(), 2);
        QStringList seen;
        for (int i = 0; i < 2; ++i) {
            QObject *row = nullptr;
            // objectAt() is called by name, which avoids needing the Instantiator's C++ class.
            QMetaObject::invokeMethod(view.get(), "objectAt", Q_RETURN_ARG(QObject *, row), Q_ARG(int, i));
            QVERIFY(row);
            seen << row->property("seen").toString();
        }
        // The parts are index, id, title, heading, modelData.title and record.id. The second row
        // thus reads index 1, id 2, and "Ledgers" wherever the title appears.
        QCOMPARE(seen, QStringList({"0:1:Lesson 1:#1 Lesson 1:Lesson 1:1", "1:2:Ledgers:#2 Ledgers:Ledgers:2"}));
    }
};

QTEST_MAIN(TestRecordListModel)
#include "tst_record_list_model.moc"
