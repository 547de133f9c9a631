// The container under SIGKILL: this program, started again with --writer,
// writes the session, settings and saved-lessons boxes in a loop and says
// after each write which round is on disk; the test kills it at random
// moments, and after each kill the files, opened afresh, hold for every box
// the round last reported or the one being written, never an empty or
// unreadable box. Each round first saves the lesson files the saved-lessons
// box names, the way a download does (QSaveFile), so no record may point at
// a half-written file.
#include "core/storage/key_value_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <cstdio>

#ifndef _WIN32
#include <signal.h>
#include <sys/types.h>
#endif

using kp::KeyValueStore;
using Json = nlohmann::ordered_json;

namespace {

const char *const kBoxes[] = {"session", "settings", "downloads"};
constexpr int kLessonFiles = 6;

std::string lessonPath(int i)
{
    return "lessons/lesson_" + std::to_string(i) + ".pdf";
}

// A lesson file of a round: its round on the first line, then filler, then "end".
QByteArray lessonBytes(qint64 round)
{
    return "round " + QByteArray::number(round) + '\n' + QByteArray(48 * 1024, 'p') + "end\n";
}

// The round a whole lesson file was written in; -1 when it is not whole.
qint64 lessonRound(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    const qsizetype newline = bytes.indexOf('\n');
    if (!bytes.startsWith("round ") || newline < 0)
        return -1;
    bool ok = false;
    const qint64 round = bytes.mid(6, newline - 6).toLongLong(&ok);
    return ok && bytes == lessonBytes(round) ? round : -1;
}

// What round `round` writes into a box; large enough that a write takes a while.
Json valueFor(const char *box, qint64 round)
{
    if (std::string_view(box) == "downloads") {
        Json list = Json::array();
        for (int i = 0; i < 40; ++i)
            list.push_back({{"lesson_id", i},
                            {"round", round},
                            {"path", lessonPath(i % kLessonFiles)},
                            {"title", std::string(60, char('a' + i % 26))}});
        return list;
    }
    return {{"round", round}, {"filler", std::string(4000, 'x')}};
}

qint64 roundOf(const Json &value)
{
    const Json &holder = value.is_array() ? (value.empty() ? Json() : value.front()) : value;
    if (!holder.is_object() || !holder.contains("round") || !holder["round"].is_number_integer())
        return -1;
    // Every entry of a list belongs to the same round.
    if (value.is_array())
        for (const Json &entry : value)
            if (!entry.is_object() || entry.value("round", qint64(-2)) != holder["round"].get<qint64>())
                return -1;
    return holder["round"].get<qint64>();
}

int runWriter(const QString &folder)
{
    KeyValueStore::setDataDirectory(folder);
    KeyValueStore *store = KeyValueStore::open();
    // Go on from what the last run left.
    qint64 round = roundOf(store->read(QString::fromLatin1(kBoxes[0]))) + 1;
    QDir(folder).mkpath(QStringLiteral("lessons"));
    for (;; ++round) {
        for (int i = 0; i < kLessonFiles; ++i) {
            QSaveFile file(QDir(folder).filePath(QString::fromStdString(lessonPath(i))));
            if (!file.open(QIODevice::WriteOnly) || file.write(lessonBytes(round)) < 0 || !file.commit())
                return 3;
        }
        for (const char *box : kBoxes)
            store->write(QString::fromLatin1(box), valueFor(box, round));
        if (!store->flush())
            return 2;
        std::printf("%lld\n", static_cast<long long>(round));
        std::fflush(stdout);
    }
}

} // namespace

class TestStoreKillLoop : public QObject {
    Q_OBJECT
private slots:
    void survivesKills()
    {
#ifdef _WIN32
        QSKIP("SIGKILL is POSIX");
#else
        constexpr int kMaxKills = 50;
        constexpr qint64 kBudgetMs = 30000;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        int kills = 0;
        qint64 lastReported = -1;
        QElapsedTimer clock;
        clock.start();
        auto *random = QRandomGenerator::global();

        while (kills < kMaxKills && clock.elapsed() < kBudgetMs) {
            QProcess writer;
            writer.setProgram(QCoreApplication::applicationFilePath());
            writer.setArguments({QStringLiteral("--writer"), folder.path()});
            writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            writer.start();
            QVERIFY(writer.waitForStarted());
            // Let it report a random number of rounds, then kill it somewhere
            // in the next one.
            const int rounds = int(random->bounded(1, 12));
            QByteArray seen;
            int lines = 0;
            while (lines < rounds) {
                QVERIFY2(writer.waitForReadyRead(10000), "the writer stopped reporting");
                seen += writer.readAll();
                lines = int(seen.count('\n'));
            }
            QThread::usleep(random->bounded(0, 3000));
            ::kill(pid_t(writer.processId()), SIGKILL);
            QVERIFY(writer.waitForFinished(10000));
            seen += writer.readAll();
            const QList<QByteArray> reported = seen.trimmed().split('\n');
            lastReported = reported.last().toLongLong();
            ++kills;

            // A fresh open reads the files.
            KeyValueStore::setDataDirectory(folder.path());
            KeyValueStore::closeAll();
            KeyValueStore *store = KeyValueStore::open();
            for (const char *box : kBoxes) {
                const qint64 found = roundOf(store->read(QString::fromLatin1(box)));
                if (found != lastReported && found != lastReported + 1)
                    QFAIL(qPrintable(QStringLiteral("kill %1: box %2 holds round %3, last reported %4")
                                         .arg(kills)
                                         .arg(QLatin1String(box))
                                         .arg(found)
                                         .arg(lastReported)));
            }
            // Every record names a whole file, of its round or the next.
            const Json saved = store->read(QStringLiteral("downloads"));
            const qint64 listed = roundOf(saved);
            for (const Json &record : saved) {
                const QString path = folder.filePath(QString::fromStdString(record["path"].get<std::string>()));
                const qint64 written = lessonRound(path);
                if (written != listed && written != listed + 1)
                    QFAIL(qPrintable(QStringLiteral("kill %1: %2 holds round %3, its record round %4")
                                         .arg(kills)
                                         .arg(path)
                                         .arg(written)
                                         .arg(listed)));
            }
            // Nothing was set aside as unreadable.
            QCOMPARE(QDir(folder.path()).entryList({QStringLiteral("*.corrupt-*")}), QStringList());
            KeyValueStore::closeAll();
        }
        KeyValueStore::setDataDirectory(QString());
        qInfo("store kill loop: %d kills survived in %lld ms, last round %lld", kills,
              static_cast<long long>(clock.elapsed()), static_cast<long long>(lastReported));
        QVERIFY(kills > 0);
#endif
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--writer") == 0)
        return runWriter(QString::fromLocal8Bit(argv[2]));
    TestStoreKillLoop test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_store_kill_loop.moc"
