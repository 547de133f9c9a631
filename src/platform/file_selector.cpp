#include "platform/file_selector.h"

#include "embedder/engine.h"
#include "embedder/plugin_registry.h"

#include <QCoroSignal>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QUrl>

namespace kp {

namespace {
const char kDialogQml[] = R"(import QtQuick
import QtQuick.Dialogs
FileDialog {
    signal done(string url)
    fileMode: FileDialog.OpenFile
    onAccepted: done(selectedFile.toString())
    onRejected: done("")
}
)";
} // namespace

QuickFileSelector::QuickFileSelector(Engine *engine, QObject *parent) : FileSelector(parent), m_engine(engine)
{}

QCoro::Task<QString> QuickFileSelector::pickFile(QString title, QStringList nameFilters)
{
    if (!m_engine)
        co_return QString();
    QQmlComponent component(m_engine->qmlEngine());
    component.setData(kDialogQml, QUrl());
    QObject *dialog = component.create();
    if (!dialog) {
        qWarning().noquote() << "file dialog unavailable:" << component.errorString();
        co_return QString();
    }
    QPointer<QObject> guard = dialog;
    if (!title.isEmpty())
        dialog->setProperty("title", title);
    if (!nameFilters.isEmpty())
        dialog->setProperty("nameFilters", nameFilters);
    if (m_engine->window())
        dialog->setProperty("parentWindow", QVariant::fromValue(static_cast<QWindow *>(m_engine->window())));
    auto *waiter = new detail::FileDialogWaiter(dialog);
    QObject::connect(dialog, SIGNAL(done(QString)), waiter, SLOT(onDone(QString)));
    emit dialogCreated(dialog);
    if (!guard)
        co_return QString();
    QMetaObject::invokeMethod(dialog, "open");
    const QString url = co_await qCoro(waiter, &detail::FileDialogWaiter::finished);
    if (guard)
        guard->deleteLater();
    co_return url.isEmpty() ? QString() : QUrl(url).toLocalFile();
}

void platform::registerFileSelector(PluginRegistrar *registrar)
{
    registrar->setPlugin(new QuickFileSelector(registrar->engine()));
}

} // namespace kp
