#include "modules/community/inbox_controller.h"

#include "core/network/api_exception.h"
#include "framework/qml_types.h"
#include "framework/router.h"
#include "modules/common/paged_list.h"

namespace kp {

Controller *makeInboxController(const Route &)
{
    return new InboxController;
}

InboxController::InboxController(QObject *parent) : Controller(parent)
{
    m_load.forward(this, &InboxController::loadingChanged, &InboxController::errorChanged);
    connect(&m_conversations, &RecordListModelBase::loadingMoreChanged, this, &InboxController::loadingMoreChanged);
    m_conversations.setPageReader(this, [this](int page) { return readPage(page); });
    m_conversations.onFetchNext([this] { loadNextPage(); });
}

void InboxController::onInit()
{
    launch(load());
}

QJSValue InboxController::reload()
{
    return launchForQml(this, load());
}

QCoro::Task<> InboxController::load()
{
    const Generation::Ticket ticket = m_conversations.nextLoad();
    auto fetch = [this, ticket]() -> QCoro::Task<> {
        co_await m_conversations.readFirstPage(ticket);
        QList<AppUser> contacts = co_await kp::guard(this, ticket, m_repository.messageContacts());
        m_contacts.reset(std::move(contacts));
    };
    co_await runLoad(m_load, ticket, std::move(fetch));
}

QCoro::Task<RecordPage<ConversationCard>> InboxController::readPage(int page)
{
    Paged<ConversationCard> paged = co_await m_repository.conversations(page);
    co_return recordPage(std::move(paged), &m_pagination);
}

QCoro::Task<> InboxController::loadMore()
{
    // A failed next page changes nothing; scrolling asks again.
    auto next = [this] { return m_conversations.loadNextPage(); };
    const ErrorWording quiet = ErrorWording::quietly();
    co_await runAction(Flag{}, std::move(next), quiet);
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
