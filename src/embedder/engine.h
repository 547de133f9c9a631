#pragma once
// The engine: owns the QML engine and the content of the main window.
#include <QObject>
#include <QPointer>
#include <QUrl>

class QQmlEngine;
#include <QQuickItem>
#include <QQuickWindow>

namespace kp {

class Engine : public QObject {
    Q_OBJECT
public:
    explicit Engine(QObject *parent = nullptr);
    ~Engine() override;

    QQmlEngine *qmlEngine() const { return m_qml; }

    // Attaches the window whose content this engine draws.
    void setWindow(QQuickWindow *window);
    QQuickWindow *window() const { return m_window; }

    // Loads the root component (a QML Item) into the window's content.
    bool setRootUrl(const QUrl &url);
    QQuickItem *rootItem() const { return m_root; }

signals:
    void rootChanged();

private:
    void fitRoot();

    QQmlEngine *m_qml = nullptr;
    QPointer<QQuickWindow> m_window;
    QPointer<QQuickItem> m_root;
};

} // namespace kp
