// Renders the client's window into a PNG.
//
//   screenshot --out=FILE.png [--route=/settings] [--argument=JSON] [--signed-in[=instructor]]
//              [--academy=URL] [--lang=ar|en] [--theme=light|dark]
//              [--scale=1|2] [--size=1280x800] [--wait=MS]
//
// Without --academy the demo academy is started in this process on a free
// loopback port. The client runs on a throwaway data folder seeded with the
// language and theme, and an in-memory secure store, so nothing of the
// user's own state is read or changed. Run it under a display (xvfb-run).
//
// --signed-in signs the demo account in against the academy first and starts
// the client on that stored session (onboarding done), so signed-in screens
// render; --signed-in=instructor does the same with the demo instructor's
// account. --argument hands the route its argument: a JSON object, array,
// number, text, truth value or null, as a screen would pass it (a whole
// number as a 64-bit integer). --record=TYPE reads the whole argument as that
// record (--record=Order for "/pay-order"), --record=KEY:TYPE only the map
// entry KEY ("order:Order" for "/payment-result"), each through the record's
// own reader in the app.
#include "demo_academy/demo_academy.h"
#include "embedder/engine.h"
#include "platform/secure_storage.h"
#include "runner/app_library.h"
#include "runner/device_channel.h"
#include "runner/pdf_channel.h"
#include "runner/plugin_registrant.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace {

using OpenRoute = int (*)(const char *name, const QVariant *argument);
using ReadRecord = int (*)(const char *type, const char *json, QVariant *out);
using Json = nlohmann::ordered_json;

struct Options {
    QString out;
    QString route;
    QVariant argument;
    bool hasArgument = false;
    Json argumentJson;
    QString recordKey;  // empty: the whole argument
    QString recordType; // empty: no record
    bool signedIn = false;
    bool instructor = false; // signed in as the demo instructor
    QString academy;
    QString lang = QStringLiteral("ar");
    QString theme = QStringLiteral("light");
    QString scale = QStringLiteral("1");
    QSize size{1280, 800};
    int waitMs = 3000;
};

int usage(const char *why)
{
    std::fprintf(stderr,
                 "screenshot: %s\nusage: screenshot --out=FILE.png [--route=/name] [--argument=JSON [--record=[KEY:]TYPE]] [--signed-in[=instructor]]\n"
                 "                  [--academy=URL] [--lang=ar|en] [--theme=light|dark] [--scale=1|2]\n"
                 "                  [--size=WxH] [--wait=MS]\n",
                 why);
    return 2;
}

// A route argument of the kind a screen passes: maps, lists, texts, truth
// values, whole numbers as qint64 and the rest as double.
QVariant toVariant(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::object: {
        QVariantMap map;
        for (auto it = value.begin(); it != value.end(); ++it)
            map.insert(QString::fromStdString(it.key()), toVariant(it.value()));
        return map;
    }
    case Json::value_t::array: {
        QVariantList list;
        for (const Json &item : value)
            list.append(toVariant(item));
        return list;
    }
    case Json::value_t::string:
        return QString::fromStdString(value.get<std::string>());
    case Json::value_t::boolean:
        return value.get<bool>();
    case Json::value_t::number_integer:
        return QVariant::fromValue(value.get<qint64>());
    case Json::value_t::number_unsigned:
        return value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<qint64>::max())
                   ? QVariant::fromValue(value.get<qint64>())
                   : QVariant(value.get<double>());
    case Json::value_t::number_float:
        return value.get<double>();
    default:
        return QVariant();
    }
}

// Replaces the argument (or its entry) by the record the app reads from it.
bool readRecordInto(QLibrary &library, Options &o)
{
    const auto read = reinterpret_cast<ReadRecord>(library.resolve("kavimplus_app_read_record"));
    if (!read)
        return false;
    const Json &source = o.recordKey.isEmpty() ? o.argumentJson : o.argumentJson[o.recordKey.toStdString()];
    QVariant record;
    if (read(o.recordType.toUtf8().constData(), source.dump().c_str(), &record) != 1)
        return false;
    if (o.recordKey.isEmpty()) {
        o.argument = record;
    } else {
        QVariantMap map = o.argument.toMap();
        map.insert(o.recordKey, record);
        o.argument = map;
    }
    return true;
}

