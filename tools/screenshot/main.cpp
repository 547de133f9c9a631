// Renders the client's window into a PNG.
//
//   screenshot --out=FILE.png [--route=/settings] [--academy=URL]
//              [--lang=ar|en] [--theme=light|dark] [--scale=1|2]
//              [--size=1280x800] [--wait=MS]
//
// Without --academy the demo academy is started in this process on a free
// loopback port. The client runs on a throwaway data folder seeded with the
// language and theme, and an in-memory secure store, so nothing of the
// user's own state is read or changed. Run it under a display (xvfb-run).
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
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace {

using OpenRoute = int (*)(const char *name);

struct Options {
    QString out;
    QString route;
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
                 "screenshot: %s\nusage: screenshot --out=FILE.png [--route=/name] [--academy=URL] [--lang=ar|en]\n"
                 "                  [--theme=light|dark] [--scale=1|2] [--size=WxH] [--wait=MS]\n",
                 why);
    return 2;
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

private:
    QHash<QString, QString> m_values;
};

bool seed(const QString &folder, const Options &o)
{
    nlohmann::ordered_json box = {{"locale", o.lang.toStdString()}, {"theme", o.theme.toStdString()}};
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
    if (!data.isValid() || !seed(data.path(), options)) {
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
        demo = std::make_unique<kp::academy::DemoAcademy>(*server);
        if (!server->start()) {
            std::fprintf(stderr, "screenshot: cannot start the demo academy\n");
            return 1;
        }
        academy = server->origin().toString();
    }

    // The runner's loading code: the app library from bin/data.
    QLibrary library;
    const kp::runner::LoadedApp app =
        kp::runner::LoadAppLibrary(library, kp::runner::AppLibraryPath(kp::runner::DataFolder()));
    if (!app.entry) {
        std::fprintf(stderr, "screenshot: cannot load the application library: %s\n", qPrintable(app.error));
        return 1;
    }
    const auto openRoute = reinterpret_cast<OpenRoute>(library.resolve("kavimplus_app_open_route"));

    MemorySecureStore secure;
    int code = 0;
    {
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
        if (!options.route.isEmpty()) {
            if (!openRoute || openRoute(options.route.toUtf8().constData()) == 0) {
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
