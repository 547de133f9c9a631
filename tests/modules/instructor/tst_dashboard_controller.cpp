// The instructor dashboard over the fake academy: each course's one action,
// the banner's texts, the three loads stored only together, and submitting
// through the readiness sheet or, without a report, a plain question.
#include "instructor_fixture.h"

#include "framework/translation_table.h"

#include <QtTest>

using namespace instructor_test;

namespace {

Json refusal(const char *message)
{
    return Json{{"success", false}, {"message", "Refused"}, {"errors", {{"course", Json::array({message})}}}};
}

Json report(bool ready)
{
    return Json{{"ready", ready},
                {"score", 40},
                {"missing_required", 1},
                {"items", Json::array({{{"key", "lessons"},
                                        {"label", "Five lessons"},
                                        {"hint", "Add one more"},
                                        {"done", false},
                                        {"required", true},
                                        {"web_url", "https://academy.example/fix"}}})}};
}

} // namespace

class TestDashboardController : public QObject {
    Q_OBJECT

    // The sheet or dialog on screen once it is up, else empty.
    static QVariantMap modalOf(Fixture &f, const char *kind)
    {
        if (!Fixture::waitFor([&] { return f.overlays->modal().value("kind") == QLatin1String(kind); }))
            return {};
        return f.overlays->modal();
    }

    // A reload ran to its end: proof that what a closed question would have
    // sent before it has had its chance to arrive.
    static bool reloaded(Fixture &f, kp::InstructorDashboardController *c)
    {
        const int before = f.asked("GET", "/api/v1/instructor/summary");
        c->reload();
        return Fixture::waitFor([&] {
                   return f.asked("GET", "/api/v1/instructor/summary") == before + 1 && f.server().heldCount() == 0;
               })
               && Fixture::waitFor([&] { return f.asked("GET", "/api/v1/instructor/reviews") == before + 1; });
    }

private slots:
    void init() { kp::TranslationTable::instance()->setLanguage(QStringLiteral("en")); }

    void courseAction_data()
    {
        QTest::addColumn<Json>("fields");
        QTest::addColumn<QString>("action");
        QTest::newRow("a primary draft") << Json::object() << "submit";
        QTest::newRow("no status is a draft") << Json{{"approval_status", nullptr}} << "submit";
        QTest::newRow("publishable draft shows only publish") << Json{{"can_publish", true}} << "publish";
        QTest::newRow("rejected") << Json{{"approval_status", "rejected"}} << "resubmit";
        QTest::newRow("pending") << Json{{"approval_status", "pending"}} << "";
        QTest::newRow("approved") << Json{{"approval_status", "approved"}} << "";
        QTest::newRow("co-instructor draft") << Json{{"is_primary_instructor", false}} << "";
        QTest::newRow("co-instructor rejected")
            << Json{{"is_primary_instructor", false}, {"approval_status", "rejected"}} << "";
        QTest::newRow("locked offline") << Json{{"publish_locked", true}, {"is_published", false}} << "locked";
        QTest::newRow("locked, published unsaid") << Json{{"publish_locked", true}} << "locked";
        QTest::newRow("locked but published falls through")
            << Json{{"publish_locked", true}, {"is_published", true}} << "submit";
        QTest::newRow("locked, published, approved")
            << Json{{"publish_locked", true}, {"is_published", true}, {"approval_status", "approved"}} << "";
        QTest::newRow("publish wins over locked") << Json{{"can_publish", true}, {"publish_locked", true}} << "publish";
    }
    void courseAction()
    {
        QFETCH(Json, fields);
        const kp::Course c = kp::Course::fromJson(course(7, fields));
        QTEST(kp::dashboard::actionName(kp::dashboard::actionOf(c)), "action");
    }

    void bannerTexts_data()
    {
        QTest::addColumn<Json>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("money map") << Json{{"amount", 5}, {"formatted", "SAR 5.00"}} << "SAR 5.00";
        QTest::newRow("map without its text") << Json{{"amount", 12.5}, {"currency", "SAR"}} << "SAR 12.50";
        QTest::newRow("whole number") << Json(300) << "300";
        QTest::newRow("decimal number") << Json(1234.5) << "1234.5";
        QTest::newRow("text") << Json("75.25") << "75.25";
        QTest::newRow("missing") << Json() << "0";
        QTest::newRow("a list") << Json::array({1}) << "0";
    }
    void bannerTexts()
    {
        QFETCH(Json, value);
        QTEST(kp::dashboard::moneyText(value), "text");
    }

