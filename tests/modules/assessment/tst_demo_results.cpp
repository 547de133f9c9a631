// The demo academy's results, merit list and exam calendar through the real
// repository, in both languages: every stand-in of the fixtures resolved,
// each attempt readable, the demo learner 57th and the four calendar groups.
#include "core/network/api_client.h"
#include "core/network/api_exception.h"
#include "data/models/quiz.h"
#include "data/repositories/learning_repository.h"
#include "support/demo_session.h"

#include <QImage>
#include <QNetworkReply>
#include <QtTest>

using kp::ApiException;
using kp::test::await;
using kp::test::awaitFailure;
using kp::test::hasStandIn;
using Json = nlohmann::ordered_json;

// Reads quiz results, merit lists and the exam calendar as the demo learner, and checks that the
// different views of one attempt agree. Every test gets a new session from init() and, apart from
// the signed-out one, signs in before it asks. Attempts 7001 to 7005 are read as fixtures, while
// two tests take a quiz themselves: they fetch it for its attempt id, submit answers under that id
// and look at the result that comes back.
class TestDemoResults : public QObject {
    Q_OBJECT
    std::unique_ptr<kp::test::DemoSession> s;
    kp::LearningRepository repository;

private slots:
    void init() { s = std::make_unique<kp::test::DemoSession>(); }
    void cleanup() { s.reset(); }

    void signedOutIsRefused()
    {
        const auto e = awaitFailure<ApiException>(repository.result(7001));
        QCOMPARE(e.statusCode().value_or(0), 401);
    }

