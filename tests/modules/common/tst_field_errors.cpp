// The one reader of a refusal's field errors: the first message of each key,
// in the server's order, and the prefix a form's keys share.
#include "modules/common/field_errors.h"

#include "core/network/api_exception.h"

#include <QtTest>

using Json = nlohmann::ordered_json;
using kp::FieldErrors;

// Lets a QVariant hold the JSON alias, which addColumn<Json> and QFETCH need to pass a row's
// errors from reads_data() to reads().
Q_DECLARE_METATYPE(Json)

class TestFieldErrors : public QObject {
    Q_OBJECT
private slots:
    void reads_data()
    {
        QTest::addColumn<Json>("errors");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<FieldErrors>("expected");
        // The object keeps its keys as written, so a result sorted by key would fail. Each value
        // shape has its rule: a list gives its first item, plain text gives itself, an empty list
        // gives an empty text, and a number is written as JSON, so 7.0 stays "7.0".
        const Json mixed = Json::parse(R"({"method": ["Pick a method.", "Again."], "amount": "Too much.",
                                           "note": [], "account_no": [7.0]})");
        QTest::newRow("first items, in the server's order")
            << mixed << QString()
            << FieldErrors{{"method", "Pick a method."}, {"amount", "Too much."}, {"note", ""}, {"account_no", "7.0"}};
        const Json shipping = Json::parse(R"({"coupon": ["Expired."], "shipping.city": ["Required."],
                                              "shipping.phone": "Bad number."})");
        QTest::newRow("a prefix keeps its own keys, stripped")
            << shipping << QStringLiteral("shipping.") << FieldErrors{{"city", "Required."}, {"phone", "Bad number."}};
        QTest::newRow("not an object") << Json::array({"Wrong."}) << QString() << FieldErrors{};
        QTest::newRow("none") << Json() << QString() << FieldErrors{};
    }
    void reads()
    {
        QFETCH(Json, errors);
        QFETCH(QString, prefix);
        QFETCH(FieldErrors, expected);
        // A null row becomes a refusal that carries no errors at all; the array row still passes
        // its value, and both must come out empty.
        const kp::ApiException e(QStringLiteral("Refused"), 422,
                                 errors.is_null() ? std::nullopt : std::optional<Json>(errors));
        QCOMPARE(kp::fieldErrors(e, prefix), expected);
        QVariantMap map;
        for (const auto &[key, text] : expected)
            map.insert(key, text);
        QCOMPARE(kp::fieldErrorMap(e, prefix), map);
    }
};

QTEST_GUILESS_MAIN(TestFieldErrors)
#include "tst_field_errors.moc"
