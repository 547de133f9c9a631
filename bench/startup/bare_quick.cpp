// The baseline: the least a Qt Quick program does to put a frame on screen.
#include <QDateTime>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nRectangle { color: \"white\" }", QUrl());
    QQuickWindow window;
    auto *root = qobject_cast<QQuickItem *>(component.create());
    if (!root)
        return 1;
    root->setParentItem(window.contentItem());
    window.resize(1280, 720);
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&window] {
        static bool done = false;
        if (done)
            return;
        done = true;
        std::printf("first-frame %lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
        std::fflush(stdout);
        QTimer::singleShot(0, &window, &QWindow::close);
    }, Qt::QueuedConnection);
    window.showMaximized();
    return app.exec();
}
