/*
 * Redeems the activation code typed on the screen and keeps the list of earlier redemptions. A
 * redeem runs in a fixed order: check the code, send it, clear the field, show the outcome, reload
 * the history, refresh the auth service and, when the reply names a course, open the player. The
 * history also loads once at the start, with its own loading flag and error, separate from those
 * of the redeem.
 */
#include "modules/activation/activation_code_controller.h"

#include "core/network/api_exception.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"
#include "services/auth_service.h"

#include <QLoggingCategory>

namespace kp {

Q_LOGGING_CATEGORY(lcActivation, "kp.activation")

namespace {

// The player's argument: the course id as the server sent it (a number, or
// a numeric text the route reads as the id).
QVariant courseIdArgument(const Json &id)
{
    if (id.is_number_integer())
        return QVariant::fromValue(id.get<qint64>());
    if (id.is_string())
        return QString::fromStdString(id.get<std::string>());
    return QVariant(textForm(id));
}

} // namespace

Controller *makeActivationCodeController(const Route &)
{
    return new ActivationCodeController;
}

void ActivationCodeController::onInit()
{
    launch(loadHistory());
}

void ActivationCodeController::setCode(const QString &code)
{
    setIfChanged(m_code, code, &ActivationCodeController::codeChanged);
}

QString ActivationCodeController::validateCode(const QString &code)
{
    // Blanks around the code don't count: " ab " trims to 2 characters and is refused. An empty
    // result means the code is accepted; redeem() relies on that and trims in the same way before
    // sending.
    return code.trimmed().size() < 4 ? kp::tr(QStringLiteral("Enter the activation code.")) : QString();
}

QVariantMap ActivationCodeController::historyRow(const Json &entry)
{
    const Json &course = lenient::field(entry, "course");
    const Json &title = lenient::field(course, "title");
    QString date = lenient::text(entry, "redeemed_at");
    const qsizetype t = date.indexOf(QLatin1Char('T'));
    // Cuts the time from the "T" on and leaves the day as the server wrote it, with no time zone
    // conversion. A text without a "T" stays whole.
    if (t >= 0)
        date.truncate(t);
    QVariantMap row;
    // "Course" stands in untranslated, as the server would name it.
    row.insert(QStringLiteral("title"),
               course.is_object() && !lenient::missing(title) ? lenient::text(title) : QStringLiteral("Course"));
    row.insert(QStringLiteral("hint"), lenient::text(entry, "code_hint"));
    row.insert(QStringLiteral("date"), date);
    return row;
}

QVariantList ActivationCodeController::historyRows() const
{
    QVariantList rows;
    rows.reserve(m_history.size());
    for (const Json &entry : m_history)
        rows.append(historyRow(entry));
    return rows;
}

QCoro::Task<> ActivationCodeController::loadHistory()
{
    // A failed load keeps what the list held and says why, with a retry; it
    // never fails the redeem that reloads it.
    auto load = [this]() -> QCoro::Task<> {
        // The result goes to a local first: if the await throws, both the assignment and the
        // signal are skipped.
        QList<Json> history = co_await kp::guard(this, m_repository.activationHistory());
        m_history = std::move(history);
        emit historyChanged();
    };
    const ErrorWording wording{ErrorUse::Load, QString()};
    co_await runLoad(flag(m_historyLoading, &ActivationCodeController::historyLoadingChanged),
                     errorField(m_historyError, &ActivationCodeController::historyErrorChanged), std::move(load),
                     wording);
}

QCoro::Task<> ActivationCodeController::redeem()
{
    const QString error = validateCode(m_code);
    // Set even when the code passes, so that the empty text clears the message of an earlier try.
    setIfChanged(m_codeError, error, &ActivationCodeController::codeErrorChanged);
    if (!error.isEmpty())
        co_return;

    // A coroutine lambda reads its captures from the closure object, so the closure must stay
    // alive until the body has finished.
    auto redeemCode = [this]() -> QCoro::Task<> {
        const RedemptionResult result = co_await kp::guard(this, m_repository.redeemActivationCode(m_code.trimmed()));
        // Cleared only after the server's reply: a redeem that throws leaves the code in the field
        // for another try.
        setCode(QString());
        showToast(result.message ? *result.message : kp::tr(QStringLiteral("Activation successful.")));
        co_await kp::guard(this, loadHistory());
        if (auto *auth = ServiceRegistry::find<AuthService>())
            co_await kp::guard(this, auth->refresh());
        const Json &course = lenient::field(result.data, "course");
        const Json &id = lenient::field(course, "id");
        // A course object without an id opens nothing and logs nothing, as does a reply without a
        // course. Only a course that is present but not an object is logged.
        if (course.is_object() && !lenient::missing(id)) {
            // The learner may have moved on during the awaits above. Without a router here the
            // redemption stands and no screen is opened over the one now showing.
            if (Router *router = routerIfCurrent())
                router->open(QStringLiteral("/player"), courseIdArgument(id));
        } else if (!lenient::missing(course) && !course.is_object()) {
            // The code is redeemed all the same; there is just no course to open.
            qCWarning(lcActivation) << "redeem reply names no readable course";
        }
    };
    co_await runAction(flag(m_loading, &ActivationCodeController::loadingChanged), std::move(redeemCode));
}

} // namespace kp
