#pragma once
// Where toasts stand: above whatever bar a screen keeps at the window's
// bottom (an action bar, a composer). The bar declares its height on itself,
//
//     import KavimPlus.Framework
//
//     Rectangle { id: actionBar; anchors.bottom: parent.bottom; ToastArea.bottomInset: height }
//
// and while it shows (its item and every parent visible, in a window) a toast
// keeps that far above the window's bottom edge. Of several showing, the
// largest inset counts; a screen that leaves the stack takes its bar along.
#include "framework/export.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace kp {

class KP_FRAMEWORK_EXPORT ToastAreaAttached : public QObject {
    Q_OBJECT
    Q_PROPERTY(qreal bottomInset READ bottomInset WRITE setBottomInset NOTIFY bottomInsetChanged)
public:
    explicit ToastAreaAttached(QObject *parent);
    ~ToastAreaAttached() override;

    qreal bottomInset() const { return m_bottomInset; }
    void setBottomInset(qreal inset);
    // Whether its item shows now.
    bool isShowing() const;

signals:
    void bottomInsetChanged();

private:
    QPointer<QQuickItem> m_item;
    qreal m_bottomInset = 0;
};

class KP_FRAMEWORK_EXPORT ToastArea : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("ToastArea is an attached property")
    QML_ATTACHED(kp::ToastAreaAttached)
public:
    explicit ToastArea(QObject *parent = nullptr) : QObject(parent) {}
    static ToastAreaAttached *qmlAttachedProperties(QObject *object) { return new ToastAreaAttached(object); }

    // The inset of the bars showing now; 0 for none.
    static qreal currentInset();
    // Emits changed() whenever currentInset() may have changed.
    static ToastArea *notifier();

signals:
    void changed();
};

} // namespace kp
