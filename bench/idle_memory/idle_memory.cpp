// Resident memory of KavimPlus idling on its shell against a bare QQuickView
// showing one Material page (b), run after run interleaved, and the ratios.
// A run is read once its program has shown what it shows (the bare page's
// first frame; the shell's screen, from the router's "shown /shell" debug
// line) and then used no CPU for a while: the event loop sits idle.
//   bench_idle_memory [runs] [platform]   defaults: 5 offscreen
// Under Xvfb: scripts/lib/in_session.sh bench_idle_memory 5 xcb
#include "../common/demo_academy_process.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include <unistd.h>

namespace {
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : (v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2);
}

// A field of /proc/<pid>/status in bytes ("VmRSS", "RssAnon"); -1 when absent.
qint64 statusBytes(qint64 pid, const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = field + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLongLong() * 1024;
    return -1;
}

// Resident bytes of a process by what its mappings hold, from
// /proc/<pid>/smaps: exact per mapping, grouped by name.
struct Mappings {
    double appLibrary = 0; // libapp.so: its code, compiled QML and resources
    double qt = 0;         // the Qt libraries and plug-ins
    double otherLibraries = 0;
    double fonts = 0;  // font files mapped by FreeType
    double jsHeap = 0; // the QML engine's JavaScript heap, stack and JIT code
    double cHeap = 0;  // [heap]: malloc's main arena
    double anon = 0;   // other anonymous maps: large blocks, thread arenas and stacks
    double other = 0;
};

Mappings mappings(qint64 pid)
{
    Mappings m;
    QFile smaps(QStringLiteral("/proc/%1/smaps").arg(pid));
    if (!smaps.open(QIODevice::ReadOnly))
        return m;
    double *group = &m.other;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        if (line.startsWith("Rss:")) {
            *group += line.mid(4).trimmed().split(' ').first().toDouble() * 1024 / 1e6;
            continue;
        }
        // A mapping's header: "start-end perms offset dev inode [name]".
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() < 5 || !f.first().contains('-') || f.at(0).endsWith(':'))
            continue;
        const QByteArray name = f.size() > 5 ? f.mid(5).join(' ') : QByteArray();
        const QByteArray base = name.mid(name.lastIndexOf('/') + 1);
        if (name.isEmpty())
            group = &m.anon;
        else if (name == "[heap]")
            group = &m.cHeap;
        else if (name.contains(":QtQml"))
            group = &m.jsHeap;
        else if (base.startsWith("libapp"))
            group = &m.appLibrary;
        else if (base.startsWith("libQt6") || name.contains("/qt6/plugins/") || name.contains("/qt6/qml/"))
            group = &m.qt;
        else if (base.endsWith(".ttf") || base.endsWith(".otf") || base.endsWith(".ttc") || base.endsWith(".woff2"))
            group = &m.fonts;
        else if (base.contains(".so"))
            group = &m.otherLibraries;
        else
            group = &m.other;
    }
    return m;
}

// User and system CPU time of the process so far, in clock ticks.
qint64 cpuTicks(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // Fields after the command name, which may hold spaces: state is field 3,
    // utime 14, stime 15.
    const QList<QByteArray> f = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return f.size() > 12 ? f.at(11).toLongLong() + f.at(12).toLongLong() : -1;
}

struct Sample {
    double rss = 0;     // MB
    double anon = 0;    // MB of it not backed by a file: heaps, GPU buffers
    double idleAt = 0;  // ms from start until the idle read
    double peak = 0;    // MB, VmHWM: the most it was resident at any time
    double idleCpu = 0; // % of one core used over the idle window
    bool settled = true;
    Mappings maps;     // at the idle read
    QByteArray report; // the client's own account, when asked for
};

struct Case {
    const char *name;
    QString program;
    QStringList arguments;
    QProcessEnvironment env;
    QByteArray shownLine; // the output that says the screen is there
    std::vector<Sample> samples;
};

constexpr int kPollMs = 100;
constexpr int kQuietPolls = 5;       // no CPU tick over this many polls in a row
constexpr int kLimitMs = 30000;      // a run that never shows its screen fails
constexpr int kIdleLimitMs = 15000;  // one that never settles is read anyway, marked
constexpr int kIdleWindowMs = 10000; // the CPU an idle program uses is read over this
constexpr int kReportAtMs = 6000;    // when the client accounts for its memory

