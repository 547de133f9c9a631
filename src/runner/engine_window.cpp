#include "runner/engine_window.h"

#include "embedder/engine.h"

#include <QGuiApplication>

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
        if (win::IsThemeChangeMessage(message, &hwnd) && m_window && hwnd == reinterpret_cast<void *>(m_window->winId()))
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
    win::ApplySystemTheme(reinterpret_cast<void *>(winId()));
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
    // A window that is not shown never renders, so it is mapped transparent
    // and made opaque once its first frame is on screen (where the platform
    // has window opacity at all).
    const bool fade = QGuiApplication::platformName() != QLatin1String("offscreen")
                      && QGuiApplication::platformName() != QLatin1String("minimal");
    if (fade)
        setOpacity(0.0);
    engine->onNextFrame([this, fade] {
        if (fade)
            setOpacity(1.0);
        showMaximized();
        requestActivate();
        emit firstFrameShown();
    });
    showMaximized();
}

} // namespace kp::runner
