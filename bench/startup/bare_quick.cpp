// The baselines: the least a Qt Quick program does to put a frame on screen.
//   bench_bare_quick            a QQuickView with a plain scene
//   bench_bare_quick material   a QQuickView showing one Qt Quick Controls
//                               Material page (a header, a label, a button)
//   ... stay                    keeps running after its first frame (for
//                               bench_idle_memory, which ends it)
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQuickStyle>
#include <QQuickView>
#include <QTimer>

#include <cstdio>

namespace {
const char *const kPlain = "import QtQuick\nRectangle { color: \"white\" }\n";
const char *const kMaterial = R"(import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
Page {
    Material.theme: Material.Light
    header: ToolBar { Label { anchors.centerIn: parent; text: "Kavim Plus" } }
    Column {
        anchors.centerIn: parent
        spacing: 12
        Label { text: "Welcome" }
        Button { text: "Start" }
    }
}
)";
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const bool material = argc > 1 && qstrcmp(argv[1], "material") == 0;
    const bool stay = argc > 1 && qstrcmp(argv[argc - 1], "stay") == 0;
    if (material)
        QQuickStyle::setStyle(QStringLiteral("Material"));
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    // The scene from a file, as an application loads its own.
    const QString path = QDir::temp().filePath(material ? QStringLiteral("kp_bench_material.qml")
                                                        : QStringLiteral("kp_bench_plain.qml"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(material ? kMaterial : kPlain);
    }
    view.setSource(QUrl::fromLocalFile(path));
    if (view.status() != QQuickView::Ready)
        return 1;
    view.resize(1280, 720);
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&view, stay] {
        static bool done = false;
        if (done)
            return;
        done = true;
        std::printf("first-frame %lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
        std::fflush(stdout);
        if (!stay)
            QTimer::singleShot(0, &view, &QWindow::close);
    }, Qt::QueuedConnection);
    view.showMaximized();
    return app.exec();
}
