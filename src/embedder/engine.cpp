#include "embedder/engine.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace kp {

Engine::Engine(QObject *parent) : QObject(parent), m_qml(new QQmlEngine(this)) {}

Engine::~Engine()
{
    delete m_root;
}

void Engine::setWindow(QQuickWindow *window)
{
    m_window = window;
    if (!window)
        return;
    connect(window, &QQuickWindow::widthChanged, this, &Engine::fitRoot);
    connect(window, &QQuickWindow::heightChanged, this, &Engine::fitRoot);
    if (m_root)
        m_root->setParentItem(window->contentItem());
    fitRoot();
}

bool Engine::setRootUrl(const QUrl &url)
{
    QQmlComponent component(m_qml, url);
    QObject *object = component.create();
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item) {
        qWarning().noquote() << "root view failed:" << component.errorString();
        delete object;
        return false;
    }
    delete m_root;
    m_root = item;
    if (m_window)
        item->setParentItem(m_window->contentItem());
    fitRoot();
    emit rootChanged();
    return true;
}

void Engine::fitRoot()
{
    if (m_root && m_window) {
        m_root->setWidth(m_window->width());
        m_root->setHeight(m_window->height());
    }
}

} // namespace kp