std::optional<Sample> once(const Case &c)
{
    QProcess p;
    p.setProcessEnvironment(c.env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    p.start(c.program, c.arguments);
    if (!p.waitForStarted(10000))
        return std::nullopt;
    const auto stop = [&p] {
        p.terminate();
        if (!p.waitForFinished(10000)) {
            p.kill();
            p.waitForFinished();
        }
    };
    QByteArray out;
    while (!out.contains(c.shownLine)) {
        if (clock.elapsed() > kLimitMs || p.state() == QProcess::NotRunning) {
            std::fprintf(stderr, "%s did not show its screen: %s\n", c.name, out.right(800).constData());
            stop();
            return std::nullopt;
        }
        p.waitForReadyRead(kPollMs);
        out += p.readAll();
    }
    Sample s;
    const qint64 pid = p.processId();
    qint64 ticks = cpuTicks(pid);
    int quiet = 0;
    const qint64 shownAt = clock.elapsed();
    while (quiet < kQuietPolls) {
        if (clock.elapsed() - shownAt > kIdleLimitMs) {
            s.settled = false;
            break;
        }
        QThread::msleep(kPollMs);
        p.waitForReadyRead(0); // keep its pipe drained
        out += p.readAll();
        const qint64 now = cpuTicks(pid);
        quiet = now == ticks ? quiet + 1 : 0;
        ticks = now;
    }
    s.idleAt = double(clock.elapsed());
    s.rss = double(statusBytes(pid, "VmRSS")) / 1e6;
    s.anon = double(statusBytes(pid, "RssAnon")) / 1e6;
    s.maps = mappings(pid);
    // Then the window of doing nothing: a timer, an animation or a poll left
    // running shows here.
    const qint64 before = cpuTicks(pid);
    QElapsedTimer window;
    window.start();
    while (window.elapsed() < kIdleWindowMs) {
        QThread::msleep(kPollMs);
        p.waitForReadyRead(0);
        out += p.readAll();
    }
    const double seconds = double(window.elapsed()) / 1000;
    s.idleCpu = 100.0 * double(cpuTicks(pid) - before) / double(sysconf(_SC_CLK_TCK)) / seconds;
    s.peak = double(statusBytes(pid, "VmHWM")) / 1e6;
    stop();
    for (const QByteArray &line : out.split('\n'))
        if (line.contains("kp.memory: ") && !line.endsWith("begin") && !line.endsWith("end"))
            s.report += "  " + line.mid(line.indexOf("kp.memory: ") + 11) + '\n';
    if (s.rss <= 0)
        return std::nullopt;
    return s;
}

// The data folder of a returning guest: onboarding done, Arabic, a cached
// configuration; so the splash leads to the shell.
bool writeStore(const QString &dir)
{
    QFile store(QDir(dir).filePath(QStringLiteral("brevant.gs")));
    return store.open(QIODevice::WriteOnly)
           && store.write(R"({"locale":"ar","onboarding_done":true,)"
                          R"("config":{"mobile":{"app_name":"Bench Academy"}}})")
                  > 0;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int runs = args.size() > 1 ? std::max(1, args.at(1).toInt()) : 5;
    const QString platform = args.size() > 2 ? args.at(2) : QStringLiteral("offscreen");

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", platform);
    env.remove("KP_TEST_CLOSE_AFTER_FIRST_FRAME");
    env.insert("LD_LIBRARY_PATH", KP_BIN_DIR);

    // The demo academy, so the shell's home shows what a learner sees.
    QProcess academy;
    const QString origin = bench::startDemoAcademy(academy, QStringLiteral(KP_DEMO_ACADEMY));
    if (origin.isEmpty())
        return 1;

    QTemporaryDir withAcademyDir, offlineDir;
    if (!writeStore(withAcademyDir.path()) || !writeStore(offlineDir.path())) {
        std::fprintf(stderr, "cannot write the stores\n");
        return 1;
    }
    const auto shell = [&env](const QString &dir) {
        QProcessEnvironment e = env;
        e.insert("KAVIMPLUS_DATA_DIR", dir);
        e.insert("QT_LOGGING_RULES", "kp.router.debug=true");
        e.insert("QT_MESSAGE_PATTERN", "%{category}: %{message}");
        return e;
    };
    const QString runner = QStringLiteral(KP_BIN_DIR "/KavimPlus");
    std::vector<Case> cases;
    cases.push_back({"Material page (b)", QStringLiteral(KP_BARE_QUICK), {"material", "stay"}, env, "first-frame", {}});
    cases.push_back({"shell, demo academy",
                     runner,
                     {"--academy=" + origin},
                     shell(withAcademyDir.path()),
                     "kp.router: shown /shell",
                     {}});
    // Nothing answers on the discard port: the home shows its error state.
    cases.push_back({"shell, no academy",
                     runner,
                     {"--academy=http://127.0.0.1:9"},
                     shell(offlineDir.path()),
                     "kp.router: shown /shell",
                     {}});

    for (Case &c : cases) // warm the file cache
        if (!once(c))
            return 1;
    for (int i = 0; i < runs; ++i)
        for (Case &c : cases) {
            const auto s = once(c);
            if (!s)
                return 1;
            c.samples.push_back(*s);
        }
    // One more run of the shell on the demo academy, with the client's own
    // account of its memory printed 6 s after start.
    Case withReport = cases[1];
    withReport.env.insert("KAVIMPLUS_MEMORY_REPORT", QString::number(kReportAtMs));
    const std::optional<Sample> breakdown = once(withReport);
    academy.terminate();
    academy.waitForFinished();

    std::printf("idle resident memory, %d runs each interleaved, platform %s (median)\n", runs, qPrintable(platform));
    std::printf("%-22s %8s %7s %8s %7s %9s %7s %10s %8s %9s\n", "program", "RSS MB", "/ (b)", "anon MB", "/ (b)",
                "peak MB", "/ (b)", "idle at ms", "idle CPU", "unsettled");
    std::vector<double> bRss, bAnon, bPeak;
    for (const Sample &s : cases[0].samples) {
        bRss.push_back(s.rss);
        bAnon.push_back(s.anon);
        bPeak.push_back(s.peak);
    }
    const double b = median(bRss), bA = median(bAnon), bP = median(bPeak);
    for (const Case &c : cases) {
        std::vector<double> rss, anon, peak, idle, cpu;
        int unsettled = 0;
        for (const Sample &s : c.samples) {
            rss.push_back(s.rss);
            anon.push_back(s.anon);
            peak.push_back(s.peak);
            idle.push_back(s.idleAt);
            cpu.push_back(s.idleCpu);
            unsettled += s.settled ? 0 : 1;
        }
        std::printf("%-22s %8.1f %7.2f %8.1f %7.2f %9.1f %7.2f %10.0f %7.2f%% %9d\n", c.name, median(rss),
                    median(rss) / b, median(anon), median(anon) / bA, median(peak), median(peak) / bP, median(idle),
                    median(cpu), unsettled);
    }
    std::printf("\nresident MB by mapping at the idle read (median; /proc/<pid>/smaps, exact)\n");
    std::printf("%-22s %8s %8s %8s %8s %8s %8s %8s %8s\n", "program", "app lib", "Qt libs", "other so", "fonts",
                "JS heap", "C heap", "anon", "other");
    for (const Case &c : cases) {
        std::vector<double> g[8];
        for (const Sample &s : c.samples) {
            const double v[] = {s.maps.appLibrary, s.maps.qt,    s.maps.otherLibraries, s.maps.fonts,
                                s.maps.jsHeap,     s.maps.cHeap, s.maps.anon,           s.maps.other};
            for (int i = 0; i < 8; ++i)
                g[i].push_back(v[i]);
        }
        std::printf("%-22s", c.name);
        for (const auto &values : g)
            std::printf(" %8.1f", median(values));
        std::printf("\n");
    }
    std::printf("app lib: libapp.so's pages (code, compiled QML, translation tables, fonts and images compiled in).\n"
                "JS heap: the QML engine's memfd maps (garbage-collected heap, stack, JIT code). C heap: malloc's\n"
                "main arena; anon: the rest not backed by a file (malloc's large blocks and thread arenas, stacks).\n");
    if (breakdown && !breakdown->report.isEmpty())
        std::printf("\nthe shell on the demo academy, its own account %d ms after start (KAVIMPLUS_MEMORY_REPORT;\n"
                    "RSS %.1f MB, peak %.1f MB; C heap %.1f MB):\n%s"
                    "malloc: mallinfo2, exact. pictures: what NetPicture keeps decoded, exact. Painted items'\n"
                    "canvases, Image items and the window: their shown pixels at 4 bytes, an estimate of one\n"
                    "copy each (the texture, and the software renderer's second canvas, come on top).\n",
                    kReportAtMs, breakdown->rss, breakdown->peak, breakdown->maps.cHeap, breakdown->report.constData());
    else
        std::printf("\nthe client printed no account of its memory (KAVIMPLUS_MEMORY_REPORT)\n");
    std::printf("\nread after the screen showed and %d polls of %d ms used no CPU; \"unsettled\" runs were still\n"
                "busy %d ms after showing and were read then. anon: RssAnon, the part not mapped from files.\n"
                "peak: VmHWM at the end. idle CPU: the share of one core used over the %d s after the read.\n",
                kQuietPolls, kPollMs, kIdleLimitMs, kIdleWindowMs / 1000);
    return 0;
}
