#pragma once
// "/bookmarks": the learner's bookmarked lessons in the server's order. A
// bookmark is removed at once through the server's toggle; when the toggle
// answers "bookmarked" (it had been removed elsewhere, so this toggle put it
// back) it is toggled once more. A removal the server refuses brings the
// bookmark back where it was, with a red toast.
#include "core/models/record_list_model.h"
#include "data/models/learning.h"
#include "data/repositories/learning_repository.h"
#include "framework/controller.h"
#include "framework/load_state.h"
#include "framework/qml_types.h"
#include "modules/common/paged_list_controller.h"

#include <QCoroTask>
#include <QJSValue>
#include <QQmlEngine>

#include <optional>

namespace kp {

// One bookmark as the screen shows it.
struct BookmarkEntry {
    Q_GADGET
    Q_PROPERTY(qint64 key MEMBER key CONSTANT)
    Q_PROPERTY(QVariant lessonTitle READ lessonTitleVariant CONSTANT)
    Q_PROPERTY(QString courseTitle READ courseTitle CONSTANT)
    Q_PROPERTY(QString thumbnail READ thumbnail CONSTANT)
    // A tap opens the player: the bookmark has a course.
    Q_PROPERTY(bool opens READ opens CONSTANT)
public:
    qint64 key = 0; // the row's own, for the screen's calls
    Bookmark bookmark;

    std::optional<QString> lessonTitle() const;
    QVariant lessonTitleVariant() const { return optVariant(lessonTitle()); }
    QString courseTitle() const;
    QString thumbnail() const;
    bool opens() const { return bookmark.course.has_value(); }
    // The lesson's id when its lesson object has a numeric one.
    std::optional<qint64> lessonId() const;
};

class BookmarksController : public kp::PagedListController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // BookmarkEntry records, in the server's order.
    Q_PROPERTY(kp::RecordListModelBase *bookmarks READ bookmarksModel CONSTANT)
public:
    explicit BookmarksController(QObject *parent = nullptr);

    const QList<BookmarkEntry> &entries() const { return m_bookmarks.rows(); }
    RecordListModelBase *bookmarksModel() { return &m_bookmarks; }

    QCoro::Task<> remove(qint64 key);

    Q_INVOKABLE void removeBookmark(qint64 key) { launch(remove(key)); }
    // The player on the bookmarked lesson; nothing without a course.
    Q_INVOKABLE void open(qint64 key);

protected:
    QCoro::Task<> readFirst(Generation::Ticket ticket) override;

private:
    qsizetype indexOf(qint64 key) const;

    LearningRepository m_repository;
    RecordListModel<BookmarkEntry> m_bookmarks{this};
    qint64 m_lastKey = 0;
};

Controller *makeBookmarksController(const Route &route);

} // namespace kp
