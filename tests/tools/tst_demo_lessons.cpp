// The demo academy program serves its preview lessons through the real
// client, in the language the client asks for, and refuses unknown ones.
#include "support/net_fixture.h"

#include "data/models/course.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

using kp::ApiException;
using kp::test::await;
using kp::test::awaitFailure;
using Json = nlohmann::ordered_json;

class TestDemoLessons : public QObject {
    Q_OBJECT
    QProcess demo;
    std::unique_ptr<kp::test::NetFixture> f;
    std::unique_ptr<kp::ApiClient> client;

    kp::Lesson lesson(qint64 id)
    {
        return kp::Lesson::fromJson(await(client->get(QStringLiteral("/lessons/%1").arg(id))));
    }

private slots:
    void initTestCase()
    {
        demo.setProgram(QStringLiteral(KP_BIN_DIR "/demo_academy"));
        demo.setArguments({QStringLiteral("--port=0")});
        demo.start();
        QVERIFY2(demo.waitForStarted(5000), qPrintable(demo.errorString()));
        QVERIFY(demo.waitForReadyRead(5000));
        const QString line = QString::fromUtf8(demo.readLine()).trimmed();
        const auto match = QRegularExpression(QStringLiteral("^listening on (http://127\\.0\\.0\\.1:\\d+)$")).match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line));
        f = std::make_unique<kp::test::NetFixture>();
        kp::RuntimeSettings settings;
        QVERIFY(kp::RuntimeSettings::checkAcademy(match.captured(1), &settings.academy).isEmpty());
        settings.appKey = QStringLiteral("demo-key");
        client = std::make_unique<kp::ApiClient>(settings, f->storage.get());
        client->init();
    }
    void cleanupTestCase()
    {
        client.reset();
        f.reset();
        demo.kill();
        demo.waitForFinished(5000);
    }

    // Every preview reads as a lesson, without an account, in both languages.
    void previewsReadInBothLanguages()
    {
        for (const char *language : {"ar", "en"}) {
            await(f->storage->setLocale(QString::fromLatin1(language)));
            QSet<QString> kinds;
            for (qint64 id = 501; id <= 510; ++id) {
                const kp::Lesson l = lesson(id);
                QCOMPARE(l.id, id);
                QVERIFY(l.isPreview);
                QVERIFY2(l.content && !l.content->isEmpty(), qPrintable(QString::number(id)));
                // Arabic titles in Arabic, English ones in English.
                const bool arabicTitle = l.title.contains(QRegularExpression(QStringLiteral("[\\x{0600}-\\x{06FF}]")));
                QCOMPARE(arabicTitle, qstrcmp(language, "ar") == 0);
                kinds << l.lessonType;
            }
            QCOMPARE(kinds, (QSet<QString>{"text", "video", "pdf"}));
        }
    }

    // One embedded video, one plain video, one PDF.
    void mediaOfThePreviews()
    {
        const kp::Lesson embedded = lesson(503);
        QVERIFY(embedded.video && embedded.video->embedUrl && !embedded.video->embedUrl->isEmpty());
        const kp::Lesson plain = lesson(504);
        QVERIFY(plain.video && !plain.video->embedUrl && !plain.video->url.isEmpty());
        QVERIFY(lesson(505).fileUrl.has_value());
        QVERIFY(!lesson(501).video);
    }

    void unknownLessonIsRefused()
    {
        const ApiException e = awaitFailure<ApiException>(client->get(QStringLiteral("/lessons/999")));
        QCOMPARE(e.statusCode(), std::optional<int>(404));
    }
};

QTEST_MAIN(TestDemoLessons)
#include "tst_demo_lessons.moc"
