/*
 * Keeps a list of the live attached objects and works out from it, on demand, how far toasts stay
 * above the window's bottom. Changes of inset, visibility or window all go through one shared
 * notifier; its signal carries no value, so a listener asks currentInset() again.
 */
#include "framework/toast_area.h"

#include <QList>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

namespace kp {
namespace {

QList<ToastAreaAttached *> &_areas()
{
    static QList<ToastAreaAttached *> areas;
    return areas;
}

void _changed()
{
    emit ToastArea::notifier()->changed();
}

} // namespace

ToastAreaAttached::ToastAreaAttached(QObject *parent) : QObject(parent), m_item(qobject_cast<QQuickItem *>(parent))
{
    _areas().append(this);
    if (m_item) {
        // Effective visibility: a parent hidden (a screen under the top of
        // the stack) hides the bar too.
        connect(m_item, &QQuickItem::visibleChanged, this, &_changed);
        connect(m_item, &QQuickItem::windowChanged, this, &_changed);
    }
}

ToastAreaAttached::~ToastAreaAttached()
{
    // Leaving the list comes before the signal, so a listener that recomputes the inset no longer
    // counts this bar. An inset of 0 never raised the maximum and needs no signal.
    _areas().removeOne(this);
    if (m_bottomInset > 0)
        _changed();
}

void ToastAreaAttached::setBottomInset(qreal inset)
{
    if (inset == m_bottomInset)
        return;
    m_bottomInset = inset;
    emit bottomInsetChanged();
    _changed();
}

bool ToastAreaAttached::isShowing() const
{
    return m_item && m_item->isVisible() && m_item->window();
}

qreal ToastArea::currentInset()
{
    qreal inset = 0;
    for (const ToastAreaAttached *area : std::as_const(_areas()))
        if (area->isShowing())
            inset = std::max(inset, area->bottomInset());
    return inset;
}

ToastArea *ToastArea::notifier()
{
    static ToastArea notifier;
    return &notifier;
}

} // namespace kp
