/*
 * Keeps the shell's tabs, the index of the one shown and the viewing mode, and ties the tabs'
 * controllers to the shell's own life. The constructor adopts the controllers that aren't
 * permanent, onInit() gives every tab its host and starts the adopted ones, and onClose() closes
 * those again and drops the service connections. Tab changes end in setIndex(): go() first checks
 * the sign-in for the personal tabs, while the tab switcher service calls it directly.
 */
#include "modules/shell/shell_controller.h"

#include "framework/router.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"
#include "services/auth_service.h"
#include "services/shell_tab_switcher.h"
#include "services/viewing_mode.h"

namespace kp {

ShellController::ShellController(const QList<ShellTab> &tabs, QObject *parent) : ShellHost(parent), m_tabs(tabs)
{
    // One entry per tab index up to AccountTab: the list's order is what the index constants refer
    // to. The assertions vanish in release builds.
    Q_ASSERT(m_tabs.size() == AccountTab + 1);
    for (const ShellTab &tab : std::as_const(m_tabs)) {
        Q_ASSERT(tab.controller);
        // A permanent controller keeps its own owner: the shell doesn't adopt, initialise or close
        // it, and only sets its host.
        if (!tab.controller->isPermanent())
            tab.controller->setParent(this);
    }
}

ShellController::~ShellController()
{
    // Closing normally detaches; this covers a shell deleted without closing.
    if (auto *switcher = ServiceRegistry::find<ShellTabSwitcher>())
        switcher->detach(this);
}

void ShellController::onInit()
{
    for (const ShellTab &tab : std::as_const(m_tabs)) {
        if (!tab.controller)
            continue;
        // Set before initialize(), so a tab can already reach its host while it starts up.
        tab.controller->setHost(this);
        if (!tab.controller->isPermanent())
            tab.controller->initialize();
    }
    // Several session signals become one sessionChanged(). The braced list needs all of them to
    // have the same signature; a signal with other parameters must be connected separately.
    if (auto *auth = ServiceRegistry::find<AuthService>())
        for (auto signal : {&AuthService::userChanged, &AuthService::configChanged, &AuthService::loggedInChanged,
                            &AuthService::unreadNotificationsChanged})
            connect(auth, signal, this, &ShellController::sessionChanged);
    // The shell itself is the key for the registration: detach(this) in onClose() or the
    // destructor ends it.
    if (auto *switcher = ServiceRegistry::find<ShellTabSwitcher>())
        switcher->attach(this, [this](int tab) { setIndex(tab); });
    if (auto *viewing = ServiceRegistry::find<ViewingMode>()) {
        // Read once up front, because activeChanged only reports later changes.
        setViewingMode(viewing->isActive());
        connect(viewing, &ViewingMode::activeChanged, this, [this, viewing] { setViewingMode(viewing->isActive()); });
    }
}

void ShellController::onClose()
{
    for (const ShellTab &tab : std::as_const(m_tabs))
        if (tab.controller && !tab.controller->isPermanent())
            tab.controller->close();
    // Null for signal and slot removes every connection from the service to this shell. For the
    // viewing mode below this covers the lambda too, as the shell is its context object.
    if (auto *auth = ServiceRegistry::find<AuthService>())
        disconnect(auth, nullptr, this, nullptr);
    if (auto *viewing = ServiceRegistry::find<ViewingMode>())
        disconnect(viewing, nullptr, this, nullptr);
    if (auto *switcher = ServiceRegistry::find<ShellTabSwitcher>())
        switcher->detach(this);
}

void ShellController::go(int tab)
{
    if (tab < HomeTab || tab > AccountTab)
        return;
    // These two tabs show personal data. A guest gets the sign-in request with a matching message,
    // and the index stays where it was.
    if (tab == LearningTab || tab == AccountTab) {
        auto *auth = ServiceRegistry::find<AuthService>();
        if (!auth || !auth->isLoggedIn()) {
            const QString message = tab == LearningTab ? kp::tr(QStringLiteral("Sign in to see your courses"))
                                                       : kp::tr(QStringLiteral("Sign in to view your profile"));
            if (auth)
                auth->requireLogin(message);
            return;
        }
    }
    setIndex(tab);
}

// Checks the range again because the tab switcher doesn't come through go(). Choosing the current
// tab emits nothing.
void ShellController::setIndex(int tab)
{
    if (tab < HomeTab || tab > AccountTab || tab == m_index)
        return;
    m_index = tab;
    emit indexChanged();
}

// The order must match the tab indexes and m_tabs. The labels are handed over as untranslated
// phrases.
QVariantList ShellController::tabs() const
{
    const auto tab = [](const char *icon, const char *selected, const char *label) {
        return QVariantMap{{QStringLiteral("icon"), QLatin1String(icon)},
                           {QStringLiteral("selectedIcon"), QLatin1String(selected)},
                           {QStringLiteral("label"), QLatin1String(label)}};
    };
    // The same names in both forms: the selected one is drawn filled.
    return {tab("home", "home", "Home"), tab("menu_book", "menu_book", "Courses"),
            tab("play_lesson", "play_lesson", "My courses"), tab("person", "person", "My account")};
}

QList<QUrl> ShellController::tabScreens() const
{
    QList<QUrl> screens;
    for (const ShellTab &tab : m_tabs)
        screens.append(tab.screen);
    return screens;
}

Controller *ShellController::homeController() const
{
    // value() returns a default entry for a missing index where at() would assert; the other tab
    // getters rely on this too.
    return m_tabs.value(HomeTab).controller.data();
}
Controller *ShellController::exploreController() const
{
    return m_tabs.value(ExploreTab).controller.data();
}
Controller *ShellController::myLearningController() const
{
    return m_tabs.value(LearningTab).controller.data();
}
Controller *ShellController::accountController() const
{
    return m_tabs.value(AccountTab).controller.data();
}

void ShellController::setViewingMode(bool on)
{
    setIfChanged(m_viewingMode, on, &ShellController::viewingModeChanged);
}

} // namespace kp
