#pragma once
// The main window: a Qt Quick window placed at (10, 10) with 1280 x 720
// logical units (scaled to the monitor and truncated on Windows), hidden
// until the engine has drawn its first frame and then shown maximised.
#include <QQuickWindow>

namespace kp {
class Engine;
}

namespace kp::runner {

inline constexpr const char *kWindowTitle = "KavimPlus";
inline constexpr QPoint kWindowOrigin{10, 10};
inline constexpr QSize kWindowSize{1280, 720};

class EngineWindow : public QQuickWindow {
    Q_OBJECT
public:
    EngineWindow();
    ~EngineWindow() override;

    // Starts drawing the engine's content; the window becomes visible,
    // maximised, with the first frame.
    void present(kp::Engine *engine);

signals:
    void firstFrameShown();

private:
    class ThemeFollower;
    ThemeFollower *m_themeFollower = nullptr;
};

} // namespace kp::runner
