/*
 * Fills two list models, conversations page by page and contacts along with the first load, and
 * opens or starts conversations. Page requests arrive through the reader set in the constructor,
 * which asks the repository and turns its answer into rows. Tapping a row and starting a new
 * conversation meet in open(), which shows the conversation and launches a wait for its closing,
 * after which load() runs again.
 */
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

InboxController::InboxController(QObject *parent) : PagedListController(parent)
{
    pageList(m_conversations);
    m_conversations.setPageReader(this, [this](int page) { return readPage(page); });
}

QCoro::Task<> InboxController::readFirst(Generation::Ticket ticket)
{
    co_await m_conversations.readFirstPage(ticket);
    // Runs after the first page has been read, under the same ticket. If that read throws, the
    // contacts are not asked for and m_contacts keeps its rows.
    QList<AppUser> contacts = co_await kp::guard(this, ticket, m_repository.messageContacts());
    m_contacts.reset(std::move(contacts));
}

QCoro::Task<RecordPage<ConversationCard>> InboxController::readPage(int page)
{
    Paged<ConversationCard> paged = co_await m_repository.conversations(page);
    co_return recordPage(std::move(paged), &m_pagination);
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
    // Without a positive entry id there is no closing to wait for, so no reload is launched.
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
    // Checked again because start() is public and can be reached without startWith().
    if (text.isEmpty() || m_starting)
        co_return false;
    auto begin = [this, contactId, text]() -> QCoro::Task<ConversationCard> {
        ConversationCard card = co_await kp::guard(this, m_repository.startConversation(contactId, text));
        // The list is loaded again before the card is handed back, so this happens ahead of open()
        // below.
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
