#pragma once
// Lets the user choose a file (a receipt, an assignment, a thumbnail).
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>

namespace kp {
class Engine;
class PluginRegistrar;

class FileSelector : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The chosen local file's path; empty when the user cancelled.
    // nameFilters as in "Images (*.png *.jpg)".
    virtual QCoro::Task<QString> pickFile(QString title = {}, QStringList nameFilters = {}) = 0;
};

// The Qt Quick file dialog, over the engine's window.
class QuickFileSelector : public FileSelector {
    Q_OBJECT
public:
    explicit QuickFileSelector(Engine *engine, QObject *parent = nullptr);
    QCoro::Task<QString> pickFile(QString title = {}, QStringList nameFilters = {}) override;

signals:
    // The dialog object, just before it opens; it emits done(url) when closed.
    void dialogCreated(QObject *dialog);

private:
    QPointer<Engine> m_engine;
};

namespace platform {
void registerFileSelector(PluginRegistrar *registrar);
}

namespace detail {
// Turns the dialog's QML signal into one awaitable Qt signal.
class FileDialogWaiter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
public slots:
    void onDone(const QString &url) { emit finished(url); }
signals:
    void finished(const QString &url);
};
} // namespace detail
} // namespace kp
