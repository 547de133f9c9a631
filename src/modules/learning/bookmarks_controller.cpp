/*
 * Loads the bookmark list, opens a bookmark in the player and removes one at once, before the
 * server has answered. Rows are addressed by a key counted up here, not by position, since
 * positions shift as rows go. remove() takes the row out first and then toggles the bookmark on
 * the server, with a closure ready to put the row back if that fails.
 */
#include "modules/learning/bookmarks_controller.h"

#include "data/models/json_readers.h"
#include "framework/qml_types.h"
#include "framework/router.h"

namespace kp {

std::optional<QString> BookmarkEntry::lessonTitle() const
{
    if (!bookmark.lesson)
        return std::nullopt;
    return lenient::nonEmptyText(lenient::field(*bookmark.lesson, "title"));
}

QString BookmarkEntry::courseTitle() const
{
    return bookmark.course ? lenient::text(*bookmark.course, "title") : QString();
}

QString BookmarkEntry::thumbnail() const
{
    return bookmark.course ? lenient::text(*bookmark.course, "thumbnail") : QString();
}

std::optional<qint64> BookmarkEntry::lessonId() const
{
    if (!bookmark.lesson)
        return std::nullopt;
    const Json &id = lenient::field(*bookmark.lesson, "id");
    // An id sent as text, such as "12", counts as none: remove() then drops the row without a
    // request, and open() passes an empty lesson.
    if (!id.is_number_integer())
        return std::nullopt;
    return id.get<qint64>();
}

Controller *makeBookmarksController(const Route &)
{
    return new BookmarksController;
}

BookmarksController::BookmarksController(QObject *parent) : PagedListController(parent)
{
    pageList(m_bookmarks);
}

qsizetype BookmarksController::indexOf(qint64 key) const
{
    return m_bookmarks.indexWhere([key](const BookmarkEntry &e) { return e.key == key; });
}

QCoro::Task<> BookmarksController::readFirst(Generation::Ticket ticket)
{
    const QList<Bookmark> bookmarks = co_await kp::guard(this, ticket, m_repository.bookmarks());
    QList<BookmarkEntry> entries;
    entries.reserve(bookmarks.size());
    // The counter runs on from one load to the next, so a key held from an earlier list finds no
    // row instead of a wrong one.
    for (const Bookmark &b : bookmarks)
        entries.append(BookmarkEntry{++m_lastKey, b});
    m_bookmarks.reset(std::move(entries));
}

QCoro::Task<> BookmarksController::remove(qint64 key)
{
    const qsizetype row = indexOf(key);
    if (row < 0)
        co_return;
    // A copy, since the row goes on the next line and putBack may need the entry later.
    const BookmarkEntry removed = m_bookmarks.at(row);
    m_bookmarks.remove(row);
    const std::optional<qint64> lesson = removed.lessonId();
    if (!lesson)
        co_return; // nothing the server could toggle
    const quint64 list = m_bookmarks.generation().value();
    const qint64 id = *lesson;
    auto send = [this, id]() -> QCoro::Task<> {
        // Already gone on the server: this toggle put it back, so once more.
        if (co_await kp::guard(this, m_repository.toggleBookmark(id)))
            co_await kp::guard(this, m_repository.toggleBookmark(id));
    };
    auto putBack = [this, row, removed, list](const std::exception &e) {
        // The row returns only while the list is still of the generation noted above and lacks
        // that key. The place is capped: row 5 with 3 entries left goes in at 3, the end.
        if (list == m_bookmarks.generation().value() && indexOf(removed.key) < 0)
            m_bookmarks.insert(std::min<qsizetype>(row, m_bookmarks.count()), removed);
        showActionError(e);
    };
    co_await runAction(Flag{}, std::move(send), std::move(putBack));
}

void BookmarksController::open(qint64 key)
{
    const qsizetype row = indexOf(key);
    if (row < 0 || !m_bookmarks.at(row).opens())
        return;
    const BookmarkEntry &e = m_bookmarks.at(row);
    const qint64 course = lenient::longInteger(*e.bookmark.course, "id");
    const std::optional<qint64> lesson = e.lessonId();
    if (Router *r = routerIfCurrent())
        r->open(QStringLiteral("/player"), QVariant::fromValue(course),
                {{QStringLiteral("lesson"), lesson ? QString::number(*lesson) : QString()}});
}

} // namespace kp
