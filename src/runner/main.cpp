#include "embedder/app_entry.h"
#include "embedder/engine.h"

#include <QDir>
#include <QGuiApplication>
#include <QLibrary>
#include <QQuickWindow>

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    const QString dataDir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));
    QLibrary library(QDir(dataDir).filePath(QStringLiteral("app")));
    auto entry = reinterpret_cast<KpAppEntry>(library.resolve(kKpAppEntrySymbol));
    if (!entry) {
        qCritical().noquote() << "cannot load the app:" << library.errorString();
        return 1;
    }
    QQuickWindow window;
    window.setTitle(QStringLiteral("KavimPlus"));
    window.resize(1280, 720);
    kp::Engine engine;
    engine.setWindow(&window);
    const QStringList arguments = application.arguments();
    if (entry(&engine, &arguments) != 0)
        return 1;
    window.show();
    return application.exec();
}