// Parsed before the application object exists: the scale must be in the
// environment by then.
bool parse(int argc, char **argv, Options &o, std::string &error)
{
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        const QString value = arg.section(QLatin1Char('='), 1);
        if (arg.startsWith(QLatin1String("--out=")))
            o.out = value;
        else if (arg.startsWith(QLatin1String("--route=")))
            o.route = value;
        else if (arg.startsWith(QLatin1String("--argument="))) {
            const std::string text = value.toStdString();
            const Json parsed = Json::parse(text, nullptr, false);
            if (parsed.is_discarded()) {
                error = "--argument is not JSON: " + text;
                return false;
            }
            o.argument = toVariant(parsed);
            o.argumentJson = parsed;
            o.hasArgument = true;
        } else if (arg.startsWith(QLatin1String("--record="))) {
            o.recordType = value.section(QLatin1Char(':'), -1);
            o.recordKey = value.contains(QLatin1Char(':')) ? value.section(QLatin1Char(':'), 0, 0) : QString();
            if (o.recordType.isEmpty()) {
                error = "bad --record";
                return false;
            }
        } else if (arg == QLatin1String("--signed-in"))
            o.signedIn = true;
        else if (arg == QLatin1String("--signed-in=instructor"))
            o.signedIn = o.instructor = true;
        else if (arg.startsWith(QLatin1String("--academy=")))
            o.academy = value;
        else if (arg.startsWith(QLatin1String("--lang=")))
            o.lang = value;
        else if (arg.startsWith(QLatin1String("--theme=")))
            o.theme = value;
        else if (arg.startsWith(QLatin1String("--scale=")))
            o.scale = value;
        else if (arg.startsWith(QLatin1String("--wait=")))
            o.waitMs = value.toInt();
        else if (arg.startsWith(QLatin1String("--size="))) {
            const int w = value.section(QLatin1Char('x'), 0, 0).toInt();
            const int h = value.section(QLatin1Char('x'), 1, 1).toInt();
            if (w < 200 || h < 200) {
                error = "bad --size";
                return false;
            }
            o.size = QSize(w, h);
        } else {
            error = "unknown argument " + arg.toStdString();
            return false;
        }
    }
    if (o.out.isEmpty())
        error = "--out is required";
    else if (o.lang != QLatin1String("ar") && o.lang != QLatin1String("en"))
        error = "--lang must be ar or en";
    else if (o.theme != QLatin1String("light") && o.theme != QLatin1String("dark"))
        error = "--theme must be light or dark";
    else if (o.scale != QLatin1String("1") && o.scale != QLatin1String("2"))
        error = "--scale must be 1 or 2";
    else if (o.waitMs < 0)
        error = "bad --wait";
    else if (o.hasArgument && o.route.isEmpty())
        error = "--argument needs --route";
    else if (!o.recordType.isEmpty() && !o.hasArgument)
        error = "--record needs --argument";
    else if (!o.recordKey.isEmpty() && !o.argumentJson.contains(o.recordKey.toStdString()))
        error = "--record names a key the argument lacks";
    return error.empty();
}

// Secrets of this run only; never the user's keychain.
class MemorySecureStore final : public kp::SecureStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        const auto it = m_values.constFind(key);
        if (it == m_values.constEnd())
            co_return std::nullopt;
        co_return *it;
    }
    QCoro::Task<> write(QString key, QString value) override
    {
        m_values.insert(key, value);
        co_return;
    }
    QCoro::Task<> remove(QString key) override
    {
        m_values.remove(key);
        co_return;
    }

    void put(const QString &key, const QString &value) { m_values.insert(key, value); }

private:
    QHash<QString, QString> m_values;
};

