// Scrolls the home (the demo academy's course rails among its other
// sections) down and up, then the catalogue grid (the real screen, 1,000
// courses with their thumbnails) from top to bottom, at a steady speed; then
// a bare ListView of plain rectangles in rows of the rails' cells over the
// home's height, and a bare GridView of plain rectangles in cells of the
// catalogue's size. Prints for each the frames' figures (count, median, 99th
// percentile, the share over 16.7 ms and the worst), where a frame's time
// goes between the GUI and the render thread, and the items a card holds.
//   bench_explore_scroll [speed px/s] [WxH] [lang]   defaults: 3000 1920x1080 ar
// Run it under a display (scripts/lib/in_session.sh gives one). It exits
// with 1 when Qt or QML warned during the run.
//
// A frame's time is the gap between its swap and the one before: what the
// eye sees. Under Xvfb there is no vsync to wait for, so a gap is the frame's
// whole cost (the render loop's own pacing shows as gaps near 16.7 ms).
// Where a frame goes: "gui", the GUI thread's processor time from one frame
// to the next (events, the view moved, delegates made and bound, polish,
// pictures arriving), which runs beside the render thread's work; and the
// render thread's parts, one after the other: "sync" (the GUI thread waits
// while the scene is copied), "render" (the renderer records the frame) and
// "swap" (submitted and shown: a software GL draws here). Each as its median
// and as a share of all the frames' time.
#include "demo_academy/demo_academy.h"
#include "embedder/engine.h"
#include "platform/secure_storage.h"
#include "runner/app_library.h"
#include "runner/device_channel.h"
#include "runner/pdf_channel.h"
#include "runner/plugin_registrant.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMutex>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include <time.h>

namespace {

using Json = nlohmann::ordered_json;
using OpenRoute = int (*)(const char *name, const QVariant *argument);
using kp::academy::AcademyServer;
using kp::academy::Reply;
using kp::academy::Request;

constexpr int kCourses = 1000;
constexpr double kBudgetMs = 1000.0 / 60.0;

// QML's warnings (and Qt's own, such as a component that cannot be made)
// fail the run: a screen that warns while it scrolls is not the one to
// measure. The application's own categories (kp.*) report as they like.
int g_qmlWarnings = 0;
QtMessageHandler g_previousHandler = nullptr;

void countWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QByteArray category(context.category ? context.category : "");
    if (type != QtDebugMsg && type != QtInfoMsg && !category.startsWith("kp."))
        ++g_qmlWarnings;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// The calling thread's processor time, in ns.
qint64 threadCpu()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitFor(const std::function<bool()> &done, int limitMs)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > limitMs)
            return false;
        pause(20);
    }
    return true;
}

// 1,000 course cards in one page, each with a thumbnail of its own, drawn by
// the demo academy's picture route.
Reply catalogue(const AcademyServer &server, const Request &r)
{
    const bool arabic = !r.header("Accept-Language").startsWith("en");
    const std::string images = (server.origin().toString() + QStringLiteral("/demo/images/")).toStdString();
    Json items = Json::array();
    for (int i = 1; i <= kCourses; ++i) {
        const std::string n = std::to_string(i);
        const double price = i % 5 == 0 ? 0 : 99 + (i * 37) % 450;
        const std::string amount = std::to_string(int(price));
        const Json money = {
            {"amount", price}, {"currency", "SAR"}, {"formatted", arabic ? amount + " ر.س" : "SAR " + amount}};
        items.push_back(
            {{"id", i},
             {"title", (arabic ? "المحاسبة المالية المتقدمة، الجزء " : "Advanced financial accounting, part ") + n},
             {"slug", "course-" + n},
             {"thumbnail", images + "course-" + n + ".png"},
             {"product_type", "course"},
             {"is_free", price == 0},
             {"price", money},
             {"current_price", money},
             {"average_rating", 3.0 + (i % 20) / 10.0},
             {"reviews_count", 10 + i % 300},
             {"total_enrollments", 100 + i * 7 % 5000},
             {"instructor",
              {{"id", 1 + i % 12},
               {"name", arabic ? "د. سارة الحربي" : "Dr Sara Alharbi"},
               {"avatar", images + "avatar-" + std::to_string(i % 12) + ".png"}}}});
    }
    return Reply::ok(
        {{"data", items},
         {"pagination", {{"current_page", 1}, {"last_page", 1}, {"per_page", kCourses}, {"total", kCourses}}}});
}

