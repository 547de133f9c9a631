#include "modules/community/forums_controller.h"

#include "framework/route_args.h"
#include "framework/router.h"
#include "framework/translation_table.h"
#include "modules/community/post_form.h"

#include <QSet>

namespace kp {

Controller *makeForumsController(const Route &)
{
    return new ForumsController;
}
Controller *makeTopicsController(const Route &)
{
    return new TopicsController;
}

// --- the forum list

void ForumsController::onInit()
{
    launch(load());
}

QCoro::Task<> ForumsController::load()
{
    const Generation::Ticket ticket = m_forums.nextLoad();
    // Only the first load shows the loading view; a retry keeps what shows.
    const Flag loading = m_loading ? flag(m_loading, &ForumsController::loadingChanged) : Flag{};
    auto fetch = [this, ticket]() -> QCoro::Task<> {
        QList<Forum> list = co_await kp::guard(this, ticket, m_repository.forums());
        m_forums.reset(std::move(list));
    };
    co_await runLoad(loading, errorField(m_error, &ForumsController::errorChanged), std::move(fetch));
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
        m_error = kp::tr(QStringLiteral("This forum could not be opened."));
        m_loading = false;
        return;
    }
    launch(load());
}

void TopicsController::setLoadingMore(bool value)
{
    setIfChanged(m_loadingMore, value, &TopicsController::loadingMoreChanged);
}

QCoro::Task<> TopicsController::load()
{
    if (!m_forum)
        co_return;
    const Generation::Ticket ticket = m_topics.nextLoad();
    // A next page still on its way belongs to the list being replaced.
    setLoadingMore(false);
    const Flag loading = m_loading ? flag(m_loading, &TopicsController::loadingChanged) : Flag{};
    auto fetch = [this, ticket]() -> QCoro::Task<> {
        Paged<Topic> page = co_await kp::guard(this, ticket, m_repository.topics(m_forum->slug, 1));
        m_pagination = page.pagination;
        m_topics.reset(std::move(page.items), m_pagination.hasMore());
    };
    co_await runLoad(loading, errorField(m_error, &TopicsController::errorChanged), std::move(fetch));
}

QCoro::Task<> TopicsController::loadMore()
{
    if (!m_forum || m_loadingMore || !m_pagination.hasMore())
        co_return;
    // A first page that starts meanwhile supersedes this one.
    const Generation::Ticket ticket = m_topics.generation().current();
    setLoadingMore(true);
    std::optional<Paged<Topic>> page;
    try {
        page.emplace(
            co_await kp::guard(this, ticket, m_repository.topics(m_forum->slug, m_pagination.currentPage + 1)));
    } catch (const Abandoned &) {
        throw;
    } catch (...) {
        // A failed next page changes nothing; a later scroll asks again.
        describeFailure(std::current_exception(), ErrorUse::Load, "TopicsController::loadMore");
    }
    // The rows and the paging first: the screen may ask again the moment
    // the flag drops.
    if (page) {
        QSet<qint64> held;
        for (const Topic &t : m_topics.rows())
            held.insert(t.id);
        QList<Topic> fresh;
        for (Topic &t : page->items)
            if (!held.contains(t.id))
                fresh.append(std::move(t));
        m_pagination = page->pagination;
        m_topics.appendPage(std::move(fresh), m_pagination.hasMore());
    }
    setLoadingMore(false);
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