    void figuresOfASparseSummary()
    {
        Fixture f;
        f.serve(Json::array(), reviewsPage(), Json{{"rating", 4.5}});
        auto *c = f.open();
        QVERIFY(Fixture::waitFor([&] { return c->hasSummary(); }));
        const QVariantMap figures = c->figures();
        QCOMPARE(figures.value("total").toString(), "0");
        QCOMPARE(figures.value("month").toString(), "0");
        QCOMPARE(figures.value("pending").toString(), "0");
        QCOMPARE(figures.value("courses").toString(), "0");
        QCOMPARE(figures.value("toGrade").toString(), "0");
        QCOMPARE(figures.value("students").toDouble(), 0.0);
        QCOMPARE(figures.value("rating").toString(), QStringLiteral("4.5 ★"));
        QVERIFY(c->enrollments().isEmpty());
    }

    // Nothing is stored unless all three arrive; a failed reload keeps what
    // the last good one stored, and never brings the loading view back.
    void threeLoadsStoredTogether()
    {
        Fixture f;
        bool reviewsFail = true;
        bool summaryFails = false;
        Json courses = Json::array({course(1), course(2)});
        f.server().on("GET", "/api/v1/instructor/summary", [&](const Request &) {
            return summaryFails ? Reply::json(refusal("Summary is down"), 500) : Reply::ok(summary());
        });
        f.server().on("GET", "/api/v1/instructor/courses", [&](const Request &) { return Reply::ok(courses); });
        f.server().on("GET", "/api/v1/instructor/reviews", [&](const Request &) {
            return reviewsFail ? Reply::json(refusal("Reviews are down"), 500)
                               : Reply::ok(reviewsPage(Json::array({{{"rating", 5}, {"review", "Great"}}})));
        });
        f.server().hold();
        auto *c = f.open();
        QVERIFY(c && c->isLoading());
        // All three are asked for before any answer.
        QVERIFY(Fixture::waitFor([&] { return f.server().heldCount() == 3; }));
        f.server().release();
        QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
        QVERIFY(!c->errorText().isEmpty());
        QVERIFY(!c->hasSummary());
        QVERIFY(c->courses().isEmpty());

        reviewsFail = false;
        c->reload();
        QVERIFY(!c->isLoading());
        QVERIFY(Fixture::waitFor([&] { return c->hasSummary(); }));
        QVERIFY(c->errorText().isEmpty());
        QCOMPARE(c->courses().size(), 2);
        QCOMPARE(c->reviews().size(), 1);
        QCOMPARE(c->figures().value("total").toString(), "SAR 1,200.50");

        summaryFails = true;
        courses = Json::array({course(3)});
        c->reload();
        QVERIFY(Fixture::waitFor([&] { return !c->errorText().isEmpty(); }));
        QVERIFY(!c->isLoading());
        QVERIFY(c->hasSummary());
        QCOMPARE(c->courses().size(), 2);
        QCOMPARE(c->courses().first().id, 1);
        QCOMPARE(c->reviews().size(), 1);
    }