// The academy answers (and draws its pictures) on a thread of its own, so
// the frames measured carry only the client's work.
class AcademyThread {
public:
    bool start()
    {
        m_thread.start();
        bool ok = false;
        auto *context = new QObject;
        context->moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            context,
            [this, &ok, context] {
                m_server = std::make_unique<AcademyServer>();
                m_demo = std::make_unique<kp::academy::DemoAcademy>(*m_server);
                AcademyServer *server = m_server.get();
                m_server->on("GET", QStringLiteral("/api/v1/courses"),
                             [server](const Request &r) { return catalogue(*server, r); });
                ok = m_server->start();
                m_origin = m_server->origin().toString();
                delete context;
            },
            Qt::BlockingQueuedConnection);
        return ok;
    }
    ~AcademyThread()
    {
        auto *context = new QObject;
        context->moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            context,
            [this, context] {
                m_demo.reset();
                m_server.reset();
                delete context;
            },
            Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    QString origin() const { return m_origin; }

private:
    QThread m_thread;
    std::unique_ptr<AcademyServer> m_server;
    std::unique_ptr<kp::academy::DemoAcademy> m_demo;
    QString m_origin;
};

class MemorySecureStore final : public kp::SecureStore {
public:
    QCoro::Task<std::optional<QString>> read(QString) override { co_return std::nullopt; }
    QCoro::Task<> write(QString, QString) override { co_return; }
    QCoro::Task<> remove(QString) override { co_return; }
};

// One frame: the gap since the swap before and its parts, in ms.
struct Frame {
    double gap = 0;
    double gui = 0;
    double sync = 0;
    double render = 0;
    double swap = 0;
};
using Figures = std::vector<Frame>;

// Moves `view`'s contentY from its top to its end at `speed` pixels a second,
// one step a frame, `passes` times (down, up, down...), and records every
// frame. The GUI thread's figure is read by the render thread while the GUI
// thread waits in the sync, so the two never race for one frame.
Figures scroll(QQuickWindow &window, QQuickItem *view, double speed, int passes = 1)
{
    Figures out;
    QMutex lock;
    QElapsedTimer clock;
    std::atomic<qint64> guiSpent{-1};
    qint64 guiCpu = threadCpu();
    qint64 lastSwap = -1;
    Frame frame;
    qint64 syncStart = 0;
    qint64 renderStart = 0;
    qint64 renderEnd = 0;
    bool running = true;

    const double top = view->property("originY").toDouble() - view->property("topMargin").toDouble();
    const auto end = [view] {
        return view->property("originY").toDouble() + view->property("contentHeight").toDouble()
               + view->property("bottomMargin").toDouble() - view->height();
    };
    view->setProperty("contentY", top);
    pause(300);

    clock.start();
    const auto now = [&clock] { return clock.nsecsElapsed(); };
    const auto ms = [](qint64 from, qint64 to) { return double(to - from) / 1e6; };
    const qint64 t0 = now();
    QList<QMetaObject::Connection> links;
    links << QObject::connect(
        &window, &QQuickWindow::afterAnimating, view,
        [&] {
            const qint64 cpu = threadCpu();
            guiSpent = cpu - guiCpu;
            guiCpu = cpu;
        },
        Qt::DirectConnection);
    links << QObject::connect(
        &window, &QQuickWindow::afterAnimating, view,
        [&] {
            if (!running)
                return;
            const double span = std::max(1.0, end() - top);
            const double travelled = speed * double(now() - t0) / 1e9;
            const int pass = int(travelled / span);
            const double within = std::fmod(travelled, span);
            view->setProperty("contentY", pass % 2 ? end() - within : top + within);
            if (pass >= passes) {
                view->setProperty("contentY", passes % 2 ? end() : top);
                running = false;
            }
            window.update();
        },
        Qt::DirectConnection);
    links << QObject::connect(
        &window, &QQuickWindow::beforeSynchronizing, view,
        [&] {
            syncStart = now();
            const qint64 spent = guiSpent.exchange(-1);
            frame.gui = spent >= 0 ? double(spent) / 1e6 : 0;
        },
        Qt::DirectConnection);
    links << QObject::connect(
        &window, &QQuickWindow::afterSynchronizing, view, [&] { frame.sync = ms(syncStart, now()); },
        Qt::DirectConnection);
    links << QObject::connect(
        &window, &QQuickWindow::beforeRendering, view, [&] { renderStart = now(); }, Qt::DirectConnection);
    links << QObject::connect(
        &window, &QQuickWindow::afterRendering, view,
        [&] {
            renderEnd = now();
            frame.render = ms(renderStart, renderEnd);
        },
        Qt::DirectConnection);
    links << QObject::connect(
        &window, &QQuickWindow::frameSwapped, view,
        [&] {
            const qint64 swapped = now();
            frame.swap = ms(renderEnd, swapped);
            QMutexLocker l(&lock);
            if (lastSwap >= 0 && running) {
                frame.gap = ms(lastSwap, swapped);
                out.push_back(frame);
            }
            lastSwap = swapped;
            frame = Frame();
        },
        Qt::DirectConnection);
    window.update();
    const double seconds = passes * (end() - top) / speed;
    waitFor([&] { return !running; }, int(seconds * 1000 * 4 + 10000));
    pause(200);
    for (const auto &link : links)
        QObject::disconnect(link);
    QMutexLocker l(&lock);
    return out;
}

