// The records a screen changes in place (a lesson completed or bookmarked, a
// notification read) change through their list, one row at a time: the write
// lands in that row, views hear of that row alone, and what reads from the
// written value (isRead) follows it. What is read-only stays so.
#include "core/models/record_list_model.h"
#include "data/models/community.h"
#include "data/models/course.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using kp::Json;

namespace {

// Three rows; the middle one completed and bookmarked, or read, the others not.
std::unique_ptr<kp::RecordListModelBase> lessons()
{
    // Row 1, the middle one, has both flags true and its neighbours leave them out. The data rows
    // below address this list by row number, so reordering it or changing a flag can turn a real
    // change into a write of the value already there.
    auto model = std::make_unique<kp::RecordListModel<kp::Lesson>>();
    QList<kp::Lesson> rows;
    for (const char *text : {R"({"id": 1, "title": "Ledgers"})",
                             R"({"id": 2, "title": "Journals", "is_completed": true, "is_bookmarked": true})",
                             R"({"id": 3, "title": "Trial balance"})"})
        rows.append(kp::Lesson::fromJson(Json::parse(text)));
    model->reset(rows);
    return model;
}

std::unique_ptr<kp::RecordListModelBase> notifications()
{
    // Ids are text here, and row 1 alone carries a read_at. It is 09:30 on 7 March, which differs
    // from the time the test writes, so overwriting it shows as a change.
    auto model = std::make_unique<kp::RecordListModel<kp::AppNotification>>();
    QList<kp::AppNotification> rows;
    for (const char *text :
         {R"({"id": "a", "message": "One"})", R"({"id": "b", "message": "Two", "read_at": "2025-03-07T09:30:00Z"})",
          R"({"id": "c", "message": "Three"})"})
        rows.append(kp::AppNotification::fromJson(Json::parse(text)));
    model->reset(rows);
    return model;
}

// Looks a role number up by its name. An unknown name ends the run instead of returning -1,
// because a write to a role that does not exist could pass for the refusal a read-only row
// expects.
int role(const QAbstractItemModel &model, const QByteArray &name)
{
    const int r = model.roleNames().key(name, -1);
    if (r < 0)
        qFatal("no role %s", name.constData());
    return r;
}

} // namespace

class TestRecordUpdates : public QObject {
    Q_OBJECT
private slots:
    void oneRowChanges_data()
    {
        QTest::addColumn<bool>("lessonList");
        QTest::addColumn<int>("row");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("reads");  // the role read back afterwards
        QTest::addColumn<QVariant>("expected"); // what it reads; invalid: the write is refused

        // Stored in UTC and a day later than the fixture's read_at.
        const QDateTime at(QDate(2025, 3, 8), QTime(10, 0), Qt::UTC);
        QTest::newRow("lesson completed")
            << true << 0 << QByteArray("isCompleted") << QVariant(true) << QByteArray("isCompleted") << QVariant(true);
        QTest::newRow("lesson no longer completed") << true << 1 << QByteArray("isCompleted") << QVariant(false)
                                                    << QByteArray("isCompleted") << QVariant(false);
        QTest::newRow("lesson bookmarked") << true << 2 << QByteArray("isBookmarked") << QVariant(true)
                                           << QByteArray("isBookmarked") << QVariant(true);
        QTest::newRow("lesson bookmark removed") << true << 1 << QByteArray("isBookmarked") << QVariant(false)
                                                 << QByteArray("isBookmarked") << QVariant(false);
        // Written and read roles differ on purpose here: readAt is set, and isRead has to turn
        // from false to true with it.
        QTest::newRow("notification read")
            << false << 0 << QByteArray("readAt") << QVariant(at) << QByteArray("isRead") << QVariant(true);
        QTest::newRow("notification read time")
            << false << 1 << QByteArray("readAt") << QVariant(at) << QByteArray("readAt") << QVariant(at);
        // An invalid QDateTime clears the read time of row 1, which was read, so isRead has to
        // fall back to false.
        QTest::newRow("notification unread again")
            << false << 1 << QByteArray("readAt") << QVariant(QDateTime()) << QByteArray("isRead") << QVariant(false);
        // The title role exists, otherwise role() would stop the run, so this row shows a refused
        // write and not a missing name.
        QTest::newRow("a lesson's title is read-only")
            << true << 1 << QByteArray("title") << QVariant(QStringLiteral("X")) << QByteArray("title") << QVariant();
    }
    void oneRowChanges()
    {
        QFETCH(bool, lessonList);
        QFETCH(int, row);
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);
        QFETCH(QByteArray, reads);
        QFETCH(QVariant, expected);

        const auto model = lessonList ? lessons() : notifications();
        // Attached before the write so that it watches the model while it changes and reports a
        // broken model rule as a test failure.
        QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        const int written = role(*model, property);
        const int read = role(*model, reads);
        // Values of the read role for every row, taken before the write, to compare both the
        // written row and its neighbours against.
        QVariantList before;
        for (int row = 0; row < model->rowCount(); ++row)
            before << model->data(model->index(row), read);
        // The spies start after the factory has filled the model, so the reset that loads the rows
        // is not counted.
        QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
        QSignalSpy reset(model.get(), &QAbstractItemModel::modelReset);

        const bool accepted = model->setData(model->index(row), value, written);

        QCOMPARE(accepted, expected.isValid());
        QCOMPARE(reset.count(), 0);
        // A refused write must be silent as well: no dataChanged, and the old value still in
        // place.
        if (!accepted) {
            QCOMPARE(changed.count(), 0);
            QCOMPARE(model->data(model->index(row), read), before.at(row));
            return;
        }
        QCOMPARE(changed.count(), 1);
        // The first two signal arguments are the corners of the changed range. Both must be the
        // written row, since a wider range would make views refresh rows that did not change.
        QCOMPARE(changed.at(0).at(0).value<QModelIndex>().row(), row);
        QCOMPARE(changed.at(0).at(1).value<QModelIndex>().row(), row);
        // Guards the data table itself: a row that writes the value already stored would prove
        // nothing, so it fails here.
        QVERIFY(model->data(model->index(row), read) != before.at(row));
        QCOMPARE(model->data(model->index(row), read), expected);
        // The whole record (what a delegate's modelData reads) carries it too.
        const QVariant record = model->data(model->index(row), kp::RecordListModelBase::ModelDataRole);
        // readOnGadget takes an untyped pointer, so the meta-object has to match the record type
        // inside the variant. The role name is used as the property name too, so the two must stay
        // spelled alike.
        const QMetaObject &meta = lessonList ? kp::Lesson::staticMetaObject : kp::AppNotification::staticMetaObject;
        QCOMPARE(meta.property(meta.indexOfProperty(reads)).readOnGadget(record.constData()), expected);
        // The other rows stay as they were.
        for (int other = 0; other < model->rowCount(); ++other)
            if (other != row)
                QCOMPARE(model->data(model->index(other), read), before.at(other));
    }
};

QTEST_GUILESS_MAIN(TestRecordUpdates)
#include "tst_record_updates.moc"
