#pragma once
// "/search": live suggestions (categories, instructors, courses) while the
// user types, and the hand-over of a submitted text to the catalogue. The
// recent searches are read once, when the screen opens.
//
// Replies may arrive out of order: every edit, the clear button and a submit
// make the search in flight stale, and only the newest search writes the
// results and clears `loading`, so an older query's answer never replaces a
// newer one. `loading` is on from the edit that schedules a search until
// the newest search ends, so "Nothing found" never shows while one is pending.
#include "core/models/record_list_model.h"
#include "data/models/course.h"
#include "data/models/user.h"
#include "data/repositories/catalog_repository.h"
#include "framework/controller.h"

#include <QCoroTask>
#include <QQmlEngine>
#include <QStringList>

#include <functional>
#include <memory>

namespace kp {

// The one pending search of the last edit. Tests hand in their own and fire
// it themselves instead of waiting.
class DebounceTimer {
public:
    virtual ~DebounceTimer() = default;
    // Replaces whatever was pending.
    virtual void start(int milliseconds, std::function<void()> run) = 0;
    virtual void cancel() = 0;
    virtual bool isPending() const = 0;
};

class SearchController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // The field's text as last edited.
    Q_PROPERTY(QString query READ query NOTIFY queryChanged)
    Q_PROPERTY(kp::RecordListModelBase *courses READ coursesModel CONSTANT)
    Q_PROPERTY(kp::RecordListModelBase *instructors READ instructorsModel CONSTANT)
    Q_PROPERTY(kp::RecordListModelBase *categories READ categoriesModel CONSTANT)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    // The recent searches as read when the screen opened, newest first.
    Q_PROPERTY(QStringList recent READ recent NOTIFY recentChanged)
public:
    static constexpr int kDebounceMs = 350;

    explicit SearchController(QObject *parent = nullptr);
    ~SearchController() override;

    QString query() const { return m_query; }
    RecordListModel<Course> &courses() { return m_courses; }
    RecordListModel<AppUser> &instructors() { return m_instructors; }
    RecordListModel<Category> &categories() { return m_categories; }
    RecordListModelBase *coursesModel() { return &m_courses; }
    RecordListModelBase *instructorsModel() { return &m_instructors; }
    RecordListModelBase *categoriesModel() { return &m_categories; }
    bool isLoading() const { return m_loading; }
    QStringList recent() const { return m_recent; }

    void setDebounceTimer(std::unique_ptr<DebounceTimer> timer);
    DebounceTimer *debounceTimer() const { return m_debounce.get(); }

    // Every edit of the field, and the clear button with an empty text.
    Q_INVOKABLE void onChanged(const QString &text);
    // The search key, a recent chip and "See all results".
    Q_INVOKABLE void submit(const QString &text);
    // A category chip and an instructor row.
    Q_INVOKABLE void openCategory(int row);
    Q_INVOKABLE void openInstructor(int row);

    QCoro::Task<> search(QString text);

signals:
    void queryChanged();
    void loadingChanged();
    void recentChanged();

protected:
    void onInit() override;
    void onClose() override;
    // A search reports nothing: an unreadable reply ends it like any other.
    void onFailure(const std::exception &failure) override;

private:
    // Makes the search in flight stale.
    void supersede();
    void setLoading(bool on);

    CatalogRepository m_repository;
    QString m_query;
    RecordListModel<Course> m_courses;
    RecordListModel<AppUser> m_instructors;
    RecordListModel<Category> m_categories;
    bool m_loading = false;
    QStringList m_recent;
    std::unique_ptr<DebounceTimer> m_debounce;
    Generation m_searches;
};

Controller *makeSearchController(const Route &route);

} // namespace kp
