// The demo academy's quizzes as a learner meets them, through the real
// controller: the timed quiz left to run out submits itself and shows a
// scored result; minimising the window three times during the proctored
// exam forces its submission; both languages; no answer keys in what the
// learner gets.
#include "quiz_fixture.h"

#include "data/repositories/auth_repository.h"
#include "demo_academy/demo_academy.h"
#include "framework/route_args.h"

#include <QtTest>

using namespace quiz_test;
using State = kp::AppLifecycle::State;

namespace {

// Plays the demo academy's quizzes through the real controller on a fake clock and a simulated app
// lifecycle. DemoFixture puts the academy on the base fixture's server, sets the language, logs in
// and stores the token; a test then opens a quiz by id and acts on the controller. Submission ends
// in a change of route, and result() reads the outcome from that route's arguments. Time passes
// only when a test advances the clock and calls tick().
struct DemoFixture : Fixture {
    explicit DemoFixture(const char *language = "en")
    {
        // The order counts: the academy must be on the server before login is sent to it, and the
        // token exists only once login has answered.
        demo = std::make_unique<kp::academy::DemoAcademy>(server());
        kp::test::await(settings->setLocale(QString::fromLatin1(language)));
        const kp::SignInResult signedIn = kp::test::await(
            kp::AuthRepository().login(QStringLiteral("demo@kavimplus.app"), QStringLiteral("demo1234")));
        kp::test::await(storage->setToken(signedIn.token));
    }
    std::optional<kp::QuizResult> result() const
    {
        // Reads whatever route is current, so wait for "/quiz-result" before calling it; the
        // callers check the optional before using it.
        return kp::routeargs::record<kp::QuizResult>(router->currentArguments());
    }
    // A member of the derived struct, so it is destroyed before the base fixture whose server it
    // was given.
    std::unique_ptr<kp::academy::DemoAcademy> demo;
};

} // namespace

class TestDemoQuizzes : public QObject {
    Q_OBJECT
private slots:
    void timedQuizRunsOutAndSubmitsItself()
    {
        DemoFixture f;
        kp::QuizController *quiz = f.open(701);
        QVERIFY(quiz && quiz->hasQuiz());
        QCOMPARE(quiz->remaining(), std::optional<int>(120));
        QCOMPARE(quiz->questionCount(), 8);
        quiz->chooseOption(70101, 1); // right
        quiz->setTextAnswer(70104, QStringLiteral("Income"));
        // The item at the first index moves to the second. Served as 4 3 2 1, the list becomes 1 4
        // 3 2, then 1 2 4 3, then 1 2 3 4.
        quiz->moveItem(70105, 3, 0); // reversed by the server: back in order
        quiz->moveItem(70105, 3, 1);
        quiz->moveItem(70105, 3, 2);
        // The clock moves before each tick so that the tick sees the new time. The bound of 120
        // matches the quiz's seconds, so a quiz that never submits fails below and does not loop
        // for ever.
        for (int second = 0; second < 120 && !quiz->isSubmitting(); ++second) {
            f.clock.advance(1s);
            quiz->tick();
        }
        QVERIFY(quiz->isSubmitting());
        // Submitting starts within the tick, but the result page opens only after the server has
        // answered, so this comparison has to wait.
        QTRY_COMPARE(f.router->currentName(), QStringLiteral("/quiz-result"));
        const auto result = f.result();
        QVERIFY(result);
        QVERIFY(result->autoSubmitted);
        QCOMPARE(result->totalMarks, 17.0);
        // Three of the eight questions were answered; the other five stay in the review and add
        // nothing to the 4 of 17.
        QCOMPARE(result->obtainedMarks, 4.0);
        QCOMPARE(result->review.size(), 8);
        QCOMPARE(result->review.at(4).isCorrect, std::optional<bool>(true)); // the ordering
        QVERIFY(result->standing);
        QVERIFY(result->meritList);
        QCOMPARE(result->subjects.size(), 3);
        QCOMPARE(f.overlays->toastText(), QStringLiteral("Time's up — your answers were submitted."));
    }

    void minimisingThreeTimesForcesSubmission()
    {
        DemoFixture f;
        kp::QuizController *quiz = f.open(703);
        QVERIFY(quiz && quiz->hasQuiz());
        QVERIFY(quiz->proctoring().detectTabSwitch);
        quiz->chooseOption(70301, 31);
        // One trip away passes through Inactive and Hidden yet counts once: after two trips the
        // figure is 2, not 4.
        for (int i = 1; i <= 2; ++i) {
            f.lifecycle->setState(State::Inactive);
            f.lifecycle->setState(State::Hidden);
            f.lifecycle->setState(State::Resumed);
            QTRY_COMPARE(quiz->violations(), i);
        }
        QCOMPARE(f.overlays->pendingCount(), 1); // one warning, however many
        // The text still dates from the first violation, 3 - 1 = 2 left, although a second has
        // happened by now.
        QCOMPARE(f.modal().value("text").toString(),
                 QStringLiteral("The app left the foreground during the quiz. Remaining warnings: 2."));
        // Hidden alone is enough for the third violation, and the quiz is submitted without the
        // app coming back.
        f.lifecycle->setState(State::Hidden);
        QTRY_COMPARE(f.router->currentName(), QStringLiteral("/quiz-result"));
        const auto result = f.result();
        QVERIFY(result);
        QCOMPARE(result->violations, 3);
        QVERIFY(result->autoSubmitted);
        // Forced submission must send one request only, even though several lifecycle changes led
        // up to it.
        QCOMPARE(f.submits(703).size(), 1);
        QCOMPARE(f.overlays->pendingCount(), 0); // the warning went with the quiz
    }

    void servesTheRequestLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("lang"); // the question language chosen
        QTest::newRow("en") << "en" << qint64(701) << "Accounting Basics — Practice Quiz" << QString();
        QTest::newRow("ar") << "ar" << qint64(701) << "أساسيات المحاسبة — اختبار تدريبي" << QString();
        QTest::newRow("two languages, en") << "en" << qint64(702) << "Cost Accounting — Bilingual Quiz"
                                           << "en";
        QTest::newRow("two languages, ar") << "ar" << qint64(702) << "محاسبة التكاليف — اختبار بلغتين"
                                           << "ar";
    }
    void servesTheRequestLanguage()
    {
        QFETCH(QString, language);
        QFETCH(qint64, id);
        QFETCH(QString, title);
        QFETCH(QString, lang);
        DemoFixture f(qPrintable(language));
        kp::QuizController *quiz = f.open(id);
        QVERIFY(quiz && quiz->hasQuiz());
        QCOMPARE(quiz->title(), title);
        // A quiz in a single language has no question language to choose, so the text is empty for
        // 701.
        QCOMPARE(quiz->langText(), lang);
        QCOMPARE(quiz->isTimed(), id == 701);
        // What the learner gets holds no keys.
        for (const kp::QuizQuestion &q : quiz->quiz()->questions) {
            for (const kp::QuizOption &o : q.options)
                QVERIFY(!o.isCorrect && !o.matchText);
            // Options of a fill-in question would be its accepted answers, so the learner gets
            // none at all.
            if (q.type == QLatin1String("fill_blank"))
                QVERIFY(q.options.isEmpty());
            // The right-hand sides come as a list of their own, one per option, since matchText on
            // an option would give the pairing away.
            if (q.type == QLatin1String("matching"))
                QCOMPARE(q.matches.size(), q.options.size());
        }
    }
};

QTEST_MAIN(TestDemoQuizzes)
#include "tst_demo_quizzes.moc"
