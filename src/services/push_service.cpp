/*
 * Carries one push token between the push facility and the academy's server. registerToken()
 * fetches it into m_pushToken, sends it and then stores it; a later call sends the same token
 * without fetching again, until unregister() clears it. Failures of the facility or the server are
 * logged at debug level and end there.
 */
#include "services/push_service.h"

#include "core/storage/app_storage.h"
#include "data/repositories/auth_repository.h"
#include "embedder/engine.h"
#include "framework/service_registry.h"
#include "platform/platform.h"

#include <QLoggingCategory>

#include <exception>

Q_LOGGING_CATEGORY(lcPush, "kp.push", QtInfoMsg)

namespace kp {

PushService::PushService(QObject *parent)
    : PushService(ServiceRegistry::find<AppStorage>(), platform::find<PushCore>(Engine::current()), parent)
{}

PushService::PushService(AppStorage *storage, PushCore *push, QObject *parent)
    : QObject(parent), m_storage(storage), m_push(push)
{}

QCoro::Task<> PushService::init()
{
    // Makes this a coroutine, so callers can await it; m_ready stays false.
    co_return;
}

QCoro::Task<> PushService::registerToken()
{
    if (!m_ready || !m_storage)
        co_return;
    const std::optional<QString> session = m_storage->token();
    // Without a session token nothing is fetched or sent.
    if (!session || session->isEmpty())
        co_return;
    if ((!m_pushToken || m_pushToken->isEmpty()) && m_push) {
        try {
            QString token = co_await m_push->token();
            if (!token.isEmpty())
                m_pushToken = std::move(token);
        } catch (const std::exception &e) {
            qCDebug(lcPush).noquote() << "Push token fetch failed: " + QString::fromUtf8(e.what());
        } catch (...) {
            qCDebug(lcPush) << "Push token fetch failed: unknown error";
        }
    }
    if (!m_pushToken || m_pushToken->isEmpty())
        co_return;
    // A copy, because unregister() may reset m_pushToken while this coroutine is suspended below.
    const QString token = *m_pushToken;
    try {
        co_await AuthRepository().registerDevice(token);
        // Stored only once the server has it.
        co_await m_storage->setDeviceToken(token);
    } catch (const std::exception &e) {
        qCDebug(lcPush) << "push registration failed:" << e.what();
    } catch (...) {
        qCDebug(lcPush) << "push registration failed";
    }
}

QCoro::Task<> PushService::unregister()
{
    const std::optional<QString> token =
        m_pushToken ? m_pushToken : (m_storage ? m_storage->deviceToken() : std::nullopt);
    if (!token || token->isEmpty())
        co_return;
    try {
        co_await AuthRepository().removeDevice(*token);
    } catch (const std::exception &e) {
        qCDebug(lcPush) << "push removal failed:" << e.what();
    } catch (...) {
        qCDebug(lcPush) << "push removal failed";
    }
    // Reached even when the server removal failed, so the local token is still deleted. The
    // pointer is tested after that wait because a QPointer turns null once its object is
    // destroyed.
    if (m_push) {
        try {
            co_await m_push->deleteToken();
        } catch (const std::exception &e) {
            qCDebug(lcPush) << "push token deletion failed:" << e.what();
        } catch (...) {
            qCDebug(lcPush) << "push token deletion failed";
        }
    }
    m_pushToken.reset();
}

} // namespace kp
