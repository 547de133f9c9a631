#include "runner/runner_main.h"

#include "embedder/engine.h"
#include "embedder/startup_trace.h"
#include "platform/app_links.h"
#include "platform/secure_storage.h"
#include "runner/app_library.h"
#include "runner/device_channel.h"
#include "runner/engine_window.h"
#include "runner/pdf_channel.h"
#include "runner/plugin_registrant.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QTimer>

#include <cstdio>

namespace kp::runner {

namespace {
void fail(const QString &message)
{
    std::fprintf(stderr, "KavimPlus: %s\n", qPrintable(message));
    std::fflush(stderr);
}

// Test and benchmark hook: report the first frame on stdout and close.
bool closeAfterFirstFrame()
{
    return qEnvironmentVariableIntValue("KP_TEST_CLOSE_AFTER_FIRST_FRAME") == 1;
}
} // namespace

int ClaimSingleInstance(const std::vector<std::string> &arguments)
{
    return kp::platform::claimSingleInstance(arguments);
}

int RunKavimPlus(int argc, char **argv, const std::vector<std::string> &arguments)
{
    // Before anything in the process talks D-Bus.
    kp::avoidStartingSessionBus();
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("KavimPlus"));
    QGuiApplication::setOrganizationDomain(QStringLiteral("com.kavimplus"));
    tracePhase("application");

    // Loaded first, released last: the app's code runs until the engine is gone.
    QLibrary library;
    const QString libraryPath = AppLibraryPath(DataFolder());
    const LoadedApp app = LoadAppLibrary(library, libraryPath);
    if (!app.entry) {
        fail(QStringLiteral("cannot load the application library: %1").arg(app.error));
        return 1;
    }
    tracePhase("library");

    QStringList appArguments;
    appArguments.reserve(qsizetype(arguments.size()));
    for (const std::string &a : arguments)
        appArguments.append(QString::fromUtf8(a.data(), qsizetype(a.size())));

    // The app's services go after the window and the engine that read them
    // (QML singletons, bindings, controllers), while the library is loaded.
    const AppShutdown shutdown(app.shutdown);
    EngineWindow window;
    int exitCode = 0;
    {
        tracePhase("window");
        kp::Engine engine;
        tracePhase("engine");
        engine.setWindow(&window);
        RegisterPlatformPlugins(&engine);
        RegisterDesktopChannels(&engine);
        tracePhase("plugins");
        if (app.entry(&engine, &appArguments) != 0) {
            fail(QStringLiteral("the application did not start"));
            return 1;
        }
        QObject::connect(&window, &EngineWindow::firstFrameShown, &window, [] { tracePhase("frame"); });
        if (closeAfterFirstFrame()) {
            QObject::connect(&window, &EngineWindow::firstFrameShown, &window, [&window] {
                std::printf("first-frame %lld maximized=%d visible=%d\n",
                            static_cast<long long>(QDateTime::currentMSecsSinceEpoch()),
                            window.windowStates().testFlag(Qt::WindowMaximized) ? 1 : 0, window.isVisible() ? 1 : 0);
                std::fflush(stdout);
                QTimer::singleShot(0, &window, &QWindow::close);
            });
        }
        // Closing the main window ends the program even if the app keeps
        // other windows (a dialog, a detached player) open.
        QGuiApplication::setQuitOnLastWindowClosed(false);
        QObject::connect(&window, &QWindow::visibleChanged, &application, [shown = false](bool visible) mutable {
            if (visible)
                shown = true;
            else if (shown)
                QCoreApplication::exit(0);
        });
        window.present(&engine);
        exitCode = application.exec();
        StopPdfRendering();
    }
    return exitCode;
}

} // namespace kp::runner
