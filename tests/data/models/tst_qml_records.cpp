// The records as QML reads them: nested records, lists and optional values
// must reach a binding, not arrive as opaque values.
#include "data/models/builder.h"
#include "data/models/commerce.h"
#include "data/models/earnings.h"
#include "data/view.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QTest>

using namespace kp;

// Evaluates small QML expressions against records parsed from JSON and compares the resulting
// text, so a row passes only if a binding can walk into the record. reads_data() builds each
// record through its fromJson() and puts it into rows as a QVariant; reads() hands each row to
// eval(), which exposes the record to the engine as r. Each eval() call makes its own engine, so
// nothing set by one row is visible to another.
class TestQmlRecords : public QObject {
    Q_OBJECT
private:
    // Undefined is turned into the text <undefined>, because an invalid QVariant would read as an
    // empty string and could not be told from an empty field.
    QVariant eval(const QVariant &record, const QString &expression)
    {
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("r"), record);
        QQmlExpression expr(engine.rootContext(), nullptr, expression);
        bool undefined = false;
        const QVariant v = expr.evaluate(&undefined);
        // An error is only logged here; the verdict is left to the text comparison in reads().
        if (expr.hasError())
            qWarning() << expr.error().toString();
        return undefined ? QVariant(QStringLiteral("<undefined>")) : v;
    }

private slots:
    void reads_data()
    {
        QTest::addColumn<QVariant>("record");
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");

        const auto cart = Cart::fromJson(view::parse(
            R"({"items": [{"id": 3, "course": {"id": 1, "title": "Tax"}, "price": {"amount": 5, "formatted": "$5"}}],
                "total": {"amount": 5, "formatted": "$5"}, "coupon": {"code": "X"}})"));
        QTest::newRow("cart lines") << QVariant::fromValue(cart) << "r.items.length + ':' + r.items[0].title"
                                    << "1:Tax";
        QTest::newRow("cart money") << QVariant::fromValue(cart) << "r.total.formatted + r.couponCode"
                                    << "$5X";
        QTest::newRow("line's course") << QVariant::fromValue(cart) << "r.items[0].course.title"
                                       << "Tax";
        // The strict comparison tells undefined from null, so an unset optional has to arrive as
        // undefined to give true.
        QTest::newRow("no saved address") << QVariant::fromValue(cart) << "r.savedShippingAddress === undefined"
                                          << "true";

        const auto order = Order::fromJson(
            view::parse(R"({"id": 9, "items": [{"tutor_bid_id": 2}], "payment": {"id": 4, "status": "pending"}})"));
        QTest::newRow("order lines") << QVariant::fromValue(order) << "r.items[0].label"
                                     << "Private session";
        // The id must arrive as a number: 4 + 1 gives 5, while a text id would give 41.
        QTest::newRow("order payment id") << QVariant::fromValue(order) << "r.paymentId + 1"
                                          << "5";
        // The JSON has no such key, so the value has to be worked out by the record itself.
        QTest::newRow("order derived") << QVariant::fromValue(order) << "r.awaitingGatewayConfirmation"
                                       << "true";

        const auto course = BuilderCourse::fromJson(view::parse(
            R"({"id": 1, "sections": [{"id": 2, "title": "S", "lessons": [{"id": 5, "title": "L"}]}],
                "readiness": {"score": 60, "items": [{"key": "k", "label": "Add a price"}]}})"));
        QTest::newRow("curriculum") << QVariant::fromValue(course) << "r.sections[0].lessons[0].title + r.lessonCount"
                                    << "L1";
        QTest::newRow("readiness") << QVariant::fromValue(course) << "r.readiness.score + r.readiness.items[0].label"
                                   << "60Add a price";
        QTest::newRow("no category") << QVariant::fromValue(course) << "r.categoryId === undefined"
                                     << "true";

        // The JSON object has to become a list of key and value entries, since the expression
        // calls map() on it.
        const auto field = PayoutField::fromJson(view::parse(R"({"options": {"cib": "CIB", "nbe": "NBE"}})"));
        QTest::newRow("payout options in order")
            << QVariant::fromValue(field) << "r.options.map(o => o.key + '=' + o.value).join(',')"
            << "cib=CIB,nbe=NBE";
    }
    void reads()
    {
        QFETCH(QVariant, record);
        QFETCH(QString, expression);
        QFETCH(QString, expected);
        QCOMPARE(eval(record, expression).toString(), expected);
    }
};

// No window is needed to evaluate an expression, so the GUI-less main is enough.
QTEST_GUILESS_MAIN(TestQmlRecords)
#include "tst_qml_records.moc"
