/*
 * Keeps the state of a paged list that does not depend on its record type, and maps item roles to
 * the properties of a Q_GADGET. A setter stores its value before it emits, so a handler that reads
 * back sees the new state, and an unchanged value emits nothing. The role functions share one
 * numbering: a role named by gadgetRoles() reads and writes that same property.
 */
#include "core/models/record_list_model.h"

#include <QMetaProperty>

namespace kp {

void RecordListModelBase::invalidate()
{
    // The generation goes first, so handlers run by the two setters find the old loads already
    // superseded.
    m_generation.invalidate();
    setLoading(false);
    setLoadingMore(false);
}

void RecordListModelBase::fetchNext()
{
    // A first page in flight blocks the step as well, since it will replace the rows a next page
    // would follow.
    if (m_fetchNext && m_hasMore && !m_loadingMore && !isFirstPageInFlight())
        m_fetchNext();
}

void RecordListModelBase::setLoadingMore(bool loadingMore)
{
    if (loadingMore == m_loadingMore)
        return;
    m_loadingMore = loadingMore;
    emit loadingMoreChanged();
}

void RecordListModelBase::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

void RecordListModelBase::setHasMore(bool hasMore)
{
    if (hasMore == m_hasMore)
        return;
    m_hasMore = hasMore;
    emit hasMoreChanged();
}

void RecordListModelBase::setError(const QString &error)
{
    if (error == m_error)
        return;
    m_error = error;
    emit errorChanged();
}

QHash<int, QByteArray> RecordListModelBase::gadgetRoles(const QMetaObject &meta)
{
    QHash<int, QByteArray> roles;
    roles.insert(RecordRole, QByteArrayLiteral("record"));
    roles.insert(ModelDataRole, QByteArrayLiteral("modelData"));
    // Numbering starts at the gadget's own first property, so inherited ones get no role; the
    // third own property gets FirstPropertyRole + 2.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        roles.insert(FirstPropertyRole + (i - meta.propertyOffset()), QByteArray(meta.property(i).name()));
    return roles;
}

QVariant RecordListModelBase::gadgetProperty(const QMetaObject &meta, const void *record, int role)
{
    const int property = meta.propertyOffset() + (role - FirstPropertyRole);
    // Built-in roles such as Qt::DisplayRole lie below FirstPropertyRole and would give an index
    // outside the gadget's own properties.
    if (role < FirstPropertyRole || property >= meta.propertyCount())
        return {};
    return meta.property(property).readOnGadget(record);
}

bool RecordListModelBase::setGadgetProperty(const QMetaObject &meta, void *record, int role, const QVariant &value)
{
    const int property = meta.propertyOffset() + (role - FirstPropertyRole);
    if (role < FirstPropertyRole || property >= meta.propertyCount())
        return false;
    const QMetaProperty p = meta.property(property);
    return p.isWritable() && p.writeOnGadget(record, value);
}

} // namespace kp
