#include "embedder/engine.h"

#include "embedder/binary_messenger.h"
#include "embedder/plugin_registry.h"
#include "embedder/startup_trace.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <memory>

namespace kp {

namespace {
QPointer<Engine> g_current;
} // namespace

Engine *Engine::current()
{
    return g_current;
}

Engine::Engine(QObject *parent)
    : QObject(parent),
      m_qml(new QQmlEngine(this)),
      m_messenger(new BinaryMessenger(this)),
      m_registry(new PluginRegistry(this, this))
{
    g_current = this;
}

Engine::~Engine()
{
    // The root view goes before the QML engine that created it, and before the
    // plug-ins it may still call.
    delete m_root.data();
}

void Engine::setWindow(QQuickWindow *window)
{
    if (m_window) {
        disconnect(m_window, nullptr, this, nullptr);
        if (m_qml->incubationController() == m_window->incubationController())
            m_qml->setIncubationController(nullptr);
    }
    m_window = window;
    if (!window)
        return;
    // Asynchronous parts of the scene are made between this window's frames.
    if (!m_qml->incubationController())
        m_qml->setIncubationController(window->incubationController());
    connect(window, &QQuickWindow::widthChanged, this, &Engine::fitRoot);
    connect(window, &QQuickWindow::heightChanged, this, &Engine::fitRoot);
    if (m_root)
        m_root->setParentItem(window->contentItem());
    fitRoot();
}

void Engine::preload(const QUrl &url)
{
    m_preloaded.append(new QQmlComponent(m_qml, url, QQmlComponent::Asynchronous, this));
}

bool Engine::setRootUrl(const QUrl &url)
{
    // A load of the same address still under way is joined, not repeated.
    QQmlComponent component(m_qml, url);
    tracePhase("compiled");
    QObject *object = component.create();
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item) {
        qWarning().noquote() << "root view failed:" << component.errorString();
        delete object;
        return false;
    }
    setRootItem(item);
    qDeleteAll(m_preloaded);
    m_preloaded.clear();
    return true;
}

void Engine::setRootItem(QQuickItem *item)
{
    if (m_root == item)
        return;
    delete m_root.data();
    m_root = item;
    if (item && m_window)
        item->setParentItem(m_window->contentItem());
    fitRoot();
    emit rootChanged();
}

void Engine::onNextFrame(std::function<void()> callback)
{
    if (!m_window || !callback)
        return;
    // frameSwapped may come from the render thread: hop back here, once.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(
        m_window, &QQuickWindow::frameSwapped, this,
        [connection, callback = std::move(callback)]() {
            if (!*connection)
                return;
            QObject::disconnect(*connection);
            *connection = QMetaObject::Connection();
            callback();
        },
        Qt::QueuedConnection);
}

void Engine::fitRoot()
{
    if (m_root && m_window) {
        // A root that cannot be laid out below some size says so; the window
        // keeps to it instead of squeezing the content away.
        const QSize minimum(m_root->property("minimumWidth").toInt(), m_root->property("minimumHeight").toInt());
        if (minimum.isValid() && !minimum.isEmpty() && m_window->minimumSize() != minimum)
            m_window->setMinimumSize(minimum);
        m_root->setWidth(std::max(m_window->width(), minimum.width()));
        m_root->setHeight(std::max(m_window->height(), minimum.height()));
    }
}

} // namespace kp