// Signs the demo account in over HTTP, as the sign-in screen would: the
// reply's user and token, or why not.
std::optional<Json> signIn(const QString &academy, bool instructor, std::string &error)
{
    QNetworkAccessManager network;
    QString base = academy;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    QNetworkRequest request(QUrl(base + QStringLiteral("/api/v1/login")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("Accept", "application/json");
    const char *email =
        instructor ? kp::academy::DemoAcademy::kInstructorEmail : kp::academy::DemoAcademy::kDemoEmail;
    const Json body = {{"email", email},
                       {"password", kp::academy::DemoAcademy::kDemoPassword},
                       {"device_name", "screenshot"}};
    std::unique_ptr<QNetworkReply> reply(network.post(request, QByteArray::fromStdString(body.dump())));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    if (!reply->isFinished()) {
        error = "the academy did not answer the sign-in";
        return std::nullopt;
    }
    const QByteArray bytes = reply->readAll();
    const Json answer = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    const Json data = answer.is_object() ? answer.value("data", Json()) : Json();
    if (!data.is_object() || !data.value("token", Json()).is_string() || !data.value("user", Json()).is_object()) {
        error = "the academy refused the demo sign-in (HTTP "
            + std::to_string(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()) + ")";
        return std::nullopt;
    }
    return data;
}

// The data folder's container as the client keeps it: the language, the
// theme and, signed in, the stored user (its token is in the secure store).
bool seed(const QString &folder, const Options &o, const std::optional<Json> &session)
{
    Json box = {{"locale", o.lang.toStdString()}, {"theme", o.theme.toStdString()}};
    if (session) {
        box["user"] = (*session)["user"];
        box["onboarding_done"] = true;
    }
    QFile file(QDir(folder).filePath(QStringLiteral("brevant.gs")));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const std::string text = box.dump();
    return file.write(text.data(), qint64(text.size())) == qint64(text.size());
}

// Runs the event loop for `ms`.
void pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Whether the client sent a request with this session (the in-process
// academy saw it), waiting a little for one.
bool usedSession(const kp::academy::AcademyServer &server, const std::string &token)
{
    const QByteArray expected = QByteArray("Bearer ") + QByteArray::fromStdString(token);
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        for (const kp::academy::Request &request : server.requests())
            if (request.header("Authorization") == expected)
                return true;
        if (waited.elapsed() > 5000)
            return false;
        pause(50);
    }
}

// Waits until the window has drawn no frame for `quietMs` (animations done),
// at most `limitMs`.
void settle(QQuickWindow &window, int quietMs, int limitMs)
{
    QElapsedTimer total;
    total.start();
    QElapsedTimer sinceFrame;
    sinceFrame.start();
    const auto connection = QObject::connect(&window, &QQuickWindow::frameSwapped, &window,
                                             [&sinceFrame] { sinceFrame.restart(); }, Qt::QueuedConnection);
    while (sinceFrame.elapsed() < quietMs && total.elapsed() < limitMs)
        pause(50);
    QObject::disconnect(connection);
}

} // namespace

int main(int argc, char **argv)
{
    Options options;
    std::string error;
    if (!parse(argc, argv, options, error))
        return usage(error.c_str());
    qputenv("QT_SCALE_FACTOR", options.scale.toUtf8());

    QTemporaryDir data;
    if (!data.isValid()) {
        std::fprintf(stderr, "screenshot: cannot prepare a data folder\n");
        return 1;
    }
    qputenv("KAVIMPLUS_DATA_DIR", QFile::encodeName(data.path()));

    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("KavimPlus"));
    QGuiApplication::setOrganizationDomain(QStringLiteral("com.kavimplus"));

    std::unique_ptr<kp::academy::AcademyServer> server;
    std::unique_ptr<kp::academy::DemoAcademy> demo;
    QString academy = options.academy;
    if (academy.isEmpty()) {
        server = std::make_unique<kp::academy::AcademyServer>();
        // Listening first: the academy writes its own address into what it serves.
        if (!server->start()) {
            std::fprintf(stderr, "screenshot: cannot start the demo academy\n");
            return 1;
        }
        demo = std::make_unique<kp::academy::DemoAcademy>(*server);
        academy = server->origin().toString();
    }

    MemorySecureStore secure;
    std::optional<Json> session;
    if (options.signedIn) {
        session = signIn(academy, options.instructor, error);
        if (!session) {
            std::fprintf(stderr, "screenshot: %s\n", error.c_str());
            return 1;
        }
        // The key the client's storage reads its session token from.
        secure.put(QStringLiteral("auth_token"), QString::fromStdString((*session)["token"].get<std::string>()));
    }
    if (!seed(data.path(), options, session)) {
        std::fprintf(stderr, "screenshot: cannot prepare a data folder\n");
        return 1;
    }

    // The runner's loading code: the app library from bin/data.
    QLibrary library;
    const kp::runner::LoadedApp app =
        kp::runner::LoadAppLibrary(library, kp::runner::AppLibraryPath(kp::runner::DataFolder()));
    if (!app.entry) {
        std::fprintf(stderr, "screenshot: cannot load the application library: %s\n", qPrintable(app.error));
        return 1;
    }
    const auto openRoute = reinterpret_cast<OpenRoute>(library.resolve("kavimplus_app_open_route_with"));
    if (!options.recordType.isEmpty() && !readRecordInto(library, options)) {
        std::fprintf(stderr, "screenshot: the argument is not a %s record\n", qPrintable(options.recordType));
        return 2;
    }

    int code = 0;
    {
        // As in the runner: the app's services go once the window and the
        // engine are gone, before the secure store and the data folder.
        const kp::runner::AppShutdown shutdown(app.shutdown);
        QQuickWindow window;
        window.setTitle(QStringLiteral("KavimPlus"));
        window.resize(options.size);
        kp::Engine engine;
        engine.setWindow(&window);
        kp::runner::RegisterPlatformPlugins(&engine);
        kp::runner::RegisterDesktopChannels(&engine);
        kp::SecureStore::setDefault(&secure);

        const QStringList arguments{QStringLiteral("--academy=") + academy};
        if (app.entry(&engine, &arguments) != 0) {
            std::fprintf(stderr, "screenshot: the application did not start\n");
            return 1;
        }
        window.show();
        pause(options.waitMs);
        if (session && server && !usedSession(*server, (*session)["token"].get<std::string>())) {
            std::fprintf(stderr, "screenshot: the client did not start on the demo session\n");
            code = 1;
        } else if (!options.route.isEmpty()) {
            if (!openRoute || openRoute(options.route.toUtf8().constData(), &options.argument) == 0) {
                std::fprintf(stderr, "screenshot: cannot open route %s\n", qPrintable(options.route));
                code = 1;
            } else {
                pause(600);
            }
        }
        if (code == 0) {
            settle(window, 500, 5000);
            const QImage image = window.grabWindow();
            if (image.isNull() || !image.save(options.out, "PNG")) {
                std::fprintf(stderr, "screenshot: cannot write %s\n", qPrintable(options.out));
                code = 1;
            } else {
                std::printf("%s\n", qPrintable(options.out));
            }
        }
        kp::runner::StopPdfRendering();
    }
    kp::SecureStore::setDefault(nullptr);
    return code;
}
