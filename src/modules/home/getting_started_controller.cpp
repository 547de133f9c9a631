/*
 * Keeps the signed-in account's checklist: loads it, opens what an item points to, and dismisses
 * it. m_user records whose list is held, and m_loads makes a reply stale once the account changes,
 * the list is dismissed or a newer load starts. Changes to m_list go through setList(), which
 * keeps the item model and listChanged in step with it.
 */
#include "modules/home/getting_started_controller.h"

#include "core/network/api_exception.h"
#include "core/widgets/ui.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "services/auth_service.h"
#include "services/shell_tab_switcher.h"

namespace kp {

GettingStartedController::GettingStartedController(QObject *parent) : Controller(parent), m_items(this)
{
    setPermanent(true);
    m_user = userId();
    if (auto *auth = ServiceRegistry::find<AuthService>())
        connect(auth, &AuthService::userChanged, this, &GettingStartedController::onUserChanged);
}

std::optional<qint64> GettingStartedController::userId() const
{
    auto *auth = ServiceRegistry::find<AuthService>();
    if (!auth || !auth->user())
        return std::nullopt;
    return auth->user()->id;
}

void GettingStartedController::onUserChanged()
{
    const std::optional<qint64> now = userId();
    // Two absent users compare equal as well; going from id 7 to signed out does not, and clears
    // the list.
    if (now == m_user)
        return; // the same account refreshed
    m_user = now;
    // Invalidated before clearing, so a reply fetched for the previous account cannot fill the
    // list again.
    m_loads.invalidate();
    setList(std::nullopt);
}

QString GettingStartedController::nextKey() const
{
    if (!m_list)
        return {};
    const std::optional<ChecklistItem> next = m_list->next();
    return next ? next->key : QString();
}

void GettingStartedController::setList(std::optional<GettingStartedList> list)
{
    // Empty to empty stays silent; replacing one list with another always notifies, even if the
    // items are equal.
    if (!list && !m_list)
        return;
    m_list = std::move(list);
    m_items.reset(m_list ? m_list->items : QList<ChecklistItem>{});
    emit listChanged();
}

QCoro::Task<> GettingStartedController::load()
{
    // The ticket is taken before the sign-in check, so even a signed-out call makes earlier loads
    // stale.
    const Generation::Ticket ticket = m_loads.next();
    m_user = userId();
    if (!m_user) {
        setList(std::nullopt);
        co_return;
    }
    auto fetch = [this, ticket]() -> QCoro::Task<> {
        std::optional<GettingStartedList> list = co_await kp::guard(this, ticket, m_repository.fetch());
        setList(std::move(list));
    };
    // Refused: no checklist.
    auto refused = [this](const ApiException &) { setList(std::nullopt); };
    co_await runAction(Flag{}, ticket, std::move(fetch), std::move(refused));
}

// The item is taken by value: the coroutine keeps its own copy, so `app` stays valid across the
// wait below even if the model is reset meanwhile.
QCoro::Task<> GettingStartedController::open(ChecklistItem item)
{
    const QString &app = item.app;
    // Without a registered switcher the two tab cases below do nothing. Either way they return
    // without loading the list again.
    auto *switcher =
        ServiceRegistry::isRegistered<ShellTabSwitcher>() ? ServiceRegistry::find<ShellTabSwitcher>() : nullptr;
    if (app == QLatin1String("explore")) {
        if (switcher)
            switcher->toExplore();
        co_return;
    }
    if (app == QLatin1String("my_learning")) {
        if (switcher)
            switcher->toLearning();
        co_return;
    }
    static const QHash<QString, QString> screens = {
        {QStringLiteral("edit_profile"), QStringLiteral("/profile/edit")},
        {QStringLiteral("certificates"), QStringLiteral("/certificates")},
        {QStringLiteral("instructor_dashboard"), QStringLiteral("/instructor")},
    };
    // A listed screen wins over the item's web address. An item with neither opens nothing and
    // only reloads the list.
    if (const auto screen = screens.constFind(app); screen != screens.constEnd()) {
        // Waits for the opened screen's result, so the reload below comes after the visit and can
        // pick up a step completed there.
        if (Router *r = router())
            co_await kp::guard(this, r->openForResult(*screen));
    } else if (!item.webUrlText().isEmpty()) {
        // The browser takes it; nothing to wait for beyond the hand-over.
        Ui::openLink(item.webUrlText());
    }
    launch(load());
}

QCoro::Task<> GettingStartedController::dismiss()
{
    // Copied before the list is cleared, because a refusal has to put it back.
    const std::optional<GettingStartedList> remembered = m_list;
    const std::optional<qint64> owner = m_user;
    // A load in flight would bring the list straight back.
    m_loads.invalidate();
    // The list disappears at once, before the server has answered.
    setList(std::nullopt);
    auto send = [this]() -> QCoro::Task<> { co_await kp::guard(this, m_repository.dismiss()); };
    auto refused = [this, remembered, owner](const ApiException &e) {
        // If account 7 dismissed and account 9 is signed in when the refusal arrives, the list of
        // 7 is not restored; the toast still shows.
        if (m_user == owner)
            setList(remembered);
        showToast(e.firstError(), true);
    };
    co_await runAction(Flag{}, std::move(send), std::move(refused));
}

void GettingStartedController::openItem(int row)
{
    if (row >= 0 && row < m_items.count())
        launch(open(m_items.at(row)));
}

void GettingStartedController::hide()
{
    launch(dismiss());
}

QString GettingStartedController::iconOf(const QString &key)
{
    static const QHash<QString, QString> icons = {
        {QStringLiteral("profile"), QStringLiteral("badge")},
        {QStringLiteral("photo"), QStringLiteral("account_circle")},
        {QStringLiteral("course"), QStringLiteral("co_present")},
        {QStringLiteral("content"), QStringLiteral("video_library")},
        {QStringLiteral("publish"), QStringLiteral("send")},
        {QStringLiteral("student"), QStringLiteral("group")},
        {QStringLiteral("enroll"), QStringLiteral("group")},
        {QStringLiteral("lesson"), QStringLiteral("play_circle")},
        {QStringLiteral("certificate"), QStringLiteral("workspace_premium")},
    };
    // A key missing from the table gets the plain check mark.
    return icons.value(key, QStringLiteral("check_circle"));
}

} // namespace kp
