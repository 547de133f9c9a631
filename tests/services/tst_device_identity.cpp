// The device identity over a runner-like security channel: where the
// identifier comes from, what is stored, and the device fields.
#include "services/session_fixture.h"

#include <QRegularExpression>
#include <QtTest>

using session::ChannelAnswer;
using session::Fixture;

namespace {

#if defined(_WIN32)
const QString kPrefix = QStringLiteral("windows:");
const QString kPlatform = QStringLiteral("windows");
const QString kDefaultName = QStringLiteral("Windows desktop");
#else
const QString kPrefix = QStringLiteral("linux:");
const QString kPlatform = QStringLiteral("linux");
const QString kDefaultName = QStringLiteral("Linux desktop");
#endif

bool isRandomId(const QString &id)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{48}$"));
    return hex.match(id).hasMatch();
}

QString text(const kp::Json &fields, const char *key)
{
    const auto it = fields.find(key);
    return it != fields.end() && it->is_string() ? QString::fromStdString(it->get<std::string>())
                                                 : QStringLiteral("<none>");
}

} // namespace

Q_DECLARE_METATYPE(ChannelAnswer)

class TestDeviceIdentity : public QObject {
    Q_OBJECT
private slots:
    void startsWithConstructionValues();
    void machineIdentifier_data();
    void machineIdentifier();
    void machineIdNeverLeavesAsItIs();
    void randomWhenRunnerGivesNone_data();
    void randomWhenRunnerGivesNone();
    void randomWithoutEngine();
    void nextRunReusesStoredId();
    void failedSecureWriteKeepsIdForTheRun();
    void payloadKeyOrder();
    void randomHexUsesEveryDigit();
};

void TestDeviceIdentity::startsWithConstructionValues()
{
    Fixture f;
    kp::DeviceIdentity identity;
    QCOMPARE(identity.platform(), QStringLiteral("other"));
    QCOMPARE(identity.deviceName(), QStringLiteral("Mobile app"));
    QVERIFY(identity.deviceId().isEmpty());
    identity.onInit();
    QCOMPARE(identity.platform(), kPlatform);
    QCOMPARE(identity.deviceName(), kDefaultName);
    QVERIFY(identity.deviceId().isEmpty());
}

void TestDeviceIdentity::machineIdentifier_data()
{
    QTest::addColumn<QString>("machineId");
    QTest::addColumn<ChannelAnswer>("model");
    QTest::addColumn<QString>("expectedId");
    QTest::addColumn<QString>("expectedName");

    const QString guid = QStringLiteral("3f2504e0-4f89-11d3-9a0c-0305e82c3301");
    // HMAC-SHA256 of the trimmed machine id under the application's key,
    // its first 16 bytes shaped like a GUID (worked out outside the app).
    const QString hashed = QStringLiteral("28776160-fa2f-f070-26c9-e194dfc14803");
    QTest::newRow("trimmed id, trimmed model")
        << QStringLiteral("  %1 \n").arg(guid) << ChannelAnswer::of(QStringLiteral("  Dell Inc. XPS 13 \t"))
        << kPrefix + hashed << QStringLiteral("Dell Inc. XPS 13");
    QTest::newRow("model of blanks") << guid << ChannelAnswer::of(QStringLiteral("   ")) << kPrefix + hashed
                                     << kDefaultName;
    QTest::newRow("model none") << guid << ChannelAnswer::none() << kPrefix + hashed << kDefaultName;
    QTest::newRow("model fails") << guid << ChannelAnswer::error() << kPrefix + hashed << kDefaultName;
    QTest::newRow("model not answered") << guid << ChannelAnswer{} << kPrefix + hashed << kDefaultName;
}

void TestDeviceIdentity::machineIdentifier()
{
    QFETCH(QString, machineId);
    QFETCH(ChannelAnswer, model);
    QFETCH(QString, expectedId);
    QFETCH(QString, expectedName);

    Fixture f;
    f.answers[QStringLiteral("deviceId")] = ChannelAnswer::of(machineId);
    f.answers[QStringLiteral("deviceModel")] = model;
    auto *identity = f.addDeviceIdentity();

    const kp::Json fields = kp::test::await(identity->payload());
    QCOMPARE(text(fields, "device_id"), expectedId);
    QCOMPARE(text(fields, "device_name"), expectedName);
    QCOMPARE(f.storage->deviceId().value_or(QString()), expectedId);
    QCOMPARE(f.secure().values.value(QStringLiteral("device_id")), expectedId);
    QCOMPARE(f.channelCalls, (QStringList{QStringLiteral("deviceId"), QStringLiteral("deviceModel")}));
    QVERIFY(!f.secure().values.value(QStringLiteral("device_id")).contains(machineId.trimmed()));
}

