// The demo academy's instructor dashboard through the real repository, in
// both languages: courses in every approval state and with every next step,
// readiness items of each kind, and submission and publication moving a
// course on.
#include "core/network/api_client.h"
#include "core/network/api_exception.h"
#include "data/repositories/instructor_repository.h"
#include "demo_academy/demo_academy.h"
#include "framework/service_registry.h"
#include "modules/instructor/dashboard_controller.h"
#include "support/demo_session.h"

#include <QSet>
#include <QtTest>

using kp::ApiException;
using kp::test::await;
using kp::test::awaitFailure;
using Json = nlohmann::ordered_json;

// Checks the demo content against what the dashboard can show: tests sign in, call the real
// repository and gather the distinct values found. Each test gets its own session from init(),
// dropped in cleanup(), while the repository is one member for the whole class. Sign-in has to
// come before the calls.
class TestDemoDashboard : public QObject {
    Q_OBJECT
    std::unique_ptr<kp::test::DemoSession> s;
    kp::InstructorRepository repository;

    void signIn(const char *email, const char *language) { s->signIn(email, language); }

    // Asks for the whole list again on each call, so a check after a submission or publication
    // sees the course as it is then. The result is empty for an unknown id, and callers that
    // dereference it must use an id from the list.
    std::optional<kp::Course> courseOf(qint64 id)
    {
        for (const kp::Course &c : await(repository.courses()))
            if (c.id == id)
                return c;
        return std::nullopt;
    }

private slots:
    void init() { s = std::make_unique<kp::test::DemoSession>(); }
    void cleanup() { s.reset(); }

    void aLearnerIsRefused()
    {
        signIn("demo@kavimplus.app", "en");
        // A failure without a status becomes 0, which cannot pass for the expected 403.
        QCOMPARE(awaitFailure<ApiException>(repository.summary()).statusCode().value_or(0), 403);
    }

    void everyStateAndStep_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en";
        QTest::newRow("ar") << "ar";
    }
    void everyStateAndStep()
    {
        QFETCH(QString, language);
        signIn("instructor@kavimplus.app", qPrintable(language));
        const QList<kp::Course> courses = await(repository.courses());
        // Sets drop repeats, so the content may hold more courses in a state without changing the
        // test.
        QSet<QString> states;
        QSet<QString> actions;
        bool coInstructor = false;
        bool readOnly = false;
        for (const kp::Course &c : courses) {
            states << c.approvalStatus.value_or(QString());
            // Runs the dashboard's own choice of action over the demo courses, so the content is
            // judged by the rule the page uses.
            actions << kp::dashboard::actionName(kp::dashboard::actionOf(c));
            coInstructor |= !c.isPrimaryInstructor;
            readOnly |= !c.canEdit;
            QVERIFY(c.thumbnail && !c.thumbnail->isEmpty());
        }
        // Equality works both ways: a state nobody is in fails, and so does one not listed here.
        QCOMPARE(states, (QSet<QString>{"draft", "pending", "approved", "rejected"}));
        // The empty name stands for a course with no next step.
        QCOMPARE(actions, (QSet<QString>{"", "publish", "locked", "submit", "resubmit"}));
        QVERIFY(coInstructor && readOnly);
        // The gradebook's courses keep their slugs.
        QCOMPARE(courseOf(104)->slug, "cost-accounting");
        QCOMPARE(courseOf(101)->slug, "financial-accounting-101");
        QCOMPARE(courseOf(301)->title,
                 language == "ar" ? QStringLiteral("ضريبة القيمة المضافة عمليًا") : QStringLiteral("VAT in Practice"));

        const Json summary = await(repository.summary());
        QVERIFY(summary["earnings_total"]["formatted"].is_string());
        QVERIFY(summary["recent_enrollments"].size() >= 3);
        const QList<kp::Review> reviews = await(repository.reviews()).items;
        // More than five, because the dashboard shows only five and the content should give it
        // something to cut.
        QVERIFY(reviews.size() > 5);
        QVERIFY(reviews.first().courseTitle && reviews.first().student);

        const kp::CourseReadiness draft = await(repository.readiness(301));
        QVERIFY(!draft.ready);
        QSet<QString> kinds;
        // Done is tested first, so a finished required item counts as "done" and only an open one
        // as "required".
        for (const kp::ChecklistItem &item : draft.items)
            kinds << (item.done ? "done" : item.required ? "required" : "tip");
        QCOMPARE(kinds, (QSet<QString>{"done", "required", "tip"}));
        QVERIFY(await(repository.readiness(303)).ready);
    }

    void submittingAndPublishingMoveACourseOn()
    {
        signIn("instructor@kavimplus.app", "en");
        await(repository.submitForReview(301));
        QCOMPARE(courseOf(301)->approvalStatus, QStringLiteral("pending"));
        // Only once: a pending course is no draft.
        QCOMPARE(awaitFailure<ApiException>(repository.submitForReview(301)).statusCode().value_or(0), 422);
        // Course 305 is refused on its first submission, unlike 301, which was refused only on its
        // second.
        QCOMPARE(awaitFailure<ApiException>(repository.submitForReview(305)).statusCode().value_or(0), 422);

        QVERIFY(courseOf(101)->canPublish);
        await(repository.publish(101));
        // One fetched copy serves both checks, so they describe the same answer: the publish step
        // is gone and the course is published.
        const kp::Course published = *courseOf(101);
        QVERIFY(!published.canPublish);
        QCOMPARE(published.isPublished, std::optional<bool>(true));
    }
};

QTEST_MAIN(TestDemoDashboard)
#include "tst_demo_dashboard.moc"
