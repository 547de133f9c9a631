// Measures process start to first frame of KavimPlus and of a bare Qt Quick
// program, alternating runs, and prints both with their ratio.
//   bench_startup [runs] [platform]     defaults: 7 offscreen
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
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

// Milliseconds from just before start() to the first frame the program reports.
double once(const QString &program, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    const qint64 started = QDateTime::currentMSecsSinceEpoch();
    p.start(program, {});
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const auto m = QRegularExpression("first-frame (\\d+)").match(out);
    if (p.exitCode() != 0 || !m.hasMatch()) {
        std::fprintf(stderr, "%s failed (exit %d): %s\n", qPrintable(program), p.exitCode(),
                     qPrintable(QString::fromUtf8(p.readAllStandardError()).right(500)));
        return -1;
    }
    return double(m.captured(1).toLongLong() - started);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int runs = args.size() > 1 ? std::max(1, args.at(1).toInt()) : 7;
    const QString platform = args.size() > 2 ? args.at(2) : QStringLiteral("offscreen");

    QString runner = QStringLiteral(KP_BIN_DIR "/KavimPlus");
    QTemporaryDir tree;
    QString which = QStringLiteral("app library of the build");
    if (!QFile::exists(KP_BIN_DIR "/data/libapp.so")) {
#ifdef KP_STUB_APP
        // No app built yet: measure the runner with the test stand-in app.
        QDir(tree.path()).mkpath("data");
        QFile::copy(runner, tree.filePath("KavimPlus"));
        QFile::setPermissions(tree.filePath("KavimPlus"), QFile::permissions(runner));
        QFile::copy(KP_STUB_APP, tree.filePath("data/libapp.so"));
        runner = tree.filePath("KavimPlus");
        which = QStringLiteral("stand-in app library (the real one is not built)");
#else
        std::fprintf(stderr, "no app library in %s/data\n", KP_BIN_DIR);
        return 1;
#endif
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", platform);
    env.insert("KP_TEST_CLOSE_AFTER_FIRST_FRAME", "1");
    // Its own data folder: a KavimPlus the user already runs must not take these launches over.
    QTemporaryDir dataDir;
    env.insert("KAVIMPLUS_DATA_DIR", dataDir.path());
    env.insert("LD_LIBRARY_PATH", KP_BIN_DIR);

    Stats kavim, bare;
    // One warm-up each so both start with a warm file cache.
    once(runner, env);
    once(QStringLiteral(KP_BARE_QUICK), env);
    for (int i = 0; i < runs; ++i) {
        const double a = once(runner, env);
        const double b = once(QStringLiteral(KP_BARE_QUICK), env);
        if (a < 0 || b < 0)
            return 1;
        kavim.ms.push_back(a);
        bare.ms.push_back(b);
    }
    std::printf("startup to first frame, %d runs each, platform %s, KavimPlus with the %s\n", runs,
                qPrintable(platform), qPrintable(which));
    std::printf("%-20s %10s %10s %10s\n", "program", "median ms", "mean ms", "min ms");
    std::printf("%-20s %10.1f %10.1f %10.1f\n", "KavimPlus", kavim.median(), kavim.mean(), kavim.min());
    std::printf("%-20s %10.1f %10.1f %10.1f\n", "bare Qt Quick", bare.median(), bare.mean(), bare.min());
    std::printf("ratio KavimPlus / bare (median): %.2f\n", bare.median() > 0 ? kavim.median() / bare.median() : 0.0);
    return 0;
}
