/*
 * Feeds two screens from the catalog repository: a list of posts that grows page by page, and a
 * single post found by its slug. The list gives its model a page reader, and the model calls back
 * through it with the page number to read. The single post is fetched under a ticket, stored, then
 * announced with one signal. Navigation passes on nothing but a slug.
 */
#include "modules/discovery/blog_controller.h"

#include "core/network/runtime_settings.h"
#include "core/widgets/ui.h"
#include "framework/route_args.h"
#include "framework/router.h"
#include "framework/translation_table.h"
#include "modules/common/paged_list.h"

#include <QUrl>

namespace kp {

Controller *makeBlogController(const Route &)
{
    return new BlogController;
}

Controller *makeBlogPostController(const Route &)
{
    return new BlogPostController;
}

// --- the list

BlogController::BlogController(QObject *parent) : PagedListController(parent)
{
    pageList(m_posts);
    m_posts.setPageReader(this, [this](int page) { return readPage(page); });
}

QCoro::Task<RecordPage<BlogPost>> BlogController::readPage(int page)
{
    Paged<BlogPost> paged = co_await m_repository.blog(page);
    co_return recordPage(std::move(paged), &m_pagination);
}

void BlogController::openPost(int row)
{
    if (row < 0 || row >= m_posts.count())
        return;
    if (Router *r = routerIfCurrent())
        r->open(QStringLiteral("/blog/post"), m_posts.at(row).slug);
}

// --- one post

BlogPostController::BlogPostController(QObject *parent)
    : SlugRecordController(QStringLiteral("This post could not be opened."), parent)
{}

QCoro::Task<> BlogPostController::fetch(Generation::Ticket ticket)
{
    BlogPost post = co_await kp::guard(this, ticket, m_repository.post(slug()));
    // The member changes only after the await has returned normally, so a request that throws
    // leaves the earlier post in place and emits nothing.
    m_post = std::move(post);
    emit postChanged();
}

QString BlogPostController::shareText() const
{
    if (!m_post)
        return {};
    const QString host = RuntimeSettings::current().academy.host();
    return m_post->title + QStringLiteral(" \u2014 https://") + host + QStringLiteral("/blog/") + m_post->slug;
}

void BlogPostController::share()
{
    const QString text = shareText();
    // Empty text can only mean that no post is loaded, because the text of a loaded post has fixed
    // parts.
    if (text.isEmpty())
        return;
    if (!Ui::share(text))
        showToast(kp::tr(QStringLiteral("Something went wrong")), true);
}

void BlogPostController::openRelated(int row)
{
    // The post is tested first because the row's limit is read through it: three related posts
    // accept rows 0 to 2.
    if (!m_post || row < 0 || row >= m_post->related.size())
        return;
    const QString slug = m_post->related.at(row).slug;
    if (slug.isEmpty())
        return;
    if (Router *r = routerIfCurrent())
        r->replace(QStringLiteral("/blog/post"), slug);
}

} // namespace kp
