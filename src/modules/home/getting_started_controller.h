#pragma once
// The signed-in user's getting-started checklist: the list the server keeps
// of first steps, the way to each open step, and hiding the list. Made and
// kept for the whole run by the home tab, which hands it to its card and
// starts load() after each home load and when the signed-in user changes.
//
// The list belongs to one user: when the signed-in user changes, the list
// goes and a reply still on its way for the previous one is dropped, so a
// guest or another account never sees it.
#include "core/models/record_list_model.h"
#include "data/models/getting_started.h"
#include "data/repositories/getting_started_repository.h"
#include "framework/controller.h"

#include <QCoroTask>
#include <QQmlEngine>

#include <optional>

namespace kp {

class GettingStartedController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the home tab")
    // The GettingStartedList, null while there is none (the card hides).
    Q_PROPERTY(QVariant list READ listVariant NOTIFY listChanged)
    Q_PROPERTY(bool hasList READ hasList NOTIFY listChanged)
    // The list's items in server order.
    Q_PROPERTY(kp::RecordListModelBase *items READ itemsModel CONSTANT)
    // The key of the first item not done; empty when all are done.
    Q_PROPERTY(QString nextKey READ nextKey NOTIFY listChanged)
public:
    explicit GettingStartedController(QObject *parent = nullptr);

    const std::optional<GettingStartedList> &list() const { return m_list; }
    QVariant listVariant() const { return m_list ? QVariant::fromValue(*m_list) : QVariant(); }
    bool hasList() const { return m_list.has_value(); }
    RecordListModel<ChecklistItem> &items() { return m_items; }
    RecordListModelBase *itemsModel() { return &m_items; }
    QString nextKey() const;

    // Guests get no list and send nothing.
    QCoro::Task<> load();
    // Leads to where the item is done; see the table in the source.
    QCoro::Task<> open(ChecklistItem item);
    // Hides the list at once; brings it back with the server's first error
    // when the server refuses.
    QCoro::Task<> dismiss();

    Q_INVOKABLE void openItem(int row);
    Q_INVOKABLE void hide();

    // The icon of a step by its key.
    static QString iconOf(const QString &key);
    Q_INVOKABLE QString iconFor(const QString &key) const { return iconOf(key); }

signals:
    void listChanged();

private:
    void setList(std::optional<GettingStartedList> list);
    // The signed-in user's id, none for a guest.
    std::optional<qint64> userId() const;
    void onUserChanged();

    GettingStartedRepository m_repository;
    std::optional<GettingStartedList> m_list;
    RecordListModel<ChecklistItem> m_items;
    std::optional<qint64> m_user;
    Generation m_loads;
};

} // namespace kp
