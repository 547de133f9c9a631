#include "modules/shell/shell_controller.h"

#include "services/auth_service.h"
#include "services/viewing_mode.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"
#include "modules/common/tab_controllers.h"
#include "modules/discovery/explore_controller.h"
#include "modules/home/home_controller.h"
#include "services/shell_tab_switcher.h"

namespace kp {

namespace {

template <typename T> T *permanentTab()
{
    if (T *existing = ServiceRegistry::find<T>())
        return existing;
    auto *controller = new T;
    controller->setPermanent(true);
    ServiceRegistry::put<T>(controller);
    controller->initialize();
    return controller;
}

QUrl tabPlaceholder() { return QUrl(QStringLiteral("qrc:/KavimPlus/modules/shell/TabPlaceholder.qml")); }

} // namespace

ShellController::ShellController(Controller *account, QObject *parent) : Controller(parent), m_account(account)
{
    Q_ASSERT(m_account);
    m_account->setParent(this);
}

ShellController::~ShellController()
{
    // Closing normally detaches; this covers a shell deleted without closing.
    if (auto *switcher = ServiceRegistry::find<ShellTabSwitcher>())
        switcher->detach(this);
}

void ShellController::registerTabControllers()
{
    permanentTab<HomeController>();
    permanentTab<ExploreController>();
    permanentTab<MyLearningController>();
}

void ShellController::onInit()
{
    registerTabControllers();
    for (Controller *tab : {homeController(), exploreController(), myLearningController()})
        if (tab)
            tab->setHost(this);
    m_account->setHost(this);
    m_account->initialize();
    if (auto *auth = ServiceRegistry::find<AuthService>())
        for (auto signal : {&AuthService::userChanged, &AuthService::configChanged, &AuthService::loggedInChanged,
                            &AuthService::unreadNotificationsChanged})
            connect(auth, signal, this, &ShellController::sessionChanged);
    if (auto *switcher = ServiceRegistry::find<ShellTabSwitcher>())
        switcher->attach(this, [this](int tab) { setIndex(tab); });
    if (auto *viewing = ServiceRegistry::find<ViewingMode>()) {
        setViewingMode(viewing->isActive());
        connect(viewing, &ViewingMode::activeChanged, this, [this, viewing] { setViewingMode(viewing->isActive()); });
    }
}

void ShellController::onClose()
{
    m_account->close();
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

void ShellController::setIndex(int tab)
{
    if (tab < HomeTab || tab > AccountTab || tab == m_index)
        return;
    m_index = tab;
    emit indexChanged();
}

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
    // My account is the account screen itself.
    return {QUrl(QStringLiteral("qrc:/KavimPlus/modules/home/HomePage.qml")),
            QUrl(QStringLiteral("qrc:/KavimPlus/modules/discovery/ExplorePage.qml")), tabPlaceholder(),
            QUrl(QStringLiteral("qrc:/KavimPlus/modules/profile/ProfilePage.qml"))};
}

Controller *ShellController::homeController() const { return ServiceRegistry::find<HomeController>(); }
Controller *ShellController::exploreController() const { return ServiceRegistry::find<ExploreController>(); }
Controller *ShellController::myLearningController() const { return ServiceRegistry::find<MyLearningController>(); }
Controller *ShellController::accountController() const { return m_account; }

bool ShellController::loggedIn() const
{
    auto *auth = ServiceRegistry::find<AuthService>();
    return auth && auth->isLoggedIn();
}

QVariant ShellController::user() const
{
    auto *auth = ServiceRegistry::find<AuthService>();
    return auth ? auth->userVariant() : QVariant();
}

QVariant ShellController::config() const
{
    auto *auth = ServiceRegistry::find<AuthService>();
    return auth ? auth->configVariant() : QVariant();
}

int ShellController::unreadNotifications() const
{
    auto *auth = ServiceRegistry::find<AuthService>();
    return auth ? auth->unreadNotifications() : 0;
}

void ShellController::openNotifications()
{
    auto *auth = ServiceRegistry::find<AuthService>();
    if (!auth || !auth->requireLogin(kp::tr(QStringLiteral("Sign in to see notifications"))))
        return;
    if (Router *r = router())
        r->open(QStringLiteral("/notifications"));
}

void ShellController::setViewingMode(bool on) { setIfChanged(m_viewingMode, on, &ShellController::viewingModeChanged); }

} // namespace kp
