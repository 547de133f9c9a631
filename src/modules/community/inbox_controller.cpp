#include "modules/community/inbox_controller.h"

#include "core/network/api_exception.h"
#include "framework/qml_types.h"
#include "framework/router.h"

namespace kp {

Controller *makeInboxController(const Route &) { return new InboxController; }

void InboxController::onInit() { launch(load()); }

QJSValue InboxController::reload() { return launchForQml(this, load()); }

QCoro::Task<> InboxController::load()
{
    const Generation::Ticket ticket = m_conversations.nextLoad();
    const Flag loading = m_loading ? flag(m_loading, &InboxController::loadingChanged) : Flag{};
    auto fetch = [this, ticket]() -> QCoro::Task<> {
        Paged<ConversationCard> page = co_await kp::guard(this, ticket, m_repository.conversations(1));
        m_pagination = page.pagination;
        m_conversations.reset(std::move(page.items), m_pagination.hasMore());
        QList<AppUser> contacts = co_await kp::guard(this, ticket, m_repository.messageContacts());
        m_contacts.reset(std::move(contacts));
    };
    co_await runLoad(loading, errorField(m_error, &InboxController::errorChanged), std::move(fetch));
}

QCoro::Task<> InboxController::loadMore()
{
    if (m_loadingMore || !m_pagination.hasMore())
        co_return;
    // A first-page load that starts meanwhile drops this page.
    const Generation::Ticket ticket = m_conversations.generation().current();
    setIfChanged(m_loadingMore, true, &InboxController::loadingMoreChanged);
    try {
        Paged<ConversationCard> page =
            co_await kp::guard(this, ticket, m_repository.conversations(m_pagination.currentPage + 1));
        m_pagination = page.pagination;
        m_conversations.appendPage(std::move(page.items), m_pagination.hasMore());
    } catch (const Abandoned &abandoned) {
        if (abandoned.reason == Abandoned::OwnerGone)
            throw;
    } catch (const std::exception &) {
        // A failed next page changes nothing; scrolling asks again.
    }
    setIfChanged(m_loadingMore, false, &InboxController::loadingMoreChanged);
}

void InboxController::openConversation(int row)
{
    if (row >= 0 && row < m_conversations.count())
        open(m_conversations.at(row));
}

void InboxController::open(const ConversationCard &card)
{
    Router *r = routerIfCurrent();
    if (!r)
        return;
    const int entry = r->open(QStringLiteral("/conversation"), QVariant::fromValue(card));
    if (entry > 0)
        launch(reloadWhenClosed(entry));
}

QCoro::Task<> InboxController::reloadWhenClosed(int entryId)
{
    Router *r = router();
    if (!r)
        co_return;
    co_await kp::guard(this, r->closed(entryId));
    // What was read there is no longer unread.
    co_await load();
}

bool InboxController::startWith(qint64 contactId, const QString &body)
{
    if (body.trimmed().isEmpty() || m_starting)
        return false;
    launch(start(contactId, body));
    return true;
}

QCoro::Task<bool> InboxController::start(qint64 contactId, QString body)
{
    const QString text = body.trimmed();
    if (text.isEmpty() || m_starting)
        co_return false;
    auto begin = [this, contactId, text]() -> QCoro::Task<ConversationCard> {
        ConversationCard card = co_await kp::guard(this, m_repository.startConversation(contactId, text));
        co_await load();
        co_return card;
    };
    auto refused = [this](const ApiException &e) { showToast(e.message(), true); };
    const std::optional<ConversationCard> card =
        co_await runAction(flag(m_starting, &InboxController::startingChanged), std::move(begin), std::move(refused));
    emit startFinished(card.has_value());
    if (card)
        open(*card);
    co_return card.has_value();
}

} // namespace kp