void print(const char *name, const Figures &frames)
{
    if (frames.empty()) {
        std::printf("%-8s no frames\n", name);
        return;
    }
    std::vector<double> v;
    for (const Frame &f : frames)
        v.push_back(f.gap);
    std::sort(v.begin(), v.end());
    const auto at = [&v](double q) { return v[std::min(v.size() - 1, size_t(q * double(v.size() - 1) + 0.5))]; };
    const auto over = std::count_if(v.begin(), v.end(), [](double ms) { return ms > kBudgetMs; });
    std::printf("%-8s frames %5zu  median %6.2f ms  p99 %6.2f ms  over 16.7 ms %5.1f%% (%lld)  worst %7.2f ms\n", name,
                v.size(), at(0.5), at(0.99), 100.0 * double(over) / double(v.size()), static_cast<long long>(over),
                v.back());
    // Each part's median and its share of all the frames' time.
    double total = 0;
    for (double gap : v)
        total += gap;
    const auto part = [&](const char *label, double Frame::*field) {
        std::vector<double> p;
        double sum = 0;
        for (const Frame &f : frames) {
            p.push_back(f.*field);
            sum += f.*field;
        }
        std::sort(p.begin(), p.end());
        std::printf("  %s %5.2f ms %4.1f%%", label, p[p.size() / 2], 100.0 * sum / total);
    };
    std::printf("        ");
    part("gui", &Frame::gui);
    part("sync", &Frame::sync);
    part("render", &Frame::render);
    part("swap", &Frame::swap);
    std::printf("\n");
}

// The items under `item`, itself included: all of them and those shown.
std::pair<int, int> countItems(QQuickItem *item)
{
    std::pair<int, int> n{1, item->isVisible() ? 1 : 0};
    for (QQuickItem *child : item->childItems()) {
        const auto c = countItems(child);
        n.first += c.first;
        n.second += c.second;
    }
    return n;
}

void printItems(const char *name, QQuickItem *card)
{
    if (!card) {
        std::printf("%s: no card found\n", name);
        return;
    }
    const auto n = countItems(card);
    std::printf("%s: %d items a card, %d of them shown\n", name, n.first, n.second);
}

// The visible item of that name in the window, the topmost when several are.
QQuickItem *visibleItem(QQuickWindow &window, const char *name)
{
    QQuickItem *found = nullptr;
    const auto shown = [](QQuickItem *item) {
        for (; item; item = item->parentItem())
            if (!item->isVisible() || item->opacity() <= 0)
                return false;
        return true;
    };
    // Items made by views and loaders hang off their visual parent only.
    const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (item->objectName() == QLatin1String(name) && shown(item))
            found = item;
        for (QQuickItem *child : item->childItems())
            walk(child);
    };
    walk(window.contentItem());
    return found;
}

const char *kBareGrid = R"(
import QtQuick
Item {
    id: root
    property real cellW: 0
    property real cellH: 0
    GridView {
        objectName: "bareGrid"
        x: 20
        width: root.width - 28
        height: root.height
        topMargin: 8
        bottomMargin: 32
        cellWidth: root.cellW
        cellHeight: root.cellH
        model: 1000
        delegate: Item {
            required property int index
            width: GridView.view.cellWidth
            height: GridView.view.cellHeight
            Rectangle {
                width: parent.width - 12
                height: parent.height - 12
                radius: 16
                color: index % 2 ? "#dfe6f3" : "#f1e4d8"
            }
        }
    }
}
)";

