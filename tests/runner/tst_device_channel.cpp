// The device information channel through the real messenger and codec,
// with fake identifier and DMI files.
#include "embedder/engine.h"
#include "embedder/method_channel.h"
#include "runner/device_channel.h"

#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using kp::EncodableValue;
using kp::MethodReply;

// QTest::addColumn and QFETCH carry each column value through QMetaType; the alias Bytes below is
// this same type, so this one declaration serves both spellings.
Q_DECLARE_METATYPE(std::optional<QByteArray>)

namespace {
// Turns the asynchronous channel call into a plain return value. An empty optional means that no
// reply came within five seconds, which is different from a successful reply holding null, so
// callers check the optional before they look inside it.
std::optional<MethodReply> call(kp::Engine &engine, const std::string &method, const EncodableValue &args = {})
{
    kp::MethodChannel channel(engine.messenger(), QString::fromLatin1(kp::runner::kSecurityChannelName));
    std::optional<MethodReply> got;
    channel.invokeMethod(method, args, [&](const MethodReply &r) { got = r; });
    // Waiting here keeps the event loop running, so a reply delivered through it can still arrive.
    if (!QTest::qWaitFor([&] { return got.has_value(); }, 5000))
        return std::nullopt;
    return got;
}

// Writes the file when there is content; leaves it absent otherwise.
void put(const QString &path, const std::optional<QByteArray> &content)
{
    // Rows share the same paths, so what the previous row wrote has to go first. An absent
    // optional then leaves no file, while Bytes("") leaves an existing file of zero length; the
    // tables use both.
    QFile::remove(path);
    if (!content)
        return;
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The file is closed when f goes out of scope, so the content is on disk before the caller
    // sends its request.
    f.write(*content);
}

using Bytes = std::optional<QByteArray>;
} // namespace

// One engine and one set of paths serve all rows. Files are rewritten between calls while the
// channels are registered once, so these tests also require the handler to read the files anew for
// each request.
class TestDeviceChannel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void deviceModel_data();
    void deviceModel();
    void deviceId_data();
    void deviceId();
    void argumentsIgnored();
    void otherNamesNotImplemented_data();
    void otherNamesNotImplemented();
    void systemSources();

private:
    QTemporaryDir m_dir;
    kp::Engine m_engine;
    kp::runner::DeviceInfoSources m_sources;
};

void TestDeviceChannel::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_sources.dmiDir = m_dir.filePath("dmi");
    QVERIFY(QDir().mkpath(m_sources.dmiDir));
    // The order counts: the deviceId rows expect the second file to be used only when the first
    // gives nothing.
    m_sources.machineIdFiles = {m_dir.filePath("machine-id"), m_dir.filePath("dbus-machine-id")};
    kp::runner::SetDeviceInfoSources(m_sources);
    kp::runner::RegisterDesktopChannels(&m_engine);
}

void TestDeviceChannel::cleanupTestCase()
{
    // The sources are set without naming an engine, so they outlive this one unless they are put
    // back.
    kp::runner::SetDeviceInfoSources(kp::runner::DeviceInfoSources::system());
}

// Each part loses its line end, then the parts that remain are joined with one space. A part with
// nothing left counts as missing and adds no space.
void TestDeviceChannel::deviceModel_data()
{
    QTest::addColumn<Bytes>("vendor");
    QTest::addColumn<Bytes>("product");
    QTest::addColumn<QVariant>("expected"); // invalid = null reply
    QTest::newRow("both") << Bytes("Dell Inc.\n") << Bytes("XPS 13 9310\n") << QVariant("Dell Inc. XPS 13 9310");
    QTest::newRow("product only") << Bytes() << Bytes("ThinkPad X1\n") << QVariant("ThinkPad X1");
    QTest::newRow("vendor only") << Bytes("LENOVO\n") << Bytes() << QVariant("LENOVO");
    QTest::newRow("neither") << Bytes() << Bytes() << QVariant();
    QTest::newRow("both empty") << Bytes("\n") << Bytes("") << QVariant();
    QTest::newRow("empty vendor is missing") << Bytes("\n") << Bytes("Box\n") << QVariant("Box");
    // The explicit length of 6 covers four letters and two NULs; without it the QByteArray would
    // end at the first NUL.
    QTest::newRow("trailing NULs removed")
        << Bytes(QByteArray("ACME\0\0", 6)) << Bytes("Box\n") << QVariant("ACME Box");
    QTest::newRow("only NULs is missing") << Bytes(QByteArray("\0\0\0", 3)) << Bytes("Box") << QVariant("Box");
    // Only the line end goes: " Acme " plus the joining space plus "Box " gives two spaces in the
    // middle and one at each end.
    QTest::newRow("blanks kept") << Bytes(" Acme \n") << Bytes("Box \n") << QVariant(" Acme  Box ");
    QTest::newRow("non-ASCII") << Bytes("Soci\xc3\xa9t\xc3\xa9\n") << Bytes("\xd8\xac\xd9\x87\xd8\xa7\xd8\xb2\n")
                               << QVariant(QString::fromUtf8("Société جهاز"));
}

