#include "app/main.h"

#include "app/app_pages.h"
#include "app/initial_binding.h"
#include "app/memory_report.h"
#include "app/root_view.h"
#include "core/i18n/app_translations.h"
#include "core/network/runtime_settings.h"
#include "core/pdf/pdf_temp.h"
#include "core/storage/app_storage.h"
#include "core/theme/app_theme.h"
#include "embedder/engine.h"
#include "embedder/startup_trace.h"
#include "framework/lifetime.h"
#include "framework/overlays.h"
#include "framework/qml_types.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "services/deep_link_service.h"
#include "services/download_service.h"
#include "services/push_service.h"
#include "services/server_terms.h"
#include "services/session_hooks.h"
#include "services/settings_service.h"
#include "services/startup_gate.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace kp {

namespace {

const QUrl kRootView(QStringLiteral("qrc:/KavimPlus/app/KavimPlusApp.qml"));
const char *const kWindowIcon = ":/assets/icon/brand_symbol.png";

QCoro::Task<> prepareStores()
{
    co_await AppStorage::init();
    AppTranslations *translations = co_await AppTranslations::load();
    translations->setTermsFetch(&fetchServerTerms);
    ServiceRegistry::put<AppTranslations>(translations);
    translations->install();
}

void followSystemColorScheme()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    QStyleHints *hints = QGuiApplication::styleHints();
    const auto apply = [hints] { AppTheme::instance()->setSystemDark(hints->colorScheme() == Qt::ColorScheme::Dark); };
    apply();
    QObject::connect(hints, &QStyleHints::colorSchemeChanged, AppTheme::instance(), apply);
#else
    // No colour-scheme hint before Qt 6.5: "system" reads as light.
    AppTheme::instance()->setSystemDark(false);
#endif
}

Router *navigation()
{
    if (auto *router = ServiceRegistry::find<Router>())
        return router;
    auto *router = ServiceRegistry::put<Router>(new Router);
    AppPages::install(router);
    if (!ServiceRegistry::isRegistered<Overlays>())
        ServiceRegistry::put<Overlays>(new Overlays(router));
    return router;
}

// Everything the first frame can do without: the stores (the secure store
// may take seconds, or never answer), the translation tables, the permanent
// services in their order, then the background starts. The splash waits on
// the gate for it.
QCoro::Task<> startServices(QPointer<KavimPlusAppState> state)
{
    co_await prepareStores();

    InitialBinding().dependencies();
    auto *settings = ServiceRegistry::find<SettingsService>();
    settings->applyToApplication();
    followSystemColorScheme();
    if (state)
        state->attachServices();
    StartupGate::release();

    // Started without awaiting, in this order; each handles its own failures.
    if (auto *push = ServiceRegistry::find<PushService>())
        kp::launch(push, push->init());
    if (auto *links = ServiceRegistry::find<DeepLinkService>())
        kp::launch(links, links->init());
    if (auto *translations = ServiceRegistry::find<AppTranslations>())
        kp::launch(translations, translations->refresh(ServiceRegistry::find<AppStorage>()->locale()));
    kp::launch(nullptr, pdftemp::sweepTempFiles());
    DownloadService::sweepTemporaries();
}

// After the window's first frame; at once when nobody shows the window (the
// runner shows it right after the entry returns, before its event loop).
void afterFirstFrame(Engine *engine, std::function<void()> start)
{
    QTimer::singleShot(0, engine, [engine, start = std::move(start)]() mutable {
        QQuickWindow *window = engine->window();
        if (window && window->isVisible())
            engine->onNextFrame(std::move(start));
        else
            start();
    });
}

} // namespace

int runApp(Engine *engine, const QStringList &arguments)
{
    tracePhase("entry");
    const QString error = RuntimeSettings::load(arguments);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "KavimPlus: %s\n", qPrintable(error));
        std::fflush(stderr);
        return 1;
    }
    if (!engine)
        return 1;

    // The UI binding: our QML modules and the framework's types.
    engine->qmlEngine()->addImportPath(QStringLiteral("qrc:/"));
    registerFrameworkQmlTypes();

    // The root and the screen it opens on compile on the loader thread while
    // the fonts load here.
    Router *router = navigation();
    engine->preload(kRootView);
    engine->preload(router->screenOf(QStringLiteral("/")));
    // The splash draws text but no icon: the icon faces come after its frame.
    loadTextFonts();
    tracePhase("fonts");
    StartupGate::hold();

    auto *state = new KavimPlusAppState(engine);
    if (QQuickWindow *window = engine->window()) {
        window->setTitle(state->title());
        QObject::connect(state, &KavimPlusAppState::changed, window,
                         [window, state] { window->setTitle(state->title()); });
    }
    if (router->depth() == 0)
        router->open(QStringLiteral("/"));
    state->setFirstFrameOnly(true);
    if (!engine->setRootUrl(kRootView)) {
        StartupGate::release();
        return 1;
    }
    tracePhase("scene");

    scheduleMemoryReport(engine->window());
    afterFirstFrame(engine, [engine = QPointer<Engine>(engine), state = QPointer<KavimPlusAppState>(state)] {
        loadAppFonts();
        // The task bar and window switcher show it on Linux; on Windows the
        // executable's own icon comes first. Decoded after the first frame,
        // which does not draw it.
        QGuiApplication::setWindowIcon(QIcon(QString::fromLatin1(kWindowIcon)));
        if (QQuickWindow *window = engine ? engine->window() : nullptr)
            window->setIcon(QGuiApplication::windowIcon());
        if (state)
            state->setFirstFrameOnly(false);
        kp::launch(nullptr, startServices(state));
    });
    return 0;
}

void shutdownApp()
{
    // The hooks point into services about to go.
    SessionHooks::instance() = SessionHooks{};
    ServiceRegistry::shutdown();
    // What the services handed to deleteLater on their way out: no event
    // loop runs again to delete it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Last, the writes the services made until now reach the files.
    AppStorage::close();
}

int openRoute(const QString &name, const QVariant &argument)
{
    auto *router = ServiceRegistry::find<Router>();
    return router ? router->open(name, argument) : 0;
}

} // namespace kp