// Rows of plain rectangles in the cells of the home's course rails, as tall
// as the home.
const char *kBareList = R"(
import QtQuick
Item {
    id: root
    property real cellW: 0
    property real cellH: 0
    property real rowGap: 14
    property real gap: 12
    property real inset: 20
    property int columns: 1
    property int rows: 1
    ListView {
        objectName: "bareList"
        width: root.width
        height: root.height
        model: root.rows
        delegate: Item {
            id: band
            required property int index
            width: ListView.view.width
            height: root.cellH + root.rowGap
            Row {
                x: root.inset
                spacing: root.gap
                Repeater {
                    model: root.columns
                    Rectangle {
                        required property int index
                        width: root.cellW
                        height: root.cellH
                        radius: 16
                        color: (band.index + index) % 2 ? "#dfe6f3" : "#f1e4d8"
                    }
                }
            }
        }
    }
}
)";

// Scrolls the bare scene of `qml` in a window of `size`, its view named
// `viewName`, after `setUp` has given the root its properties.
Figures scrollBare(const char *qml, const char *viewName, const QSize &size, double speed, int passes,
                   const std::function<void(QQuickItem *)> &setUp)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(qml, QUrl());
    std::unique_ptr<QObject> root(component.create());
    auto *item = qobject_cast<QQuickItem *>(root.get());
    if (!item) {
        std::fprintf(stderr, "bench_explore_scroll: %s\n", qPrintable(component.errorString()));
        return {};
    }
    QQuickWindow window;
    window.resize(size);
    item->setParentItem(window.contentItem());
    item->setSize(size);
    setUp(item);
    window.show();
    pause(500);
    return scroll(window, item->findChild<QQuickItem *>(QLatin1String(viewName)), speed, passes);
}

} // namespace

