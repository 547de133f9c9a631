/*
 * Prints a snapshot of the process's memory as "kp.memory:" lines. A one-shot timer leads to
 * report(), which asks the allocator for its figures and then has walk() go through the window's
 * item tree, adding byte counts to one Pictures record. The item figures are computed from sizes
 * at four bytes a pixel, not measured.
 */
#include "app/memory_report.h"

#include "core/widgets/net_picture.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QtMath>

#include <cstdio>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kp {

namespace {

struct Pictures {
    qint64 netCount = 0;
    qint64 netDecoded = 0; // the decoded pictures NetPicture keeps
    qint64 netShown = 0;   // their textures, at the pixels shown
    qint64 painted = 0;    // what painted items draw into, before the texture
    qint64 imageCount = 0;
    qint64 imageBytes = 0; // Image items at their shown pixels: an estimate
    qint64 items = 0;
};

qint64 pixels(const QQuickItem *item, qreal dpr)
{
    return qint64(qCeil(item->width() * dpr)) * qint64(qCeil(item->height() * dpr));
}

void walk(const QQuickItem *item, qreal dpr, Pictures &p)
{
    ++p.items;
    if (const auto *net = qobject_cast<const NetPicture *>(item)) {
        ++p.netCount;
        // Counted for hidden pictures too, while the texture below needs a visible, ready one.
        // Widening the width first keeps the product in 64 bits.
        p.netDecoded += qint64(net->decodedSize().width()) * net->decodedSize().height() * 4;
        if (net->isVisible() && net->status() == NetPicture::Status::Ready)
            p.netShown += pixels(item, dpr) * 4;
    }
    // Matched by class name, which also covers subclasses and needs no private Qt header. The
    // checks are independent, so one item can add to several sums.
    if (item->inherits("QQuickPaintedItem") && item->isVisible())
        p.painted += pixels(item, dpr) * 4;
    if (item->inherits("QQuickImage") && item->isVisible()) {
        ++p.imageCount;
        p.imageBytes += pixels(item, dpr) * 4;
    }
    for (const QQuickItem *child : item->childItems())
        walk(child, dpr, p);
}

double mib(qint64 bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

void report(QQuickWindow *window)
{
    std::fprintf(stderr, "kp.memory: begin\n");
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    // mallinfo2() came with glibc 2.33; on other platforms this line is left out of the report.
    const struct mallinfo2 m = mallinfo2();
    std::fprintf(stderr, "kp.memory: malloc in use %.1f MiB, free in its arenas %.1f MiB, in large blocks %.1f MiB\n",
                 mib(qint64(m.uordblks)), mib(qint64(m.fordblks)), mib(qint64(m.hblkhd)));
#endif
    // Null when the window was destroyed before the timer fired; the item lines are then skipped,
    // but the begin and end marks are still printed.
    if (window) {
        const qreal dpr = window->effectiveDevicePixelRatio();
        Pictures p;
        walk(window->contentItem(), dpr, p);
        std::fprintf(stderr, "kp.memory: items %lld\n", static_cast<long long>(p.items));
        std::fprintf(stderr, "kp.memory: pictures %lld decoded %.1f MiB, their textures %.1f MiB (estimate)\n",
                     static_cast<long long>(p.netCount), mib(p.netDecoded), mib(p.netShown));
        std::fprintf(stderr, "kp.memory: painted items' canvases %.1f MiB (estimate: shown pixels)\n", mib(p.painted));
        std::fprintf(stderr, "kp.memory: images %lld shown %.1f MiB (estimate: shown pixels)\n",
                     static_cast<long long>(p.imageCount), mib(p.imageBytes));
        std::fprintf(stderr, "kp.memory: window %.1f MiB (estimate: one frame)\n",
                     mib(qint64(qCeil(window->width() * dpr)) * qCeil(window->height() * dpr) * 4));
    }
    std::fprintf(stderr, "kp.memory: end\n");
    std::fflush(stderr);
}

} // namespace

void scheduleMemoryReport(QQuickWindow *window)
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("KAVIMPLUS_MEMORY_REPORT", &ok);
    // An unset or non-numeric value leaves ok false. Zero is accepted and reports as soon as the
    // event loop runs.
    if (!ok || ms < 0)
        return;
    QTimer::singleShot(ms, qGuiApp, [window = QPointer<QQuickWindow>(window)] { report(window); });
}

} // namespace kp
