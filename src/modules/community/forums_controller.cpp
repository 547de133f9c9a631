#include "modules/community/forums_controller.h"

#include "framework/route_args.h"
#include "framework/router.h"
#include "framework/translation_table.h"
#include "modules/common/paged_list.h"
#include "modules/community/post_form.h"

#include <QPointer>
#include <QSet>

namespace kp {

Controller *makeForumsController(const Route &)
{
    return new ForumsController;
}

ForumsController::ForumsController(QObject *parent) : PagedListController(parent)
{
    pageList(m_forums);
}
Controller *makeTopicsController(const Route &)
{
    return new TopicsController;
}

TopicsController::TopicsController(QObject *parent) : PagedListController(parent)
{
    pageList(m_topics);
    m_topics.setPageReader(this, [this](int page) { return readPage(page); });
}

// --- the forum list

QCoro::Task<> ForumsController::readFirst(Generation::Ticket ticket)
{
    QList<Forum> list = co_await kp::guard(this, ticket, m_repository.forums());
    m_forums.reset(std::move(list));
}

void ForumsController::openForum(int row)
{
    if (row < 0 || row >= m_forums.count())
        return;
    if (Router *r = routerIfCurrent())
        r->open(QStringLiteral("/forum"), QVariant::fromValue(m_forums.at(row)));
}

// --- one forum's topics

void TopicsController::onInit()
{
    m_forum = routeargs::record<Forum>(arguments());
    if (!m_forum) {
        // Opened without its forum (only the forum list hands one over).
        loadState().setError(kp::tr(QStringLiteral("This forum could not be opened.")));
        loadState().setLoading(false);
        return;
    }
    launch(load());
}

QCoro::Task<RecordPage<Topic>> TopicsController::readPage(int page)
{
    const QPointer<TopicsController> self(this);
    const QString slug = m_forum->slug;
    Paged<Topic> paged = co_await m_repository.topics(slug, page);
    RecordPage<Topic> taken = recordPage(std::move(paged), &m_pagination);
    // A topic posted here shifted the server's pages: one already listed
    // may come again. This runs as the reply lands, right before the list
    // takes the page (the guard drops it once the screen has gone).
    if (page == 1 || !self)
        co_return taken;
    QSet<qint64> held;
    for (const Topic &t : m_topics.rows())
        held.insert(t.id);
    QList<Topic> fresh;
    for (Topic &t : taken.rows)
        if (!held.contains(t.id))
            fresh.append(std::move(t));
    taken.rows = std::move(fresh);
    co_return taken;
}

void TopicsController::compose()
{
    if (!m_forum)
        return;
    auto save = [this](QString title, QString content) { return create(std::move(title), std::move(content)); };
    launch(showPostSheet(new PostForm(PostForm::NewTopic, QString(), QString(), std::move(save), this), this));
}

QCoro::Task<bool> TopicsController::create(QString title, QString content)
{
    title = title.trimmed();
    content = content.trimmed();
    if (!m_forum || title.isEmpty() || content.isEmpty())
        co_return false;
    auto post = [this, title, content]() -> QCoro::Task<> {
        Topic topic = co_await kp::guard(this, m_repository.createTopic(m_forum->slug, title, content));
        // First in the list, even with pages still unread; the paging stays.
        m_topics.insert(0, std::move(topic));
        showToast(kp::tr(QStringLiteral("Topic created")));
    };
    co_return co_await runAction(flag(m_posting, &TopicsController::postingChanged), std::move(post));
}

void TopicsController::openTopic(int row)
{
    if (row < 0 || row >= m_topics.count())
        return;
    if (Router *r = routerIfCurrent())
        r->open(QStringLiteral("/topic"), m_topics.at(row).slug);
}

} // namespace kp
