/*
 * Decides what the watermark says, where it sits and how often it jumps, and runs the fullscreen
 * view that carries it. WatermarkSpot keeps a position as fractions and turns them into offsets
 * through the watermark helpers, so a resized area needs no new spot. ProtectedFullscreen works in
 * stages: open() saves the window's state and switches it, a queued step builds the view, and both
 * close() and a failed build end in finish(), which restores the window and calls the callback.
 */
#include "modules/learning/lesson_watermark.h"

#include "framework/service_registry.h"
#include "services/auth_service.h"

#include <QDebug>
#include <QQmlContext>
#include <QQuickWindow>

#include <algorithm>

namespace kp {

namespace {
std::optional<Lesson> lessonOf(const QVariant &value)
{
    // The exact type is compared as well, because canConvert alone also accepts values that merely
    // have a conversion to Lesson. Null or foreign values from QML give no lesson.
    if (value.canConvert<Lesson>() && value.metaType() == QMetaType::fromType<Lesson>())
        return value.value<Lesson>();
    return std::nullopt;
}
} // namespace

QString lessonWatermarkText(const Lesson &lesson)
{
    if (lesson.watermark) {
        if (!lesson.watermark->enabled)
            return {};
        // A text of spaces only counts as unset and falls through to the signed-in user's
        // identity.
        const QString own = lesson.watermark->text.trimmed();
        if (!own.isEmpty())
            return own;
    }
    auto *auth = ServiceRegistry::find<AuthService>();
    if (!auth || !auth->isLoggedIn() || !auth->user())
        return {};
    const AppUser &user = *auth->user();
    const QString phone = user.phone.value_or(QString()).trimmed();
    return phone.isEmpty() ? user.name : user.name + QStringLiteral(" · ") + phone;
}

namespace watermark {
double room(double extent, double reserve)
{
    return std::max(extent - reserve, 0.0);
}

double offset(double fraction, double extent, double reserve)
{
    const double r = room(extent, reserve);
    // The room is applied last so that it wins over the margin of 12. With an extent of 800 and a
    // reserve of 220 the room is 580: a fraction of 0.5 gives 290 and 0 gives 12. An extent of 225
    // leaves a room of 5, and the offset is 5. std::clamp would be undefined there, its lower
    // bound being above the upper.
    return std::min(std::max(fraction * r, 12.0), r);
}

double opacity(double requested)
{
    return std::clamp(requested, 0.03, 0.6);
}

int periodMs(qint64 interval)
{
    // Capped at a day before the multiplication, so the result is at most 86,400,000 ms and fits
    // an int.
    return int((interval > 0 ? std::min<qint64>(interval, 24 * 3600) : 8) * 1000);
}
} // namespace watermark

WatermarkSpot::WatermarkSpot(QObject *parent) : QObject(parent), m_random(QRandomGenerator::global()->generate())
{
    connect(&m_timer, &QTimer::timeout, this, &WatermarkSpot::move);
}

void WatermarkSpot::setInterval(qint64 seconds)
{
    if (seconds == m_interval)
        return;
    m_interval = seconds;
    emit intervalChanged();
}

void WatermarkSpot::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    emit activeChanged();
    // The first showing picks a spot at once and starts the one timer; its
    // period stays what it was then.
    if (m_active && !m_timer.isActive()) {
        // m_active is already true at this point; move() would otherwise return without picking a
        // spot.
        move();
        m_timer.start(watermark::periodMs(m_interval));
        emit started();
    }
}

void WatermarkSpot::move()
{
    if (!m_active)
        return;
    // Keeps x within 0.05 to 0.75 and y within 0.05 to 0.85 of the room.
    m_x = m_random.generateDouble() * 0.7 + 0.05;
    m_y = m_random.generateDouble() * 0.8 + 0.05;
    emit moved();
}

void WatermarkSpot::setFractions(double x, double y)
{
    m_x = x;
    m_y = y;
    emit moved();
}

QString WatermarksQml::text(const QVariant &lesson) const
{
    const auto l = lessonOf(lesson);
    return l ? lessonWatermarkText(*l) : QString();
}

double WatermarksQml::opacity(const QVariant &lesson) const
{
    const auto l = lessonOf(lesson);
    return l && l->watermark ? l->watermark->opacity : 0.28;
}

qint64 WatermarksQml::interval(const QVariant &lesson) const
{
    const auto l = lessonOf(lesson);
    return l && l->watermark ? l->watermark->interval : 8;
}

void ProtectedFullscreen::open(QQuickItem *context, QQmlComponent *content, qint64 interval, const QString &text,
                               double opacity, const QJSValue &done)
{
    // One view at a time: a second opening while one shows ends at once.
    if (!context || !context->window() || isOpen()) {
        // The callback runs on refusal too, so a caller waiting for the end is still released.
        if (done.isCallable())
            QJSValue(done).call();
        return;
    }
    m_window = context->window();
    // Must be read before the switch, since finish() puts the window back to this state.
    m_before = m_window->visibility();
    m_done = done;
    if (m_before != QWindow::FullScreen)
        m_window->showFullScreen();

    // The queued step runs after this call has returned, when either object may have been
    // destroyed; the guarded pointers then read null.
    QPointer<QQuickItem> caller(context);
    QPointer<QQmlComponent> page(content);
    // The switch lands with the window system first; the caller may be gone by then.
    QTimer::singleShot(0, this, [=, this] {
        if (!caller || !caller->isVisible() || !caller->window() || !m_window) {
            finish();
            return;
        }
        QQmlEngine *engine = qmlEngine(caller);
        if (!engine) {
            finish();
            return;
        }
        QQmlComponent view(engine, QUrl(QStringLiteral("qrc:/KavimPlus/modules/learning/ProtectedFullscreenView.qml")));
        QObject *object = view.createWithInitialProperties(
            {{QStringLiteral("parent"),
              QVariant::fromValue(qobject_cast<QQuickWindow *>(m_window.data())->contentItem())},
             {QStringLiteral("content"), QVariant::fromValue(page.data())},
             {QStringLiteral("interval"), interval},
             {QStringLiteral("watermarkText"), text},
             {QStringLiteral("watermarkOpacity"), opacity}},
            qmlContext(caller));
        if (!object) {
            qWarning() << "fullscreen view:" << view.errorString();
            finish();
            return;
        }
        // From here isOpen() is true, so it is set before the signal that makes QML read it again.
        m_view = object;
        connect(object, SIGNAL(closed()), this, SLOT(close()));
        emit openChanged();
        QMetaObject::invokeMethod(object, "open");
    });
}

void ProtectedFullscreen::close()
{
    if (m_view) {
        // The member is cleared and the connection cut before the view is told to close, so its
        // closed() signal cannot bring control back in here. Deletion is deferred because this
        // slot may be running inside a signal of that same view.
        QObject *view = m_view;
        m_view = nullptr;
        view->disconnect(this);
        QMetaObject::invokeMethod(view, "close");
        view->deleteLater();
        emit openChanged();
    }
    finish();
}

void ProtectedFullscreen::finish()
{
    if (m_window && m_window->visibility() != m_before)
        m_window->setVisibility(m_before);
    m_window = nullptr;
    // Moved to a local and cleared first, so the callback runs once and may itself call open(),
    // which stores a new one.
    QJSValue done = m_done;
    m_done = QJSValue();
    if (done.isCallable())
        done.call();
}

} // namespace kp
