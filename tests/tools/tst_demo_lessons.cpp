// The demo academy program serves its preview lessons through the real
// client, in the language the client asks for, and refuses unknown ones.
#include "support/demo_program.h"

#include "data/models/course.h"

#include <QRegularExpression>
#include <QtTest>

using kp::ApiException;
using kp::test::await;
using kp::test::awaitFailure;
using Json = nlohmann::ordered_json;

class TestDemoLessons : public QObject {
    Q_OBJECT
    kp::test::DemoProgram program;

    kp::Lesson lesson(qint64 id)
    {
        return kp::Lesson::fromJson(await(program.client->get(QStringLiteral("/lessons/%1").arg(id))));
    }

private slots:
    void initTestCase() { QVERIFY2(program.start(), qPrintable(program.error)); }
    void cleanupTestCase() { program.stop(); }

    // Every preview reads as a lesson, without an account, in both languages.
    void previewsReadInBothLanguages()
    {
        for (const char *language : {"ar", "en"}) {
            await(program.f->storage->setLocale(QString::fromLatin1(language)));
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
        const ApiException e = awaitFailure<ApiException>(program.client->get(QStringLiteral("/lessons/999")));
        QCOMPARE(e.statusCode(), std::optional<int>(404));
    }
};

QTEST_MAIN(TestDemoLessons)
#include "tst_demo_lessons.moc"