void TestDeviceChannel::deviceModel()
{
    QFETCH(Bytes, vendor);
    QFETCH(Bytes, product);
    QFETCH(QVariant, expected);
    put(QDir(m_sources.dmiDir).filePath("sys_vendor"), vendor);
    put(QDir(m_sources.dmiDir).filePath("product_name"), product);
    const auto reply = call(m_engine, "deviceModel");
    QVERIFY(reply);
    QVERIFY(reply->isSuccess());
    if (!expected.isValid()) {
        // Having no model is still a success carrying null, not an error.
        QVERIFY(reply->value.isNull());
        return;
    }
    QVERIFY(reply->value.isString());
    QCOMPARE(reply->value.toString(), expected.toString());
}

void TestDeviceChannel::deviceId_data()
{
    QTest::addColumn<Bytes>("first");
    QTest::addColumn<Bytes>("second");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("machine-id") << Bytes("0123456789abcdef0123456789abcdef\n") << Bytes()
                                << QVariant("0123456789abcdef0123456789abcdef");
    QTest::newRow("GUID unchanged") << Bytes("4c4c4544-0042-3510-8048-b4c04f4e3332") << Bytes()
                                    << QVariant("4c4c4544-0042-3510-8048-b4c04f4e3332");
    QTest::newRow("falls back to second")
        << Bytes() << Bytes("fedcba9876543210fedcba9876543210\n") << QVariant("fedcba9876543210fedcba9876543210");
    // A line end alone counts as no identifier. The short "abc" also shows that neither length nor
    // format is checked.
    QTest::newRow("empty first falls back") << Bytes("\n") << Bytes("abc\n") << QVariant("abc");
    QTest::newRow("none") << Bytes() << Bytes() << QVariant();
    QTest::newRow("all empty") << Bytes("") << Bytes(QByteArray("\0", 1)) << QVariant();
}

void TestDeviceChannel::deviceId()
{
    QFETCH(Bytes, first);
    QFETCH(Bytes, second);
    QFETCH(QVariant, expected);
    put(m_sources.machineIdFiles.at(0), first);
    put(m_sources.machineIdFiles.at(1), second);
    const auto reply = call(m_engine, "deviceId");
    QVERIFY(reply);
    QVERIFY(reply->isSuccess());
    if (!expected.isValid()) {
        QVERIFY(reply->value.isNull());
        return;
    }
    QCOMPARE(reply->value.toString(), expected.toString());
}

void TestDeviceChannel::argumentsIgnored()
{
    put(m_sources.machineIdFiles.at(0), QByteArray("abc\n"));
    const auto plain = call(m_engine, "deviceId");
    // The argument names another file; an equal reply shows that it has no influence on what is
    // read.
    const auto withArgs = call(m_engine, "deviceId", EncodableValue(kp::EncodableMap{{"path", "/etc/passwd"}}));
    QVERIFY(plain && withArgs);
    QVERIFY(withArgs->isSuccess());
    QVERIFY(withArgs->value == plain->value);
}

void TestDeviceChannel::otherNamesNotImplemented_data()
{
    QTest::addColumn<QString>("method");
    // Differs from the real method only in its first letter, so matching has to be case-sensitive.
    QTest::newRow("DeviceId") << "DeviceId";
    QTest::newRow("devicemodel") << "devicemodel";
    QTest::newRow("pageCount") << "pageCount";
    QTest::newRow("serial") << "serialNumber";
}

void TestDeviceChannel::otherNamesNotImplemented()
{
    QFETCH(QString, method);
    const auto reply = call(m_engine, method.toStdString());
    QVERIFY(reply);
    QVERIFY(reply->isNotImplemented());
}

void TestDeviceChannel::systemSources()
{
    // The real sources: whatever this machine has, the answer is a text or
    // nothing, never a failure, and the identifier is QSysInfo's.
    const auto sys = kp::runner::DeviceInfoSources::system();
    // Passing the sources directly bypasses the channel and the temporary files set in
    // initTestCase.
    const auto id = kp::runner::DeviceIdText(sys);
    const QByteArray expected = QSysInfo::machineUniqueId();
    QCOMPARE(id.has_value(), !expected.isEmpty());
    if (id)
        QCOMPARE(id->toLatin1(), expected);
    const auto model = kp::runner::DeviceModelText(sys);
    // An empty model text must have become an empty optional already.
    if (model)
        QVERIFY(!model->isEmpty());
}

QTEST_MAIN(TestDeviceChannel)
#include "tst_device_channel.moc"