void TestDeviceIdentity::machineIdNeverLeavesAsItIs()
{
    const QString guid = QStringLiteral("4C4C4544-0042-3510-8048-B4C04F4E3332");
    auto idFor = [](const QString &machineId) {
        Fixture f;
        f.answers[QStringLiteral("deviceId")] = ChannelAnswer::of(machineId);
        f.answers[QStringLiteral("deviceModel")] = ChannelAnswer::none();
        return text(kp::test::await(f.addDeviceIdentity()->payload()), "device_id");
    };
    const QString id = idFor(guid);
    static const QRegularExpression shape(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    QVERIFY2(id.startsWith(kPrefix) && shape.match(id.mid(kPrefix.size())).hasMatch(), qPrintable(id));
    QVERIFY2(!id.contains(guid, Qt::CaseInsensitive), qPrintable(id));
    // The same machine gives the same id in a fresh install; another one differs.
    QCOMPARE(idFor(guid), id);
    QVERIFY(idFor(QStringLiteral("4C4C4544-0042-3510-8048-B4C04F4E3333")) != id);
}

void TestDeviceIdentity::randomWhenRunnerGivesNone_data()
{
    QTest::addColumn<ChannelAnswer>("answer");
    QTest::newRow("empty text") << ChannelAnswer::of(QString());
    QTest::newRow("blanks") << ChannelAnswer::of(QStringLiteral(" \t\n "));
    QTest::newRow("none") << ChannelAnswer::none();
    QTest::newRow("platform error") << ChannelAnswer::error();
    QTest::newRow("not implemented") << ChannelAnswer{};
}

void TestDeviceIdentity::randomWhenRunnerGivesNone()
{
    QFETCH(ChannelAnswer, answer);
    Fixture f;
    f.answers[QStringLiteral("deviceId")] = answer;
    f.answers[QStringLiteral("deviceModel")] = ChannelAnswer::of(QStringLiteral("Lenovo ThinkPad"));
    auto *identity = f.addDeviceIdentity();

    const QString id = kp::test::await(identity->ensure());
    QCOMPARE(identity->deviceId(), id);
    QVERIFY2(isRandomId(id), qPrintable(id));
    QCOMPARE(f.secure().values.value(QStringLiteral("device_id")), id);
    QCOMPARE(f.storage->deviceId().value_or(QString()), id);
    // The model is still asked for in the run that creates the identifier.
    QCOMPARE(identity->deviceName(), QStringLiteral("Lenovo ThinkPad"));
    // A second call neither asks the runner nor writes again.
    const int writes = f.secure().writes;
    const int calls = int(f.channelCalls.size());
    QCOMPARE(kp::test::await(identity->ensure()), id);
    QCOMPARE(f.secure().writes, writes);
    QCOMPARE(int(f.channelCalls.size()), calls);
}

void TestDeviceIdentity::randomWithoutEngine()
{
    Fixture f;
    f.channel.reset();
    f.engine.reset();
    auto *identity = f.addDeviceIdentity();
    const QString id = kp::test::await(identity->ensure());
    QVERIFY2(isRandomId(id), qPrintable(id));
    QCOMPARE(identity->deviceName(), kDefaultName);
}

void TestDeviceIdentity::nextRunReusesStoredId()
{
    Fixture f;
    f.answers[QStringLiteral("deviceId")] = ChannelAnswer::of(QStringLiteral("machine-1"));
    f.answers[QStringLiteral("deviceModel")] = ChannelAnswer::of(QStringLiteral("HP EliteBook"));
    auto *first = f.addDeviceIdentity();
    const QString made = kPrefix + QStringLiteral("55db5927-aa7c-1be5-7297-85d75a6b0bd4");
    QCOMPARE(kp::test::await(first->ensure()), made);

    // The next run starts from what the secure store gave AppStorage.
    f.channelCalls.clear();
    f.answers[QStringLiteral("deviceId")] = ChannelAnswer::of(QStringLiteral("machine-2"));
    kp::DeviceIdentity next(f.storage);
    next.onInit();
    QCOMPARE(next.deviceId(), made);
    const kp::Json fields = kp::test::await(next.payload());
    QCOMPARE(text(fields, "device_id"), made);
    QCOMPARE(text(fields, "device_name"), kDefaultName);
    QVERIFY(f.channelCalls.isEmpty());
}

void TestDeviceIdentity::failedSecureWriteKeepsIdForTheRun()
{
    Fixture f;
    f.secure().failWrites = true;
    f.answers[QStringLiteral("deviceId")] = ChannelAnswer::none();
    auto *identity = f.addDeviceIdentity();
    const QString id = kp::test::await(identity->ensure());
    QVERIFY(isRandomId(id));
    QVERIFY(!f.secure().values.contains(QStringLiteral("device_id")));
    QCOMPARE(kp::test::await(identity->ensure()), id);
    QCOMPARE(f.storage->deviceId().value_or(QString()), id);
}

void TestDeviceIdentity::payloadKeyOrder()
{
    Fixture f;
    f.answers[QStringLiteral("deviceId")] = ChannelAnswer::of(QStringLiteral("m"));
    f.answers[QStringLiteral("deviceModel")] = ChannelAnswer::of(QStringLiteral("Acme Box"));
    auto *identity = f.addDeviceIdentity();
    const kp::Json fields = kp::test::await(identity->payload());
    const std::string expected =
        "{\"device_id\":\"" + (kPrefix + QStringLiteral("358584a0-f5d2-83da-6738-7bbee036c034")).toStdString()
        + "\",\"device_name\":\"Acme Box\",\"platform\":\"" + kPlatform.toStdString() + "\",\"app_version\":\"2.0.0\"}";
    QCOMPARE(QString::fromStdString(fields.dump()), QString::fromStdString(expected));
}

void TestDeviceIdentity::randomHexUsesEveryDigit()
{
    // 4800 independent uniform digits: every one of the 16 shows up, and two
    // identifiers differ (each fails with a vanishing probability).
    QString all;
    for (int i = 0; i < 100; ++i) {
        const QString id = kp::DeviceIdentity::randomHex(48);
        QVERIFY(isRandomId(id));
        all += id;
    }
    for (QChar c : QStringLiteral("0123456789abcdef"))
        QVERIFY2(all.contains(c), qPrintable(QString(c)));
    QVERIFY(kp::DeviceIdentity::randomHex(48) != kp::DeviceIdentity::randomHex(48));
    QCOMPARE(kp::DeviceIdentity::randomHex(0), QString());
}

QTEST_MAIN(TestDeviceIdentity)
#include "tst_device_identity.moc"
