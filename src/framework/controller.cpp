/*
 * Turns exceptions into display text and moves a controller through its one-way steps. Failures
 * are offered to a process-wide list of describers, and the header's coroutines reach that list
 * through the exception_ptr helpers here. The initialized, ready and closed flags gate the hooks,
 * while router and host together decide whether the controller counts as current, which also
 * changes when it closes.
 */
#include "framework/controller.h"

#include "framework/overlays.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"

#include <QDebug>
#include <QLoggingCategory>

#include <stdexcept>
#include <vector>

namespace kp {

namespace {

Q_LOGGING_CATEGORY(lcActions, "kp.actions")

std::vector<ErrorDescriber> &describers()
{
    // Built on first use, so registering from another file's static initializer works. Nothing
    // locks the list: registration must not overlap with describing.
    static std::vector<ErrorDescriber> registered;
    return registered;
}

std::optional<QString> describedText(const std::exception &failure, ErrorUse use)
{
    // Registration order decides: a broad describer added early hides a narrower one added later.
    for (const ErrorDescriber &describe : describers())
        if (std::optional<QString> text = describe(failure, use))
            return text;
    return std::nullopt;
}

} // namespace

void addErrorDescriber(ErrorDescriber describer)
{
    describers().push_back(std::move(describer));
}

QString describeError(const std::exception &failure, ErrorUse use)
{
    if (std::optional<QString> text = describedText(failure, use))
        return *text;
    return kp::tr(QStringLiteral("Something went wrong"));
}

bool isDescribedError(const std::exception &failure)
{
    // Asks with Action whatever the caller's use, so a describer must answer for Action too, or
    // its failure counts as a fault.
    return describedText(failure, ErrorUse::Action).has_value();
}

QString describeFailure(const std::exception &failure, ErrorUse use, const char *source)
{
    // what() carries the shown message or the malformed field, never a token.
    if (!isDescribedError(failure))
        qCWarning(lcActions).noquote() << source << "failed:" << failure.what();
    return describeError(failure, use);
}

QString describeFailure(std::exception_ptr failure, ErrorUse use, const char *source)
{
    try {
        // The pointer must not be null: rethrowing a null exception_ptr is undefined.
        std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        return describeFailure(e, use, source);
    } catch (...) {
        qCWarning(lcActions).noquote() << source << "failed with a failure of an unknown kind";
    }
    return describeError(std::runtime_error("unknown failure"), use);
}

Controller::Controller(QObject *parent) : QObject(parent)
{}

Controller::~Controller() = default;

void Controller::setHost(Controller *host)
{
    if (m_host == host)
        return;
    // Without this, the former host would keep triggering this controller's signal.
    if (m_host)
        disconnect(m_host, &Controller::currentRouteChanged, this, &Controller::currentRouteChanged);
    m_host = host;
    if (host)
        connect(host, &Controller::currentRouteChanged, this, &Controller::currentRouteChanged);
    emit currentRouteChanged();
}

Router *Controller::router() const
{
    if (m_router)
        return m_router;
    // Recurses up the chain of hosts, so hosts must not form a cycle.
    if (m_host)
        return m_host->router();
    return ServiceRegistry::find<Router>();
}

bool Controller::isCurrentRoute() const
{
    if (m_closed)
        return false;
    Router *r = router();
    // With no router to be found, the controller counts as current.
    return !r || r->isCurrent(this);
}

void Controller::initialize()
{
    if (m_initialized || m_closed)
        return;
    // Set before the hook runs, so a nested initialize() from onInit returns at once.
    m_initialized = true;
    onInit();
}

void Controller::markReady()
{
    if (m_ready || m_closed || !m_initialized)
        return;
    m_ready = true;
    onReady();
    emit readyChanged();
}

void Controller::close()
{
    if (m_closed || m_permanent)
        return;
    // Set before onClose, so inside the hook isCurrentRoute() is already false and unsavedWork()
    // empty.
    m_closed = true;
    onClose();
    emit closedChanged();
    // Closing alone turns isCurrentRoute() false, so bindings must read it again.
    emit currentRouteChanged();
}

void Controller::handleFailure(const std::exception &failure) noexcept
{
    try {
        // An override may throw, and an exception leaving a noexcept function would terminate the
        // process.
        onFailure(failure);
    } catch (...) {
        qWarning() << metaObject()->className() << "threw from onFailure";
    }
}

void Controller::onFailure(const std::exception &)
{
    showToast(kp::tr(QStringLiteral("Something went wrong")), true);
}

void Controller::showActionError(const std::exception &failure)
{
    showToast(describeFailure(failure, ErrorUse::Action, metaObject()->className()), true);
}

// Logs nothing, because loadRun rethrows an undescribed failure to the launch root after showing
// this text.
QString Controller::describeFailureQuietly(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        return describeError(e, ErrorUse::Load);
    } catch (...) {
    }
    return describeError(std::runtime_error("unknown failure"), ErrorUse::Load);
}

QString Controller::describeWith(std::exception_ptr failure, const ErrorWording &wording, const char *source)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        // Asks describedText rather than describeError, whose generic text would hide that no
        // describer answered and keep wording.fault from being used.
        if (std::optional<QString> text = describedText(e, wording.use))
            return *text;
        qCWarning(lcActions).noquote() << source << "failed:" << e.what();
    } catch (...) {
        qCWarning(lcActions).noquote() << source << "failed with a failure of an unknown kind";
    }
    return wording.fault.isEmpty() ? kp::tr(QStringLiteral("Something went wrong")) : wording.fault;
}

bool Controller::isDescribed(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        return isDescribedError(e);
    } catch (...) {
    }
    return false;
}

void Controller::showToast(const QString &text, bool isError)
{
    kp::showToast(text, isError, this);
}

std::optional<LeaveQuestion> Controller::unsavedWork() const
{
    if (m_leavingOnPurpose || m_closed)
        return std::nullopt;
    return leaveQuestion();
}

std::optional<LeaveQuestion> Controller::leaveQuestion() const
{
    if (m_drafts.isEmpty())
        return std::nullopt;
    return LeaveQuestion{{}, kp::tr(QStringLiteral("Leave this screen? What you typed will be lost."))};
}

void Controller::holdDraft(const QString &part, bool held)
{
    // Parts form a set, not a count: holding "a" twice and releasing it once leaves no draft.
    if (held)
        m_drafts.insert(part);
    else
        m_drafts.remove(part);
}

void Controller::attach(Router *router, const Route &route)
{
    // Held weakly: once the router is destroyed, router() falls back to the host or the registry.
    m_router = router;
    m_route = route;
}

} // namespace kp
