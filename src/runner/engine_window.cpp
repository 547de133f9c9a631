#include "runner/engine_window.h"

#include "embedder/engine.h"
#include "runner/window_placement.h"

#include <QGuiApplication>
#include <QScreen>

#ifdef _WIN32
#include "runner/window_theme_win.h"

#include <QAbstractNativeEventFilter>
#endif

namespace kp::runner {

#ifdef _WIN32
// Re-applies the title-bar theme when Windows announces a colour change.
class EngineWindow::ThemeFollower : public QAbstractNativeEventFilter {
public:
    explicit ThemeFollower(QWindow *window) : m_window(window) {}
    bool nativeEventFilter(const QByteArray &, void *message, qintptr *) override
    {
        void *hwnd = nullptr;
        if (win::IsThemeChangeMessage(message, &hwnd) && m_window
            && hwnd == reinterpret_cast<void *>(m_window->winId()))
            win::ApplySystemTheme(hwnd);
        return false;
    }

private:
    QWindow *m_window;
};
#else
class EngineWindow::ThemeFollower {};
#endif

EngineWindow::EngineWindow()
{
    setTitle(QString::fromLatin1(kWindowTitle));
    setGeometry(QRect(kWindowOrigin, kWindowSize));
#ifdef _WIN32
    create();
    void *native = reinterpret_cast<void *>(winId());
    // The restored placement in physical pixels, truncated as at every scale
    // (Qt would round 12.5 up at 1.25).
    const double scale = screen() ? screen()->devicePixelRatio() : 1.0;
    const Placement placed =
        ScaledPlacement({kWindowOrigin.x(), kWindowOrigin.y(), kWindowSize.width(), kWindowSize.height()}, scale);
    win::PlaceNativeWindow(native, placed.x, placed.y, placed.width, placed.height);
    win::ApplySystemTheme(native);
    m_themeFollower = new ThemeFollower(this);
    QGuiApplication::instance()->installNativeEventFilter(m_themeFollower);
#endif
}

EngineWindow::~EngineWindow()
{
#ifdef _WIN32
    QGuiApplication::instance()->removeNativeEventFilter(m_themeFollower);
#endif
    delete m_themeFollower;
}

void EngineWindow::present(kp::Engine *engine)
{
    // A window that is not shown never renders. On Windows it is shown
    // cloaked (mapped and drawing, nothing on screen) and uncloaked with its
    // first frame; elsewhere it is mapped transparent and made opaque then
    // (where the platform has window opacity at all).
    const QString platform = QGuiApplication::platformName();
    bool cloaked = false;
#ifdef _WIN32
    cloaked = win::SetCloaked(reinterpret_cast<void *>(winId()), true);
#endif
    const bool fade = !cloaked && platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
    if (fade)
        setOpacity(0.0);
    engine->onNextFrame([this, fade, cloaked] {
#ifdef _WIN32
        if (cloaked)
            win::SetCloaked(reinterpret_cast<void *>(winId()), false);
#else
        Q_UNUSED(cloaked);
#endif
        if (fade)
            setOpacity(1.0);
        showMaximized();
        requestActivate();
        emit firstFrameShown();
    });
    showMaximized();
}

} // namespace kp::runner