int main(int argc, char **argv)
{
    const double speed = argc > 1 ? std::max(100.0, QString::fromLocal8Bit(argv[1]).toDouble()) : 3000.0;
    QSize size(1920, 1080);
    if (argc > 2) {
        const QString s = QString::fromLocal8Bit(argv[2]);
        size = QSize(s.section(QLatin1Char('x'), 0, 0).toInt(), s.section(QLatin1Char('x'), 1, 1).toInt());
        if (size.width() < 400 || size.height() < 400) {
            std::fprintf(stderr, "bench_explore_scroll: bad size %s\n", argv[2]);
            return 2;
        }
    }
    const std::string lang = argc > 3 ? argv[3] : "ar";

    QTemporaryDir data;
    if (!data.isValid())
        return 1;
    qputenv("KAVIMPLUS_DATA_DIR", QFile::encodeName(data.path()));
    {
        QFile box(QDir(data.path()).filePath(QStringLiteral("brevant.gs")));
        const std::string text = Json{{"locale", lang}, {"theme", "light"}, {"onboarding_done", true}}.dump();
        if (!box.open(QIODevice::WriteOnly) || box.write(text.data(), qint64(text.size())) != qint64(text.size()))
            return 1;
    }

    g_previousHandler = qInstallMessageHandler(countWarnings);
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("KavimPlus"));
    QGuiApplication::setOrganizationDomain(QStringLiteral("com.kavimplus"));

    AcademyThread academy;
    if (!academy.start()) {
        std::fprintf(stderr, "bench_explore_scroll: cannot start the demo academy\n");
        return 1;
    }

    QLibrary library;
    const kp::runner::LoadedApp app =
        kp::runner::LoadAppLibrary(library, kp::runner::AppLibraryPath(kp::runner::DataFolder()));
    const auto openRoute = reinterpret_cast<OpenRoute>(library.resolve("kavimplus_app_open_route_with"));
    if (!app.entry || !openRoute) {
        std::fprintf(stderr, "bench_explore_scroll: cannot load the application library: %s\n", qPrintable(app.error));
        return 1;
    }

    MemorySecureStore secure;
    Figures home;
    Figures explore;
    qreal cellW = 0;
    qreal cellH = 0;
    qreal homeHeight = 0;
    int homePasses = 1;
    QVariantMap rail;
    {
        QQuickWindow window;
        window.resize(size);
        kp::Engine engine;
        engine.setWindow(&window);
        kp::runner::RegisterPlatformPlugins(&engine);
        kp::runner::RegisterDesktopChannels(&engine);
        kp::SecureStore::setDefault(&secure);
        const QStringList arguments{QStringLiteral("--academy=") + academy.origin()};
        if (app.entry(&engine, &arguments) != 0) {
            std::fprintf(stderr, "bench_explore_scroll: the application did not start\n");
            return 1;
        }
        window.show();

        // The first screen (a guest's home): its sections and course rails.
        QQuickItem *list = nullptr;
        QQuickItem *homeRail = nullptr;
        if (!waitFor(
                [&] {
                    list = visibleItem(window, "homeList");
                    homeRail = visibleItem(window, "homeRail");
                    return list && homeRail && visibleItem(window, "homeCourse0")
                           && list->property("contentHeight").toReal() > 2 * list->height();
                },
                30000)) {
            std::fprintf(stderr, "bench_explore_scroll: the home did not show its course rails\n");
            return 1;
        }
        pause(1000);
        printItems("home course card", visibleItem(window, "homeCourse0"));
        homeHeight = list->property("contentHeight").toReal();
        for (const char *key : {"cellWidth", "rowPitch", "runSpacing", "spacing", "sideInset", "columns"})
            rail.insert(QLatin1String(key), homeRail->property(key));
        const double span = std::max(1.0, homeHeight - list->height());
        homePasses = std::clamp(int(std::ceil(10.0 * speed / span)), 2, 40);
        home = scroll(window, list, speed, homePasses);

        const QVariant argument = QVariantMap{{QStringLiteral("title"), QStringLiteral("1,000")}};
        QQuickItem *grid = nullptr;
        // The route has a catalogue controller of its own.
        const bool opened = openRoute("/explore", &argument) != 0;
        const bool ready = opened
                           && waitFor(
                               [&] {
                                   grid = visibleItem(window, "exploreGrid");
                                   return grid && grid->property("count").toInt() == kCourses;
                               },
                               30000);
        if (!ready) {
            std::fprintf(stderr, "bench_explore_scroll: the catalogue did not show %d courses (%s, %d shown%s%s)\n",
                         kCourses, opened ? "opened" : "not opened", grid ? grid->property("count").toInt() : -1,
                         visibleItem(window, "exploreError") ? ", an error" : "",
                         visibleItem(window, "exploreEmpty") ? ", none found" : "");
            return 1;
        }
        cellW = grid->property("cellWidth").toReal();
        cellH = grid->property("cellHeight").toReal();
        pause(1000);
        printItems("catalogue card", visibleItem(window, "exploreCard0"));
        explore = scroll(window, grid, speed);
        kp::runner::StopPdfRendering();
    }
    kp::SecureStore::setDefault(nullptr);

    const Figures bareList = scrollBare(kBareList, "bareList", size, speed, homePasses, [&](QQuickItem *root) {
        const qreal pitch = rail.value(QStringLiteral("rowPitch")).toReal();
        const qreal rowGap = rail.value(QStringLiteral("runSpacing")).toReal();
        root->setProperty("cellW", rail.value(QStringLiteral("cellWidth")));
        root->setProperty("cellH", pitch);
        root->setProperty("rowGap", rowGap);
        root->setProperty("gap", rail.value(QStringLiteral("spacing")));
        root->setProperty("inset", rail.value(QStringLiteral("sideInset")));
        root->setProperty("columns", rail.value(QStringLiteral("columns")));
        root->setProperty("rows", int(std::ceil(homeHeight / std::max(1.0, pitch + rowGap))));
    });
    const Figures bare = scrollBare(kBareGrid, "bareGrid", size, speed, 1, [&](QQuickItem *root) {
        root->setProperty("cellW", cellW);
        root->setProperty("cellH", cellH);
    });

    std::printf("home %.0f px high, scrolled %d times at %.0f px/s in %dx%d (%s), rail cells %.1f x %.1f\n", homeHeight,
                homePasses, speed, size.width(), size.height(), lang.c_str(),
                rail.value(QStringLiteral("cellWidth")).toReal(), rail.value(QStringLiteral("rowPitch")).toReal());
    print("home", home);
    print("bare", bareList);
    std::printf("scrolling %d courses at %.0f px/s in %dx%d (%s), cells %.1f x %.1f\n", kCourses, speed, size.width(),
                size.height(), lang.c_str(), cellW, cellH);
    print("explore", explore);
    print("bare", bare);
    if (g_qmlWarnings > 0) {
        std::fprintf(stderr, "bench_explore_scroll: %d warnings during the run\n", g_qmlWarnings);
        return 1;
    }
    return 0;
}
