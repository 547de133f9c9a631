// Measures process start to first frame of KavimPlus (a returning learner's
// store on the demo academy, the case users start; an empty store; a store
// of many saved lessons; no session bus so the keychain is out of reach) and
// of two bare Qt Quick programs (a plain scene; one Material
// page), interleaved run by run, and prints each with its ratios.
//   bench_startup [runs] [platform] [lessons] [app library]
//   defaults: 7 offscreen 10000, the build's bin/data/libapp.so
// Another app library (one linked otherwise, libapp_internals.so with every
// symbol visible) runs under a copy of the runner, to compare link choices.
// Run it in a session with a keyring (scripts/lib/in_session.sh) so that
// only the "no bus" case goes without.
#include "../common/demo_academy_process.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <numeric>
#include <vector>

namespace {
struct Stats {
    std::vector<double> ms;
    double median() const
    {
        std::vector<double> v = ms;
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : (v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2);
    }
    double mean() const { return ms.empty() ? 0 : std::accumulate(ms.begin(), ms.end(), 0.0) / double(ms.size()); }
    double min() const { return ms.empty() ? 0 : *std::min_element(ms.begin(), ms.end()); }
};

struct Run {
    double ms = -1; // to the first frame
    // The phases KavimPlus traces (KP_STARTUP_TRACE=1), in the order reached,
    // in milliseconds from the same start.
    std::vector<std::pair<QString, double>> phases;
};

double epochMs()
{
    using namespace std::chrono;
    return double(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count()) / 1000.0;
}

// From just before start() to the first frame the program reports.
Run once(const QString &program, const QStringList &arguments, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    const double started = epochMs();
    p.start(program, arguments);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const auto m = QRegularExpression("first-frame (\\d+)").match(out);
    if (p.exitCode() != 0 || !m.hasMatch()) {
        std::fprintf(stderr, "%s failed (exit %d): %s\n", qPrintable(program), p.exitCode(),
                     qPrintable(QString::fromUtf8(p.readAllStandardError()).right(500)));
        return {};
    }
    Run run;
    run.ms = double(m.captured(1).toLongLong()) - started;
    static const QRegularExpression phase("^phase (\\S+) ([0-9.]+)$", QRegularExpression::MultilineOption);
    for (auto it = phase.globalMatch(out); it.hasNext();) {
        const auto p = it.next();
        run.phases.emplace_back(p.captured(1), p.captured(2).toDouble() - started);
    }
    return run;
}

// A data folder whose store holds `lessons` saved lessons (a tenth of their
// files on disk), a configuration and the onboarding done.
bool fillStore(const QString &dir, int lessons)
{
    QDir(dir).mkpath(QStringLiteral("media"));
    QByteArray list = "[";
    for (int i = 0; i < lessons; ++i) {
        const QString path = QDir(dir).filePath(QStringLiteral("media/lesson-%1.mp4").arg(i));
        if (i % 10 == 0) {
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly))
                return false;
            f.write("media");
        }
        if (i)
            list += ',';
        list +=
            QStringLiteral(R"({"lesson_id":%1,"course_id":%2,"title":"Lesson %1","course_title":"Course %2",)"
                           R"("path":"%3","bytes":1048576,"kind":"video","downloaded_at":"2026-01-01T09:00:00.000"})")
                .arg(i + 1)
                .arg(i / 20 + 1)
                .arg(path)
                .toUtf8();
    }
    list += ']';
    QFile store(QDir(dir).filePath(QStringLiteral("brevant.gs")));
    if (!store.open(QIODevice::WriteOnly))
        return false;
    store.write(
        R"({"locale":"ar","onboarding_done":true,"config":{"mobile":{"app_name":"Bench Academy"}},"downloads":)");
    store.write(list);
    store.write("}");
    return true;
}

// The store of a returning learner: onboarding done, Arabic, the academy's
// configuration cached from the last run.
bool returningStore(const QString &dir)
{
    QFile store(QDir(dir).filePath(QStringLiteral("brevant.gs")));
    return store.open(QIODevice::WriteOnly)
           && store.write(R"({"locale":"ar","onboarding_done":true,)"
                          R"("config":{"mobile":{"app_name":"Bench Academy"}}})")
                  > 0;
}

