#pragma once
// The model behind every list a screen shows: rows of one Q_GADGET record.
//
// QML reads each row's properties by their names (`title`, `enabled`, ...)
// and the whole record as `modelData` (or `record`). The list pages: load(...)
// with FirstPage replaces the rows when its reply lands, with NextPage appends
// them; hasMore tells whether another page exists. A first page takes a new
// ticket of the list's request generation, so the reply to a superseded load
// (the filter changed, or a first page started meanwhile) is dropped; a next
// page rides on the current ticket, so a first page drops it, never the other
// way round. An edit of the rows that must win over a load in flight takes a
// ticket too (nextLoad()). One row changes with replace(), or one writable
// property of it with setData(); either tells views about that row alone.
//
// A controller's paged list: the controller names its page reader
// (setPageReader) and its next-page step (onFetchNext); its load step reads
// the first page with readFirstPage inside Controller::runLoad (which shows
// the flag and the failure); its next-page step runs loadNextPage, which
// asks once at a time and only while there is more. A screen's
// PagedListView (or PagingTrigger) asks through fetchNext() alone.
//
// Templates cannot be Q_OBJECTs: the signals and properties live in
// RecordListModelBase, the rows in RecordListModel<T>.
#include "framework/controller.h"
#include "framework/lifetime.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QQmlEngine>
#include <QVariant>

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace kp {

class RecordListModelBase : public QAbstractListModel {
    Q_OBJECT
    QML_NAMED_ELEMENT(RecordListModel)
    QML_UNCREATABLE("each list belongs to its controller")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // A load is in flight.
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    // The server has another page after the rows held.
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY hasMoreChanged)
    // A next page is on its way.
    Q_PROPERTY(bool loadingMore READ isLoadingMore NOTIFY loadingMoreChanged)
    // The last load's error text; empty when it succeeded.
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
public:
    enum LoadMode { FirstPage, NextPage };
    Q_ENUM(LoadMode)

    // The roles beside the record's properties.
    enum Role { RecordRole = Qt::UserRole, ModelDataRole, FirstPropertyRole };

    explicit RecordListModelBase(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    int count() const { return rowCount(); }
    bool isLoading() const { return m_loading; }
    bool hasMore() const { return m_hasMore; }
    bool isLoadingMore() const { return m_loadingMore; }
    QString error() const { return m_error; }
    // The number of the last page taken (0 before the first).
    int page() const { return m_page; }

    // Supersedes every load in flight (a next page's too) and answers the
    // new one's ticket.
    Generation::Ticket nextLoad()
    {
        setLoadingMore(false);
        return m_generation.next();
    }
    const Generation &generation() const { return m_generation; }
    // Drops every load in flight without starting one.
    void invalidate();

    // The near-the-end trigger of a paged view: runs the step onFetchNext
    // named, unless a next page is on its way or none is left.
    Q_INVOKABLE void fetchNext();
    void onFetchNext(std::function<void()> step) { m_fetchNext = std::move(step); }

    // The paging steps of RecordListModel<T> (below), for a controller that
    // pages a list without knowing its record type.
    virtual QCoro::Task<> readFirstPage(Generation::Ticket ticket) = 0;
    virtual QCoro::Task<bool> loadNextPage() = 0;

signals:
    void countChanged();
    void loadingChanged();
    void hasMoreChanged();
    void loadingMoreChanged();
    void errorChanged();

protected:
    void setLoading(bool loading);
    void setHasMore(bool hasMore);
    void setLoadingMore(bool loadingMore);
    void setPage(int page) { m_page = page; }
    void setFirstPageInFlight(quint64 load) { m_firstPageOf = load; }
    bool isFirstPageInFlight() const { return m_firstPageOf != 0 && m_firstPageOf == m_generation.value(); }
    void setError(const QString &error);

    // Role names from a gadget's properties, in declaration order.
    static QHash<int, QByteArray> gadgetRoles(const QMetaObject &meta);
    // One property of the gadget at `record` by its role.
    static QVariant gadgetProperty(const QMetaObject &meta, const void *record, int role);
    // Writes it; false when the role names no writable property.
    static bool setGadgetProperty(const QMetaObject &meta, void *record, int role, const QVariant &value);

private:
    Generation m_generation;
    bool m_loading = false;
    bool m_hasMore = false;
    bool m_loadingMore = false;
    int m_page = 0;
    quint64 m_firstPageOf = 0; // the load whose first page is on its way
    QString m_error;
    std::function<void()> m_fetchNext;
};

// One page as a load hands it over: its rows, whether more follow, its
// number (0: the one after the last taken, 1 for a first page), and what
// else its reply carried, kept by `taken` once the page is the list's.
template <typename T> struct RecordPage {
    QList<T> rows;
    bool hasMore = false;
    int page = 0;
    std::function<void()> taken;
};

template <typename T> class RecordListModel : public RecordListModelBase {
public:
    using RecordListModelBase::RecordListModelBase;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        const T &record = m_rows.at(index.row());
        if (role == RecordRole || role == ModelDataRole)
            return QVariant::fromValue(record);
        return gadgetProperty(T::staticMetaObject, &record, role);
    }

    // Writes one writable property of one row (QML's `model.isCompleted =
    // true`); views hear of that row only, every role of it, as properties
    // read from the one written change too.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return false;
        T record = m_rows.at(index.row());
        if (!setGadgetProperty(T::staticMetaObject, &record, role, value))
            return false;
        m_rows[index.row()] = std::move(record);
        emit dataChanged(index, index);
        return true;
    }

    QHash<int, QByteArray> roleNames() const override { return gadgetRoles(T::staticMetaObject); }

    const QList<T> &rows() const { return m_rows; }
    const T &at(qsizetype row) const { return m_rows.at(row); }
    bool isEmpty() const { return m_rows.isEmpty(); }

    // The first row `matches` accepts, else -1.
    template <typename Match> qsizetype indexWhere(Match matches) const
    {
        for (qsizetype i = 0; i < m_rows.size(); ++i)
            if (matches(m_rows.at(i)))
                return i;
        return -1;
    }

    // Replaces every row.
    void reset(QList<T> rows, bool more = false)
    {
        const qsizetype before = m_rows.size();
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        if (before != m_rows.size())
            emit countChanged();
        setHasMore(more);
    }

    // Adds a page after the rows held.
    void appendPage(QList<T> rows, bool more)
    {
        if (!rows.isEmpty()) {
            const int first = int(m_rows.size());
            beginInsertRows(QModelIndex(), first, first + int(rows.size()) - 1);
            m_rows.append(std::move(rows));
            endInsertRows();
            emit countChanged();
        }
        setHasMore(more);
    }

    // Puts one row in at `row` (clamped to the rows held).
    void insert(qsizetype row, T record)
    {
        const int at = int(qBound<qsizetype>(0, row, m_rows.size()));
        beginInsertRows(QModelIndex(), at, at);
        m_rows.insert(at, std::move(record));
        endInsertRows();
        emit countChanged();
    }

    // Takes one row out; nothing for a row that is not held.
    void remove(qsizetype row)
    {
        if (row < 0 || row >= m_rows.size())
            return;
        beginRemoveRows(QModelIndex(), int(row), int(row));
        m_rows.removeAt(row);
        endRemoveRows();
        emit countChanged();
    }

    // Changes one row; views hear of that row only.
    void replace(qsizetype row, T record)
    {
        if (row < 0 || row >= m_rows.size())
            return;
        m_rows[row] = std::move(record);
        const QModelIndex at = index(int(row));
        emit dataChanged(at, at);
    }

    // Reads one page: its number (from 1) to its rows.
    using PageReader = std::function<QCoro::Task<RecordPage<T>>(int page)>;

    // Takes a page that landed: FirstPage replaces the rows, NextPage
    // appends them; the paging follows the page.
    void takePage(LoadMode mode, RecordPage<T> received)
    {
        // The number first: a view told of the rows may ask for the next
        // page at once.
        setPage(received.page > 0 ? received.page : (mode == FirstPage ? 1 : page() + 1));
        if (mode == FirstPage)
            reset(std::move(received.rows), received.hasMore);
        else
            appendPage(std::move(received.rows), received.hasMore);
        if (received.taken)
            received.taken();
    }

    // Who reads this list's pages: the controller that holds it (whose
    // lifetime guards every read) and its reader.
    void setPageReader(QObject *owner, PageReader read)
    {
        m_owner = owner;
        m_read = std::move(read);
    }

    // The first page as one step of a load that `ticket` (from nextLoad())
    // stands for: a failure goes to the caller (runLoad shows it), a reply
    // to a superseded load ends it with Abandoned, touching nothing.
    QCoro::Task<> readFirstPage(Generation::Ticket ticket) override
    {
        // Until it lands no next page is asked: the rows held are the list
        // it replaces.
        setFirstPageInFlight(ticket.value());
        std::optional<RecordPage<T>> received;
        std::exception_ptr failure;
        try {
            received.emplace(co_await kp::guard(m_owner, ticket, m_read(1)));
        } catch (const Abandoned &) {
            throw; // a newer load holds the mark, or the list is gone
        } catch (...) {
            failure = std::current_exception();
        }
        setFirstPageInFlight(0);
        if (failure)
            std::rethrow_exception(failure);
        takePage(FirstPage, std::move(*received));
    }

    // The next page, unless one is on its way or none is left (false then,
    // nothing asked). A first page or an edit that takes a ticket meanwhile
    // drops it (false). The rows go in before loadingMore drops, so a view
    // that asks again at once asks for the page after. A failure leaves the
    // rows and the paging as they were and goes on to the caller.
    QCoro::Task<bool> loadNextPage() override
    {
        if (isLoadingMore() || !hasMore() || isFirstPageInFlight())
            co_return false;
        QObject *owner = m_owner;
        const Generation::Ticket ticket = generation().current();
        setLoadingMore(true);
        std::optional<RecordPage<T>> received;
        std::exception_ptr failure;
        try {
            received.emplace(co_await kp::guard(owner, ticket, m_read(page() + 1)));
        } catch (const Abandoned &abandoned) {
            if (abandoned.reason == Abandoned::Superseded && isAlive(owner))
                co_return false; // the list that asked has been replaced
            throw;
        } catch (...) {
            failure = std::current_exception();
        }
        if (received)
            takePage(NextPage, std::move(*received));
        setLoadingMore(false);
        if (failure)
            std::rethrow_exception(failure);
        co_return true;
    }

    // Loads one page through the lifetime guard of `owner` (the controller
    // that holds this list): FirstPage replaces the rows, NextPage appends.
    // A failure becomes the error text (the rows stay) and answers false; a
    // load superseded meanwhile ends with Abandoned, touching nothing.
    QCoro::Task<bool> load(QObject *owner, LoadMode mode, QCoro::Task<RecordPage<T>> page)
    {
        const Generation::Ticket ticket = mode == FirstPage ? nextLoad() : generation().current();
        setError(QString());
        setLoading(true);
        std::optional<RecordPage<T>> received;
        std::exception_ptr failure;
        try {
            received.emplace(co_await kp::guard(owner, ticket, std::move(page)));
        } catch (const Abandoned &) {
            throw;
        } catch (...) {
            failure = std::current_exception();
        }
        if (received) {
            takePage(mode, std::move(*received));
        } else {
            setError(describeFailure(failure, ErrorUse::Load, "a list's load"));
        }
        setLoading(false);
        co_return !failure;
    }

private:
    QList<T> m_rows;
    QObject *m_owner = nullptr;
    PageReader m_read;
};

} // namespace kp
