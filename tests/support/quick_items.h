#pragma once
// Finding items of a Qt Quick scene by objectName in tests.
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QString>
#include <QTest>

namespace kp::test {

// Repeater delegates and popup contents are visual children only, which
// QObject::findChild does not reach: walk the item tree instead.
inline QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findItem(child, name))
            return found;
    return nullptr;
}

// Until `window` has drawn a frame from now on: what changed before is
// polished (laid out) by then, so a press lands where the item shows.
inline bool waitForFrame(QQuickWindow *window)
{
    // frameSwapped comes from the render thread: a spy (a direct connection)
    // would be written there while this thread destroys it. Queued to a
    // context object, the signal lands here or, once it is gone, nowhere.
    QObject context;
    bool drawn = false;
    QObject::connect(
        window, &QQuickWindow::frameSwapped, &context, [&drawn] { drawn = true; }, Qt::QueuedConnection);
    window->update();
    return QTest::qWaitFor([&drawn] { return drawn; });
}

} // namespace kp::test
