#pragma once
// The engine: owns the QML engine, the content of the main window, the
// messenger that carries channel calls and the plug-in registry.
#include "embedder/export.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>

#include <QQuickItem>
#include <QQuickWindow>

class QQmlComponent;
class QQmlEngine;

namespace kp {

class BinaryMessenger;
class PluginRegistry;

class KP_EMBEDDER_EXPORT Engine : public QObject {
    Q_OBJECT
public:
    explicit Engine(QObject *parent = nullptr);
    ~Engine() override;

    // The engine created last (the runner's one; in tests, the test's), null
    // once it is gone. App services that talk to the platform use its messenger.
    static Engine *current();

    QQmlEngine *qmlEngine() const { return m_qml; }
    BinaryMessenger *messenger() const { return m_messenger; }
    PluginRegistry *pluginRegistry() const { return m_registry; }

    // Attaches the window whose content this engine draws; what the scene
    // makes asynchronously (an asynchronous Loader) is made between its frames.
    void setWindow(QQuickWindow *window);
    QQuickWindow *window() const { return m_window; }

    // Starts compiling a component (the root, a screen the root shows) on
    // the QML engine's loader thread while this thread does other work; a
    // synchronous load of the same address (setRootUrl()) then waits for it
    // instead of starting over. Kept until the root is set.
    void preload(const QUrl &url);
    // Loads the root component (a QML Item) into the window's content.
    bool setRootUrl(const QUrl &url);
    // Takes ownership of an item created elsewhere and makes it the root.
    void setRootItem(QQuickItem *item);
    QQuickItem *rootItem() const { return m_root; }

    // Runs the callback once, on this thread, after the window has shown its
    // next frame. Without a window it never runs.
    void onNextFrame(std::function<void()> callback);

signals:
    void rootChanged();

private:
    void fitRoot();

    QQmlEngine *m_qml = nullptr;
    BinaryMessenger *m_messenger = nullptr;
    PluginRegistry *m_registry = nullptr;
    QPointer<QQuickWindow> m_window;
    QPointer<QQuickItem> m_root;
    QList<QQmlComponent *> m_preloaded;
};

} // namespace kp
