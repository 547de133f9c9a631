/*
 * Drives two membership screens: one lists the plans and puts a chosen one in the cart, the other
 * shows the learner's membership, switches its automatic renewal and opens its renewal page. Both
 * load in onInit and again on reload, with a LoadState keeping the loading flag and the error.
 * Requests are awaited through kp::guard, and an answer is stored in the members before the
 * matching signal goes out. Choosing a plan goes through the login check, the cart request, the
 * auth refresh and checkout, in that order.
 */
#include "modules/commerce/membership_controller.h"

#include "core/network/api_exception.h"
#include "data/models/json_readers.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"
#include "services/auth_service.h"

namespace kp {

Controller *makeMembershipController(const Route &)
{
    return new MembershipController;
}

Controller *makeMyMembershipController(const Route &)
{
    return new MyMembershipController;
}

// --- the plans

MembershipController::MembershipController(QObject *parent) : Controller(parent)
{
    // Ties the LoadState to this class's own signals, which the loading and error properties name
    // as their NOTIFY.
    m_load.forward(this, &MembershipController::loadingChanged, &MembershipController::errorChanged);
}

void MembershipController::onInit()
{
    launch(load());
}

// Empty without a membership; a membership whose plan is not an object gets the translated general
// word instead of a name.
QString MembershipController::currentName() const
{
    if (!m_current)
        return QString();
    const Json &plan = lenient::field(*m_current, "plan");
    if (plan.is_object())
        return lenient::text(plan, "name");
    return kp::tr(QStringLiteral("Membership"));
}

QVariant MembershipController::currentPlanId() const
{
    if (!m_current)
        return QVariant();
    const Json &plan = lenient::field(*m_current, "plan");
    if (!plan.is_object())
        return QVariant();
    // An invalid QVariant, undefined in QML, stands for a missing id, so no number has to be
    // reserved for "none".
    if (const auto id = lenient::optLongInteger(plan, "id"))
        return QVariant(*id);
    return QVariant();
}

QVariant MembershipController::currentEndsAt() const
{
    if (!m_current)
        return QVariant();
    if (const auto ends = lenient::date(*m_current, "ends_at"))
        return QVariant(*ends);
    return QVariant();
}

QCoro::Task<> MembershipController::load()
{
    // Taken before the request starts: when two loads overlap, the older ticket's answer is
    // dropped and cannot overwrite the newer rows.
    const Generation::Ticket ticket = m_plans.nextLoad();
    auto fetch = [this, ticket]() -> QCoro::Task<> {
        const Json data = co_await kp::guard(this, ticket, m_catalog.membershipPlans());
        QList<MembershipPlan> plans = strict::objectList(data, "plans", &MembershipPlan::fromJson);
        const Json &current = lenient::field(data, "current");
        // Plans and membership are both read into locals first, so a throw from either reader
        // leaves the members as they were.
        std::optional<Json> shown;
        if (!current.is_null())
            shown = strict::object(current);
        m_plans.reset(std::move(plans));
        m_current = std::move(shown);
        emit currentChanged();
    };
    co_await runLoad(m_load, ticket, std::move(fetch));
}

void MembershipController::choose(int row)
{
    if (row < 0 || row >= m_plans.rows().size())
        return;
    // The coroutine takes the plan by value, so a reload that resets the rows meanwhile does not
    // touch it.
    launch(runChoose(m_plans.at(row)));
}

QCoro::Task<> MembershipController::runChoose(MembershipPlan plan)
{
    auto *auth = ServiceRegistry::find<AuthService>();
    // Comes before setChoosing, so leaving here has no mark to clear.
    if (!auth || !auth->requireLogin(kp::tr(QStringLiteral("Sign in to subscribe"))))
        co_return;
    setChoosing(plan.slug);
    const QString slug = plan.slug;
    auto add = [this, slug]() -> QCoro::Task<> { co_await kp::guard(this, m_commerce.addMembership(slug)); };
    // The empty Flag ties no bool member to this action; m_choosing is what shows it running.
    const bool done = co_await runAction(Flag{}, std::move(add));
    // Choices of other plans may have started since: each clears it when it ends.
    setChoosing(QString());
    if (!done)
        co_return;
    // Launched on auth, not on this controller, and not awaited: checkout opens without waiting
    // for it.
    kp::launch(auth, auth->refresh());
    if (Router *router = routerIfCurrent())
        router->open(QStringLiteral("/checkout"));
}

void MembershipController::manage()
{
    if (Router *router = routerIfCurrent())
        router->open(QStringLiteral("/membership/mine"));
}

void MembershipController::setChoosing(const QString &slug)
{
    // Signals only a real change: when two choices overlap, the second clearing finds the slug
    // empty already and stays silent.
    setIfChanged(m_choosing, slug, &MembershipController::choosingChanged);
}

// --- the learner's own

MyMembershipController::MyMembershipController(QObject *parent) : Controller(parent)
{
    m_load.forward(this, &MyMembershipController::loadingChanged, &MyMembershipController::errorChanged);
}

void MyMembershipController::onInit()
{
    launch(load());
}

void MyMembershipController::setMembership(std::optional<MyMembership> membership)
{
    m_membership = std::move(membership);
    emit membershipChanged();
}

QCoro::Task<> MyMembershipController::load()
{
    auto fetch = [this]() -> QCoro::Task<> {
        std::optional<MyMembership> membership = co_await kp::guard(this, m_repository.membership());
        setMembership(std::move(membership));
    };
    co_await runLoad(m_load, std::move(fetch));
}

QCoro::Task<> MyMembershipController::runToggleAutoRenew(bool enabled)
{
    if (!m_membership || m_saving)
        co_return;
    // The m_saving test above keeps a second toggle out, so this copy is not another toggle's
    // unconfirmed value.
    const MyMembership before = *m_membership;
    setMembership(before.copyWith(enabled));
    const qint64 id = before.id;
    auto save = [this, id, enabled]() -> QCoro::Task<> {
        std::optional<MyMembership> answer = co_await kp::guard(this, m_repository.setMembershipAutoRenew(id, enabled));
        // An empty answer keeps the value set ahead of the request; a full one replaces the whole
        // record.
        if (answer)
            setMembership(std::move(answer));
    };
    // Holds its own copy of the old record, since m_membership already carries the new value by
    // now.
    auto refused = [this, before](const ApiException &e) {
        setMembership(before);
        showActionError(e);
    };
    co_await runAction(flag(m_saving, &MyMembershipController::savingChanged), std::move(save), std::move(refused));
}

QCoro::Task<> MyMembershipController::runRenewNow()
{
    if (!m_membership || !m_membership->renewUrl)
        co_return;
    Router *router = routerIfCurrent();
    if (!router)
        co_return;
    const QVariantMap page{{QStringLiteral("url"), *m_membership->renewUrl},
                           {QStringLiteral("title"), kp::tr(QStringLiteral("Renew membership"))}};
    // The page's result is not looked at: its closing alone leads to the reload, renewed or not.
    co_await kp::guard(this, router->openForResult(QStringLiteral("/webview"), page));
    co_await load();
}

void MyMembershipController::seePlans()
{
    if (Router *router = routerIfCurrent())
        router->replace(QStringLiteral("/membership"));
}

} // namespace kp
