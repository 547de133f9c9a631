#pragma once
// The model behind every list a screen shows: rows of one Q_GADGET record.
//
// QML reads each row's properties by their names (`title`, `enabled`, ...)
// and the whole record as `modelData` (or `record`). The list pages: load(...)
// with FirstPage replaces the rows when its reply lands, with NextPage appends
// them; hasMore tells whether another page exists. Every load takes a ticket
// of the list's request generation, so the reply to a superseded load (the
// filter changed, or a first page started meanwhile) is dropped; an edit of
// the rows that must win over a load in flight takes a ticket too
// (nextLoad()). One row changes with replace(), or one writable property of
// it with setData(); either tells views about that row alone.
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
    QString error() const { return m_error; }

    // Supersedes every load in flight and answers the new one's ticket.
    Generation::Ticket nextLoad() { return m_generation.next(); }
    const Generation &generation() const { return m_generation; }
    // Drops every load in flight without starting one.
    void invalidate();

signals:
    void countChanged();
    void loadingChanged();
    void hasMoreChanged();
    void errorChanged();

protected:
    void setLoading(bool loading);
    void setHasMore(bool hasMore);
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
    QString m_error;
};

// One page as a load hands it over.
template <typename T> struct RecordPage {
    QList<T> rows;
    bool hasMore = false;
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

    // Loads one page through the lifetime guard of `owner` (the controller
    // that holds this list): FirstPage replaces the rows, NextPage appends.
    // A failure becomes the error text (the rows stay) and answers false; a
    // load superseded meanwhile ends with Abandoned, touching nothing.
    QCoro::Task<bool> load(QObject *owner, LoadMode mode, QCoro::Task<RecordPage<T>> page)
    {
        const Generation::Ticket ticket = nextLoad();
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
            if (mode == FirstPage)
                reset(std::move(received->rows), received->hasMore);
            else
                appendPage(std::move(received->rows), received->hasMore);
        } else {
            setError(describeFailure(failure, ErrorUse::Load, "a list's load"));
        }
        setLoading(false);
        co_return !failure;
    }

private:
    QList<T> m_rows;
};

} // namespace kp