    void everythingResolves_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("ar") << "ar";
        QTest::newRow("en") << "en";
    }
    void everythingResolves()
    {
        QFETCH(QString, language);
        s->signIn(kp::academy::DemoAcademy::kDemoEmail, qPrintable(language));
        for (int id = 7001; id <= 7005; ++id) {
            const Json data = s->raw(QStringLiteral("/quiz-attempts/%1").arg(id));
            QVERIFY2(!hasStandIn(data), qPrintable(QString::number(id)));
            // Reading the attempt through the model as well shows that it parses, and the id check
            // shows that each request got its own attempt.
            const kp::QuizResult result = await(repository.result(id));
            QCOMPARE(result.attemptId.value_or(0), qint64(id));
        }
        QVERIFY(!hasStandIn(s->raw(QStringLiteral("/quizzes/721/merit"))));
        QVERIFY(!hasStandIn(s->raw(QStringLiteral("/exams/calendar"))));
        const QString title = await(repository.result(7001)).quizTitle.value_or(QString());
        // The Arabic word must be there in Arabic and absent in English, so a title served in the
        // wrong language fails either way.
        QCOMPARE(title.contains(QStringLiteral("المحاسبة")), language == QLatin1String("ar"));
    }

    void publishedAttemptShowsEveryAnswerKind()
    {
        s->signIn(kp::academy::DemoAcademy::kDemoEmail, "en");
        const kp::QuizResult result = await(repository.result(7001));
        QVERIFY(result.resultsPublished && result.standing && result.meritList);
        QSet<QString> kinds;
        for (const kp::QuizQuestion &q : result.review)
            kinds << q.type;
        // The sets must be equal: a question type missing from the attempt fails, and so does a
        // ninth one.
        QCOMPARE(kinds, (QSet<QString>{"mcq", "true_false", "multiple", "fill_blank", "ordering", "matching",
                                       "short_answer", "essay"}));
        QCOMPARE(result.subjects.size(), 3);
        // Three cases of publication: 7001 is published, 7002 is withheld until a known time, and
        // 7003 is withheld with no time given. A screen that shows the time must allow for the
        // last.
        const kp::QuizResult withheld = await(repository.result(7002));
        QVERIFY(!withheld.resultsPublished && withheld.resultPublishAt);
        // Compared with the moment of the run, so the demo data has to keep this time in the
        // future whenever the test is run.
        QVERIFY(withheld.resultPublishAt->isValid() && *withheld.resultPublishAt > QDateTime::currentDateTimeUtc());
        const kp::QuizResult undated = await(repository.result(7003));
        QVERIFY(!undated.resultsPublished && !undated.resultPublishAt);
        QCOMPARE(awaitFailure<ApiException>(repository.result(7999)).statusCode().value_or(0), 404);
    }

    void demoLearnerIs57th()
    {
        s->signIn(kp::academy::DemoAcademy::kDemoEmail, "ar");
        const kp::MeritBoard board = await(repository.merit(721));
        QCOMPARE(board.top.size(), 10);
        QVERIFY(board.me);
        // The top list ends at ten entries, so the learner's row at 57 can only come separately,
        // through "me".
        QCOMPARE(board.me->rank, 57);
        QCOMPARE(board.me->studentId, qint64(1001));
        // The name is expected in Arabic because this test signs in with "ar".
        QCOMPARE(board.me->name, QStringLiteral("سارة المحاسبة"));
        // A practice quiz's list carries that quiz's own title.
        const kp::MeritBoard practice = await(repository.merit(701));
        QVERIFY(!practice.quizTitle.isEmpty());
        QVERIFY(practice.quizTitle != board.quizTitle);
        // The avatars the rows name are drawn pictures.
        const QString avatar = board.top.first().avatar.value_or(QString());
        QVERIFY(avatar.endsWith(QLatin1String(".png")));
        QNetworkAccessManager http;
        // Declared after its manager, so it is destroyed before the manager that would otherwise
        // delete it as a child.
        std::unique_ptr<QNetworkReply> reply(http.get(QNetworkRequest(QUrl(avatar))));
        QVERIFY(QTest::qWaitFor([&] { return reply->isFinished(); }));
        QImage picture;
        // Decoding as PNG proves that the content is a picture and not merely a URL with the right
        // ending.
        QVERIFY(picture.loadFromData(reply->readAll(), "PNG"));
        QCOMPARE(picture.size(), QSize(128, 128));
    }

    // A practice quiz's result ranks the learner where its merit list does.
    void resultAndMeritListAgree()
    {
        s->signIn(kp::academy::DemoAcademy::kDemoEmail, "en");
        // The quiz has to be fetched first, because the submission names the attempt id that comes
        // with it.
        const kp::Quiz quiz = await(repository.quiz(701));
        QMap<qint64, Json> answers;
        // Answers are keyed by question id, and the value is the id of the chosen option.
        answers.insert(70101, Json(1));
        const kp::QuizResult result = await(repository.submitQuiz(701, answers, quiz.attemptId, false));
        QVERIFY(result.standing);
        const kp::MeritBoard board = await(repository.merit(701));
        QVERIFY(board.me);
        // The same rank is given in three places: the submitted result, the learner's row on the
        // board, and the board's standing. All three must follow the new attempt.
        QCOMPARE(board.me->rank, result.standing->rank);
        QVERIFY(board.standing);
        QCOMPARE(board.standing->rank, result.standing->rank);
    }

    void calendarHasItsFourGroups()
    {
        s->signIn(kp::academy::DemoAcademy::kDemoEmail, "en");
        const kp::ExamCalendar calendar = await(repository.examCalendar());
        for (const QString &group : kp::ExamCalendar::groupNames())
            QVERIFY2(!calendar.value(group).isEmpty(), qPrintable(group));
        const QDateTime now = QDateTime::currentDateTimeUtc();
        for (const kp::CalendarExam &exam : calendar.value(QStringLiteral("live"))) {
            QVERIFY(exam.canAttempt());
            // An exam without an end time stays open; one that has an end must not have reached
            // it.
            QVERIFY(!exam.availableUntil || *exam.availableUntil > now);
            QVERIFY(exam.id >= 721 && exam.id <= 740);
        }
        for (const kp::CalendarExam &exam : calendar.value(QStringLiteral("upcoming")))
            QVERIFY(exam.availableFrom && *exam.availableFrom > now);
        // The live exams can be taken and submitted.
        const kp::Quiz quiz = await(repository.quiz(722));
        QCOMPARE(quiz.duration, 2);
        QVERIFY(!quiz.questions.isEmpty());
        QMap<qint64, Json> answers;
        // One answer is enough and need not be right. The first question must have options,
        // though, as its first option is taken without a check.
        answers.insert(quiz.questions.first().id, Json(quiz.questions.first().options.first().id));
        // The last argument marks the submission as automatic, and the flag has to come back in
        // the result.
        const kp::QuizResult submitted = await(repository.submitQuiz(722, answers, quiz.attemptId, true));
        QVERIFY(submitted.autoSubmitted);
        QVERIFY(submitted.attemptId);
    }
};

QTEST_MAIN(TestDemoResults)
#include "tst_demo_results.moc"
