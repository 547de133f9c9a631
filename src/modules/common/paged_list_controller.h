#pragma once
// A list screen's controller: one list of records, loaded page by page, with
// the loading view until its first load ends, a quiet next page and an error
// view with a retry. A list controller names its list (pageList) and its page
// reader (the list's setPageReader) in its constructor and adds its actions;
// the load, the next page and their flags live here.
//
//     class BlogController : public PagedListController {
//         Q_PROPERTY(kp::RecordListModelBase *posts READ postsModel CONSTANT)
//         ...
//         RecordListModel<BlogPost> m_posts{this};
//     };
//     BlogController::BlogController(QObject *parent) : PagedListController(parent)
//     {
//         pageList(m_posts);
//         m_posts.setPageReader(this, [this](int page) { return readPage(page); });
//     }
#include "core/models/record_list_model.h"
#include "framework/controller.h"
#include "framework/lifetime.h"
#include "framework/load_state.h"
#include "framework/qml_types.h"

#include <QCoroTask>
#include <QJSValue>
#include <QQmlEngine>
#include <QString>

#include <optional>

namespace kp {

class PagedListController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // Until the first load ends, or during every load (see the constructor).
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    // A next page is on its way.
    Q_PROPERTY(bool loadingMore READ isLoadingMore NOTIFY loadingMoreChanged)
    // The last load's failure; empty when it succeeded.
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
public:
    // FirstLoadOnly: the loading view until the first load ends; EveryLoad:
    // every load shows it (a filter chip's list, say).
    explicit PagedListController(QObject *parent = nullptr, LoadState::Mode mode = LoadState::FirstLoadOnly);

    bool isLoading() const { return m_load.isLoading(); }
    bool isLoadingMore() const { return m_list && m_list->isLoadingMore(); }
    const std::optional<QString> &error() const { return m_load.error(); }
    QString errorText() const { return m_load.errorText(); }

    Q_INVOKABLE QJSValue reload() { return launchForQml(this, load()); }
    // The list's end came within reach.
    Q_INVOKABLE void nextPage() { launch(loadMore()); }

    // The first page again; a next page still on its way belongs to the list
    // being replaced and is dropped.
    QCoro::Task<> load();
    // The next page, one at a time and none past the last. A failure changes
    // nothing (a later scroll asks again) and shows nothing, unless the
    // controller asked for its toast.
    QCoro::Task<> loadMore();

signals:
    void loadingChanged();
    void loadingMoreChanged();
    void errorChanged();

protected:
    // The list this controller pages; call once, in the constructor.
    void pageList(RecordListModelBase &list);
    // The load's step once its ticket is taken: by default the list's first
    // page. A load that brings more beside it, or reads an unpaged list,
    // overrides it (guarding each await with `ticket`).
    virtual QCoro::Task<> readFirst(Generation::Ticket ticket);
    // False while the route names nothing to list: no load, no next page.
    virtual bool canLoad() const { return true; }
    void onInit() override;

    LoadState &loadState() { return m_load; }
    // A next page's failure as a red toast, for a list whose next page the
    // user waits on.
    void showNextPageFailures() { m_nextPageQuiet = false; }

private:
    RecordListModelBase *m_list = nullptr;
    LoadState m_load;
    bool m_nextPageQuiet = true;
};

} // namespace kp