struct Case {
    const char *name;
    QString program;
    QStringList arguments;
    QProcessEnvironment env;
    Stats stats;
    std::vector<QString> phaseOrder;
    std::map<QString, Stats> phases; // from the start
    std::map<QString, Stats> steps;  // from the phase before
};
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int runs = args.size() > 1 ? std::max(1, args.at(1).toInt()) : 7;
    const QString platform = args.size() > 2 ? args.at(2) : QStringLiteral("offscreen");
    const int lessons = args.size() > 3 ? std::max(1, args.at(3).toInt()) : 10000;

    QString runner = QStringLiteral(KP_BIN_DIR "/KavimPlus");
    QTemporaryDir tree;
    QString which = QStringLiteral("app library of the build");
    // The runner loads data/libapp.so next to itself: a copy of it in a
    // tree of its own runs another library.
    const auto runWith = [&](const QString &library) {
        QDir(tree.path()).mkpath("data");
        QFile::copy(runner, tree.filePath("KavimPlus"));
        QFile::setPermissions(tree.filePath("KavimPlus"), QFile::permissions(runner));
        QFile::copy(library, tree.filePath("data/libapp.so"));
        runner = tree.filePath("KavimPlus");
    };
    if (args.size() > 4) {
        if (!QFile::exists(args.at(4))) {
            std::fprintf(stderr, "no app library %s\n", qPrintable(args.at(4)));
            return 1;
        }
        runWith(args.at(4));
        which = QStringLiteral("app library %1").arg(args.at(4));
    } else if (!QFile::exists(KP_BIN_DIR "/data/libapp.so")) {
#ifdef KP_STUB_APP
        // No app built yet: measure the runner with the test stand-in app.
        runWith(QStringLiteral(KP_STUB_APP));
        which = QStringLiteral("stand-in app library (the real one is not built)");
#else
        std::fprintf(stderr, "no app library in %s/data\n", KP_BIN_DIR);
        return 1;
#endif
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", platform);
    env.insert("KP_TEST_CLOSE_AFTER_FIRST_FRAME", "1");
    env.insert("LD_LIBRARY_PATH", KP_BIN_DIR);
    // KavimPlus says when it reaches each phase; the bare programs ignore it.
    env.insert("KP_STARTUP_TRACE", "1");
    // Each KavimPlus case has its own data folder: a KavimPlus the user
    // already runs must not take these launches over.
    QTemporaryDir emptyDir, fullDir, noBusDir, returningDir;
    if (!fillStore(fullDir.path(), lessons) || !returningStore(returningDir.path())) {
        std::fprintf(stderr, "cannot write the store in %s\n", qPrintable(fullDir.path()));
        return 1;
    }
    const auto withData = [&env](const QString &dir) {
        QProcessEnvironment e = env;
        e.insert("KAVIMPLUS_DATA_DIR", dir);
        return e;
    };
    QProcessEnvironment noBus = withData(noBusDir.path());
    noBus.remove("DBUS_SESSION_BUS_ADDRESS");
    noBus.insert("XDG_RUNTIME_DIR", noBusDir.path()); // no bus socket there

    // The demo academy answers the returning learner's start.
    QProcess academy;
    const QString origin = bench::startDemoAcademy(academy, QStringLiteral(KP_DEMO_ACADEMY));
    if (origin.isEmpty())
        return 1;

    const QString bare = QStringLiteral(KP_BARE_QUICK);
    std::vector<Case> cases;
    cases.push_back({"bare QQuickView (a)", bare, {}, env, {}});
    cases.push_back({"Material page (b)", bare, {QStringLiteral("material")}, env, {}});
    cases.push_back({"KavimPlus returning", runner, {"--academy=" + origin}, withData(returningDir.path()), {}});
    cases.push_back({"KavimPlus empty", runner, {}, withData(emptyDir.path()), {}});
    const QByteArray fullName = QStringLiteral("KavimPlus %1 saved").arg(lessons).toUtf8();
    cases.push_back({fullName.constData(), runner, {}, withData(fullDir.path()), {}});
    cases.push_back({"KavimPlus no bus", runner, {}, noBus, {}});

    // One warm-up each so all start with a warm file cache, then interleaved.
    for (Case &c : cases)
        once(c.program, c.arguments, c.env);
    for (int i = 0; i < runs; ++i) {
        for (Case &c : cases) {
            const Run run = once(c.program, c.arguments, c.env);
            if (run.ms < 0)
                return 1;
            c.stats.ms.push_back(run.ms);
            double before = 0;
            for (const auto &[name, ms] : run.phases) {
                if (!c.phases.count(name))
                    c.phaseOrder.push_back(name);
                c.phases[name].ms.push_back(ms);
                c.steps[name].ms.push_back(ms - before);
                before = ms;
            }
        }
    }
    std::printf("startup to first frame, %d runs each, platform %s, KavimPlus with the %s\n", runs,
                qPrintable(platform), qPrintable(which));
    std::printf("%-24s %10s %10s %10s %8s %8s\n", "program", "median ms", "mean ms", "min ms", "/ (a)", "/ (b)");
    const double a = cases[0].stats.median();
    const double b = cases[1].stats.median();
    for (const Case &c : cases)
        std::printf("%-24s %10.1f %10.1f %10.1f %8.2f %8.2f\n", c.name, c.stats.median(), c.stats.mean(), c.stats.min(),
                    a > 0 ? c.stats.median() / a : 0.0, b > 0 ? c.stats.median() / b : 0.0);
    academy.terminate();
    academy.waitForFinished();
    // What runs before the first frame, in the case users start.
    const Case &returning = cases[2];
    std::printf("\n%s, phases (medians: ms from the start, ms from the phase before)\n", returning.name);
    std::printf("%-24s %10s %10s\n", "phase", "at ms", "step ms");
    for (const QString &name : returning.phaseOrder)
        std::printf("%-24s %10.1f %10.1f\n", qPrintable(name), returning.phases.at(name).median(),
                    returning.steps.at(name).median());
    std::printf("\n");
    const double empty = cases[3].stats.median();
    std::printf("%d saved lessons / empty store (median): %.2f\n", lessons,
                empty > 0 ? cases[4].stats.median() / empty : 0.0);
    return 0;
}