    void submitThroughTheSheet_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("sent");
        QTest::newRow("draft, go on") << "draft" << QVariant(true) << "Submit for Review" << true;
        QTest::newRow("rejected, go on") << "rejected" << QVariant(true) << "Resubmit for Review" << true;
        QTest::newRow("fix first") << "draft" << QVariant(false) << "Submit for Review" << false;
        QTest::newRow("dismissed") << "draft" << QVariant() << "Submit for Review" << false;
        QTest::newRow("not exactly true")
            << "draft" << QVariant(QStringLiteral("true")) << "Submit for Review" << false;
    }
    void submitThroughTheSheet()
    {
        QFETCH(QString, status);
        QFETCH(QVariant, answer);
        QFETCH(bool, sent);
        Fixture f;
        f.serve(Json::array({course(9, {{"approval_status", status.toStdString()}})}));
        f.server().on("GET", "/api/v1/instructor/courses/9/readiness", Reply::ok(report(false)));
        f.server().on("POST", "/api/v1/instructor/courses/9/submit-for-review", Reply::ok(Json::object()));
        auto *c = f.open();
        QVERIFY(Fixture::waitFor([&] { return c->courses().size() == 1; }));
        c->act(0);
        QCOMPARE(c->busyCourseId(), std::optional<qint64>(9)); // while the report is on its way
        const QVariantMap sheet = modalOf(f, "sheet");
        QVERIFY(!sheet.isEmpty());
        QVERIFY(!c->busyCourseId());
        QCOMPARE(sheet.value("component").toUrl().fileName(), "ReadinessSheet.qml");
        const QVariantMap properties = sheet.value("properties").toMap();
        QTEST(properties.value("actionLabel").toString(), "label");
        const QVariantMap readiness = properties.value("readiness").toMap();
        QCOMPARE(readiness.value("score").toInt(), 40);
        QCOMPARE(readiness.value("items").toList().first().toMap().value("webUrl").toString(),
                 "https://academy.example/fix");
        if (answer.isValid())
            f.overlays->finishSheet(sheet.value("id").toInt(), answer);
        else
            f.overlays->dismiss(sheet.value("id").toInt());

        if (sent) {
            QVERIFY(Fixture::waitFor([&] { return f.asked("GET", "/api/v1/instructor/courses") == 2; }));
            QVERIFY(Fixture::waitFor([&] { return !c->busyCourseId(); }));
            QCOMPARE(f.overlays->toastText(), "Course submitted for review.");
            QVERIFY(!f.overlays->isToastError());
            // Only the list is fetched again.
            QCOMPARE(f.asked("GET", "/api/v1/instructor/summary"), 1);
            QCOMPARE(f.asked("GET", "/api/v1/instructor/reviews"), 1);
        } else {
            QVERIFY(reloaded(f, c));
            QVERIFY(!c->busyCourseId());
        }
        QCOMPARE(f.asked("POST", "/api/v1/instructor/courses/9/submit-for-review"), sent ? 1 : 0);
    }

    // Without a report the plain question stands in; its answer decides.
    void submitWithoutAReport_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("sent");
        QTest::newRow("submit") << 1 << true;
        QTest::newRow("close") << 0 << false;
        QTest::newRow("dismissed") << -1 << false;
    }
    void submitWithoutAReport()
    {
        QFETCH(int, choice);
        QFETCH(bool, sent);
        Fixture f;
        f.serve(Json::array({course(9)}));
        f.server().on("GET", "/api/v1/instructor/courses/9/readiness", Reply::json(refusal("No report"), 404));
        f.server().on("POST", "/api/v1/instructor/courses/9/submit-for-review", Reply::ok(Json::object()));
        auto *c = f.open();
        QVERIFY(Fixture::waitFor([&] { return c->courses().size() == 1; }));
        c->act(0);
        const QVariantMap dialog = modalOf(f, "dialog");
        QVERIFY(!dialog.isEmpty());
        QCOMPARE(dialog.value("text").toString(),
                 "Send this course to the admin for review? It stays unpublished until approved.");
        QCOMPARE(dialog.value("buttons").toStringList(), (QStringList{"Close", "Submit for Review"}));
        QVERIFY(!c->busyCourseId());
        if (choice >= 0)
            f.overlays->answerDialog(dialog.value("id").toInt(), choice);
        else
            f.overlays->dismiss(dialog.value("id").toInt());
        if (sent)
            QVERIFY(Fixture::waitFor([&] { return f.asked("GET", "/api/v1/instructor/courses") == 2; }));
        else
            QVERIFY(reloaded(f, c));
        QCOMPARE(f.asked("POST", "/api/v1/instructor/courses/9/submit-for-review"), sent ? 1 : 0);
        QVERIFY(f.overlays->toastText().isEmpty() != sent);
    }

    // A report that cannot be read is no refusal: nothing is asked or sent,
    // and the course's button is free again.
    void aMalformedReportAsksNothing()
    {
        Fixture f;
        f.serve(Json::array({course(9)}));
        f.server().on("GET", "/api/v1/instructor/courses/9/readiness", Reply::ok(Json{{"score", "most"}}));
        f.server().on("POST", "/api/v1/instructor/courses/9/submit-for-review", Reply::ok(Json::object()));
        auto *c = f.open();
        QVERIFY(Fixture::waitFor([&] { return c->courses().size() == 1; }));
        c->act(0);
        QVERIFY(c->busyCourseId());
        QVERIFY(Fixture::waitFor([&] { return !c->busyCourseId(); }));
        QVERIFY(reloaded(f, c));
        QVERIFY(f.overlays->modal().isEmpty());
        QCOMPARE(f.asked("POST", "/api/v1/instructor/courses/9/submit-for-review"), 0);
    }

    // The busy id marks the course while its request runs, and a refusal
    // leaves the list as it was with the server's first error.
    void publishing_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("toast");
        QTest::newRow("published") << false << "Your course is published and visible to students.";
        QTest::newRow("refused") << true << "Add a price first";
    }
    void publishing()
    {
        QFETCH(bool, refused);
        QFETCH(QString, toast);
        Fixture f;
        f.serve(Json::array({course(5), course(6, {{"can_publish", true}})}));
        f.server().on("POST", "/api/v1/instructor/courses/6/publish",
                      refused ? Reply::json(refusal("Add a price first"), 422) : Reply::ok(Json::object()));
        auto *c = f.open();
        QVERIFY(Fixture::waitFor([&] { return c->courses().size() == 2; }));
        QCOMPARE(c->actionAt(1), "publish");
        c->act(1);
        const QVariantMap dialog = modalOf(f, "dialog");
        QCOMPARE(dialog.value("text").toString(),
                 "Publish this course now? It becomes visible to students immediately.");
        QCOMPARE(dialog.value("buttons").toStringList(), (QStringList{"Close", "Publish"}));
        QVERIFY(!c->busyCourseId()); // nothing runs while it asks
        f.server().hold();
        f.overlays->answerDialog(dialog.value("id").toInt(), 1);
        QVERIFY(Fixture::waitFor([&] { return f.server().heldCount() == 1; }));
        QCOMPARE(c->busyCourseId(), std::optional<qint64>(6));
        f.server().release();
        QVERIFY(Fixture::waitFor([&] { return !c->busyCourseId(); }));
        QCOMPARE(f.overlays->toastText(), toast);
        QCOMPARE(f.overlays->isToastError(), refused);
        if (!refused)
            QVERIFY(Fixture::waitFor([&] { return f.asked("GET", "/api/v1/instructor/courses") == 2; }));
        QCOMPARE(f.asked("GET", "/api/v1/instructor/courses"), refused ? 1 : 2);
        QCOMPARE(f.asked("GET", "/api/v1/instructor/summary"), 1);
        QCOMPARE(c->courses().size(), 2);
    }

    // An editable course opens the builder with its id and reloads after it;
    // any other opens its public page by its slug.
    void openingACourse_data()
    {
        QTest::addColumn<bool>("canEdit");
        QTest::addColumn<QString>("route");
        QTest::newRow("editable") << true << "/instructor/curriculum";
        QTest::newRow("not editable") << false << "/course";
    }
    void openingACourse()
    {
        QFETCH(bool, canEdit);
        QFETCH(QString, route);
        Fixture f;
        f.serve(Json::array({course(12, {{"can_edit", canEdit}, {"slug", "vat-basics"}})}));
        auto *c = f.open();
        QVERIFY(Fixture::waitFor([&] { return c->courses().size() == 1; }));
        c->openCourse(0);
        QCOMPARE(f.router->currentPath(), route);
        const QVariant argument = f.router->currentArguments();
        if (canEdit) {
            QCOMPARE(argument.typeId(), QMetaType::LongLong);
            QCOMPARE(argument.toLongLong(), 12);
        } else {
            QCOMPARE(f.router->current().parameter("slug"), "vat-basics");
            QCOMPARE(argument.value<kp::Course>().id, 12);
        }
        f.router->back();
        if (canEdit)
            QVERIFY(Fixture::waitFor([&] { return f.asked("GET", "/api/v1/instructor/summary") == 2; }));
    }

    void newCourseReloadsAfterTheEditor()
    {
        Fixture f;
        f.serve(Json::array());
        auto *c = f.open();
        QVERIFY(Fixture::waitFor([&] { return c->hasSummary(); }));
        c->newCourse();
        QCOMPARE(f.router->currentPath(), "/instructor/course-editor");
        QVERIFY(!f.router->currentArguments().isValid());
        f.router->back();
        QVERIFY(Fixture::waitFor([&] { return f.asked("GET", "/api/v1/instructor/courses") == 2; }));
    }
};

QTEST_MAIN(TestDashboardController)
#include "tst_dashboard_controller.moc"
