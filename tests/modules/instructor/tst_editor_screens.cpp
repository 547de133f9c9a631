// The course editor and the lesson sheet in a real window over the fake
// academy: what shows in each state (a failed course load shows the error
// and its retry, never a new-course form), pricing by instructor, a picked
// cover shown from disk, and the lesson sheet opened over the screen, its
// fields by kind, a file going up with its share shown, closing with true.
#include "editor_fixture.h"
#include "support/quick_items.h"
#include "support/screen_harness.h"

#include "framework/translation_table.h"

#include <QImage>
#include <QQuickItem>
#include <QtTest>

using namespace instructor_test;

namespace {

using kp::test::findItem;

// The number in the path has to match the 301 passed to openEditor() below; a different one would
// find no route.
const char *const kCourse = "/api/v1/instructor/courses/301/builder";

QString textOf(QQuickItem *item, const char *property = "text")
{
    return item ? item->property(property).toString() : QStringLiteral("<none>");
}

} // namespace

// Each test declares the harness after the fixture, so the window goes first and the server,
// picker and router outlive it.
class TestEditorScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kp::test::loadScreenSuite(); }
    void init() { kp::test::resetLook(); }

    void showsByState_data()
    {
        // An invalid QVariant opens a new course; a qint64 is the id of the course to edit.
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<QString>("options"); // JSON merged into the options
        QTest::addColumn<QString>("course");  // JSON merged into the course; "fail": a 503
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QString>("saveLabel");
        // Nothing is overridden: the full form with its pricing, and a button that creates.
        QTest::newRow("new course") << QVariant() << "{}"
                                    << "{}" << QStringList{"courseTitle", "coursePricing"}
                                    << QStringList{"courseEditorError", "coursePricingNote"} << "Create course";
        // For a new course the refusal in the options replaces the whole form with the reason
        // given. The empty save label means that the button isn't checked.
        QTest::newRow("not allowed yet")
            << QVariant() << R"({"can_create":false,"pending_reason":"Your instructor profile is under review."})"
            << "{}" << QStringList{"courseEditorEmpty"} << QStringList{"courseTitle"} << "";
        // The options arrive but the course does not. Neither the form nor the "not yet" view may
        // stand in for the error.
        QTest::newRow("an edit whose course fails")
            << QVariant(qint64(301)) << "{}"
            << "fail" << QStringList{"courseEditorError"} << QStringList{"courseTitle", "courseEditorEmpty"} << "";
        // The same refusal as two rows above, but with an id: can_create concerns new courses
        // only, so the form still opens for an edit.
        QTest::newRow("an edit while creating is not allowed")
            << QVariant(qint64(301)) << R"({"can_create":false})"
            << "{}" << QStringList{"courseTitle", "coursePricing"} << QStringList{"courseEditorEmpty"} << "Save";
        // Someone who is not the primary instructor can edit the course, but sees a note where the
        // pricing would be.
        QTest::newRow("a co-instructor") << QVariant(qint64(301)) << "{}"
                                         << R"({"is_primary_instructor":false})"
                                         << QStringList{"courseTitle", "coursePricingNote"}
                                         << QStringList{"coursePricing"} << "Save";
    }
    void showsByState()
    {
        QFETCH(QVariant, argument);
        QFETCH(QString, options);
        QFETCH(QString, course);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        QFETCH(QString, saveLabel);
        Fixture f;
        f.server().on("GET", kOptions, Reply::ok(optionsJson(Json::parse(options.toStdString()))));
        // The word "fail" isn't valid JSON, so it is picked out before the text would be parsed.
        if (course == QLatin1String("fail"))
            f.server().on("GET", kCourse, Reply::json({{"success", false}, {"message", "Server busy"}}, 503));
        else
            f.server().on("GET", kCourse, Reply::ok(courseJson(Json::parse(course.toStdString()))));
        kp::test::holdReplies(f.server());
        auto *c = f.openEditor(argument);
        kp::test::ScreenHarness s(QStringLiteral("instructor/CourseEditorPage.qml"), c);
        // The error view comes with the refused course, which may land after the options.
        for (const QString &name : shown)
            QVERIFY2(QTest::qWaitFor([&] { return s.shown(name) != nullptr; }, 10000), qPrintable(name));
        // Checked only after all the expected items have appeared. On a screen not yet built, each
        // of these names would pass as hidden.
        for (const QString &name : hidden)
            QVERIFY2(!s.shown(name), qPrintable(name));
        if (!saveLabel.isEmpty())
            QCOMPARE(textOf(s.shown(QStringLiteral("courseSave")), "label"), saveLabel);
        // Only an edit has a title to show; in a new course the field starts empty, so rows
        // without an id are left out.
        if (shown.contains(QStringLiteral("courseTitle")) && argument.isValid())
            QCOMPARE(textOf(s.shown(QStringLiteral("courseTitle"))), QStringLiteral("VAT in Practice"));
        // Applies to whichever row shows the empty view. Its message is the pending_reason from
        // the options, passed on word for word.
        if (QQuickItem *empty = s.shown(QStringLiteral("courseEditorEmpty"))) {
            QCOMPARE(textOf(findItem(empty, QStringLiteral("emptyTitle"))), QStringLiteral("Not yet"));
            QCOMPARE(textOf(findItem(empty, QStringLiteral("emptyMessage"))),
                     QStringLiteral("Your instructor profile is under review."));
        }
    }

    // The retry of a failed course load brings the course's form.
    void retryAfterAFailedLoad()
    {
        Fixture f;
        f.server().on("GET", kOptions, Reply::ok(optionsJson()));
        f.server().on("GET", kCourse, Reply::json({{"success", false}, {"message", "Server busy"}}, 503));
        auto *c = f.openEditor(qint64(301));
        // The failed load is over before the window is built, so the error view can be looked up
        // without waiting.
        QVERIFY(Fixture::waitFor([c] { return !c->isLoading(); }));
        kp::test::ScreenHarness s(QStringLiteral("instructor/CourseEditorPage.qml"), c);
        QQuickItem *error = s.shown(QStringLiteral("courseEditorError"));
        QVERIFY(error);
        // Takes the place of the 503 route for the same path. The form can appear only if the
        // button really sends a new request.
        f.server().on("GET", kCourse, Reply::ok(courseJson()));
        s.click(findItem(error, QStringLiteral("emptyAction")));
        QTRY_VERIFY(s.shown(QStringLiteral("courseTitle")));
        QCOMPARE(textOf(s.shown(QStringLiteral("courseTitle"))), QStringLiteral("VAT in Practice"));
        QCOMPARE(textOf(s.shown(QStringLiteral("courseSave")), "label"), QStringLiteral("Save"));
    }

    // A picked cover shows from disk; what is typed is what is sent.
    void pickedCoverShowsAndTypedFormIsSent()
    {
        Fixture f;
        f.server().on("GET", kOptions, Reply::ok(optionsJson()));
        // Answers with an id of its own, as the server does for a course it has just created.
        f.server().on("POST", "/api/v1/instructor/courses", Reply::ok(courseJson({{"id", 340}})));
        const QString cover = f.files.filePath(QStringLiteral("cover.png"));
        // A real picture has to be written, since the cover counts as ready only after it has been
        // decoded.
        QImage picture(64, 36, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(cover));
        // Set before the cover is clicked; the fake picker hands this path back without opening a
        // dialog.
        f.picker->answer = cover;
        kp::test::holdReplies(f.server());
        auto *c = f.openEditor();
        kp::test::ScreenHarness s(QStringLiteral("instructor/CourseEditorPage.qml"), c);
        s.type(s.input(QStringLiteral("courseTitle")), QStringLiteral("Payroll basics"));
        s.click(s.shown(QStringLiteral("courseCover")));
        QTRY_COMPARE(textOf(s.shown(QStringLiteral("courseCoverImage")), "display"), QStringLiteral("ready"));
        // The preview uses the file's own local address, so it shows before anything has been
        // uploaded.
        QCOMPARE(textOf(s.shown(QStringLiteral("courseCoverImage")), "url"), QUrl::fromLocalFile(cover).toString());
        // Down to the pricing and the button.
        QQuickItem *scroll = s.item(QStringLiteral("courseEditorScroll"));
        QVERIFY(scroll);
        // The largest scroll offset is the content's height less the visible height: 1500 of
        // content in a view of 600 gives 900. The wait for a frame lets the items move before a
        // click is aimed at their position.
        const auto toBottom = [&] {
            scroll->setProperty("contentY", scroll->property("contentHeight").toReal() - scroll->height());
            return kp::test::waitForFrame(&s.scene->window);
        };
        QVERIFY(toBottom());
        // Choosing a paid course brings in the price row, which makes the content taller.
        s.click(s.shown(QStringLiteral("coursePaid")));
        QVERIFY(kp::test::waitForFrame(&s.scene->window));
        // Laid out above the button once the row shows.
        QTRY_VERIFY(s.shown(QStringLiteral("coursePrice"))
                    && kp::test::ScreenHarness::rectOf(s.shown(QStringLiteral("coursePrice"))).bottom()
                           < kp::test::ScreenHarness::rectOf(s.shown(QStringLiteral("courseSave"))).top());
        // The earlier offset no longer reaches the end now that the price row has been added, so
        // the screen is scrolled again.
        QVERIFY(toBottom());
        s.type(s.input(QStringLiteral("coursePrice")), QStringLiteral("75"));
        s.click(s.shown(QStringLiteral("courseSave")));
        // The editor moves on only after the course was accepted, so by now the request can be
        // inspected.
        QTRY_COMPARE(f.router->currentPath(), QStringLiteral("/instructor/curriculum"));
        const auto posts = f.server().requests("POST", "/api/v1/instructor/courses");
        QCOMPARE(posts.size(), 1);
        const QStringList parts = partsOf(posts.first());
        QVERIFY2(parts.contains(QStringLiteral("title=Payroll basics")), qPrintable(parts.join(" | ")));
        QVERIFY(parts.contains(QStringLiteral("price=75")));
        QVERIFY(parts.contains(QStringLiteral("thumbnail<cover.png>")));
    }

    // The sheet over the screen: fields by kind, the picked file, its share
    // going up, and the answer true once saved.
    void lessonSheetAddsALessonWithItsFile()
    {
        Fixture f;
        f.server().on("GET", kOptions, Reply::ok(optionsJson()));
        f.server().on("POST", "/api/v1/instructor/sections/12/lessons", Reply::ok(Json{{"id", 56}}));
        auto *c = f.openEditor();
        QVERIFY(Fixture::waitFor([c] { return !c->isLoading(); }));
        kp::test::ScreenHarness s(QStringLiteral("instructor/CourseEditorPage.qml"), c);
        // Stays empty until the sheet has answered, which keeps "not answered yet" apart from an
        // answer of false.
        std::optional<bool> answer;
        // The coroutine uses its captures through the lambda object, so the lambda is kept in a
        // named variable that outlives the task. A temporary one would be gone while the sheet is
        // still open.
        auto opening = [&]() -> QCoro::Task<> { answer = co_await kp::openLessonEditor(c, section()); };
        kp::launch(c, opening());
        QVERIFY(s.settled(QStringLiteral("lessonSave")));
        QCOMPARE(textOf(s.shown(QStringLiteral("lessonSectionTitle"))), QStringLiteral("Input tax"));
        QCOMPARE(textOf(s.shown(QStringLiteral("lessonSave")), "label"), QStringLiteral("Add lesson"));
        // A new lesson starts with the link field and without the file button; the clicks on the
        // kinds below change which field shows.
        QVERIFY(s.shown(QStringLiteral("lessonLink")));
        QVERIFY(!s.shown(QStringLiteral("lessonFile")));
        QVERIFY(!s.shown(QStringLiteral("lessonAdvancedNotice")));
        s.type(s.input(QStringLiteral("lessonTitle")), QStringLiteral("Input tax explained"));
        QVERIFY(c->unsavedWork()); // the sheet's typing holds the screen

        s.click(s.shown(QStringLiteral("lessonKind-text")));
        QVERIFY(s.shown(QStringLiteral("lessonText")));
        QVERIFY(!s.shown(QStringLiteral("lessonLink")));
        s.click(s.shown(QStringLiteral("lessonKind-pdf")));
        QVERIFY(!s.shown(QStringLiteral("lessonText")));
        QCOMPARE(textOf(s.shown(QStringLiteral("lessonFile")), "label"), QStringLiteral("Choose a file"));
        // 2 * 1024 * 1024 is 2097152 bytes, and the same number is compared with what arrived at
        // the end.
        f.picker->answer = f.file(QStringLiteral("vat guide.pdf"), 2 * 1024 * 1024);
        s.click(s.shown(QStringLiteral("lessonFile")));
        QTRY_COMPARE(textOf(s.shown(QStringLiteral("lessonFile")), "label"), QStringLiteral("vat guide.pdf"));

        // The reply held: the file is up, the bar stays at the whole.
        f.server().hold();
        s.click(s.shown(QStringLiteral("lessonSave")));
        // A held request means the server has it in full, so the progress below is at its end and
        // no longer moving.
        QTRY_COMPARE(f.server().heldCount(), 1);
        QTRY_COMPARE(textOf(s.shown(QStringLiteral("lessonUploadText"))), QStringLiteral("Uploading… 100%"));
        // The bar counts from 0 to 1, while the text beside it shows the same share as a
        // percentage.
        QCOMPARE(s.shown(QStringLiteral("lessonUploadBar"))->property("value").toDouble(), 1.0);
        f.server().release();
        // The reply lets the save finish, the sheet close and the waiting coroutine go on, in that
        // order, so the answer is polled for.
        QTRY_VERIFY(answer.has_value());
        QVERIFY(*answer);
        QVERIFY(s.popupIs(QStringLiteral("overlaySheet"), false));
        QVERIFY(!c->unsavedWork()); // the sheet's draft went with it
        const auto posts = f.server().requests("POST", "/api/v1/instructor/sections/12/lessons");
        QCOMPARE(posts.size(), 1);
        // The full list is compared, order included. A PDF travels in "video_file" with the source
        // "local", just as the part names say, and the untouched duration and preview are sent as
        // 0.
        QCOMPARE(partsOf(posts.first()),
                 (QStringList{"title=Input tax explained", "lesson_type=pdf", "duration=0", "is_preview=0",
                              "video_source=local", "video_file<vat guide.pdf>"}));
        // The file is the last part, and its size shows that the content arrived whole.
        QCOMPARE(posts.first().parts().last().content.size(), 2 * 1024 * 1024);
    }

    // An edited lesson with settings only the website keeps says so.
    void lessonSheetWarnsOfWebsiteSettings()
    {
        Fixture f;
        f.server().on("GET", kOptions, Reply::ok(optionsJson()));
        auto *c = f.openEditor();
        QVERIFY(Fixture::waitFor([c] { return !c->isLoading(); }));
        kp::test::ScreenHarness s(QStringLiteral("instructor/CourseEditorPage.qml"), c);
        // Passing a lesson as well opens the sheet for editing, hence "Save" below. Its type,
        // "scorm", is none of the five kinds on offer, so no chip may be selected and neither the
        // link nor the file field shown.
        kp::launch(c, kp::openLessonEditor(c, section(), lesson({{"lesson_type", "scorm"}, {"advanced", true}})));
        QVERIFY(s.settled(QStringLiteral("lessonSave")));
        QVERIFY(s.shown(QStringLiteral("lessonAdvancedNotice")));
        QCOMPARE(textOf(s.shown(QStringLiteral("lessonSave")), "label"), QStringLiteral("Save"));
        QVERIFY(!s.shown(QStringLiteral("lessonLink")));
        QVERIFY(!s.shown(QStringLiteral("lessonFile")));
        // The chips themselves must still be there: each is looked up and read, and only its
        // selection has to be off.
        for (const char *kind : {"video", "text", "pdf", "audio", "file"})
            QVERIFY(!s.shown(QStringLiteral("lessonKind-") + QLatin1String(kind))->property("selected").toBool());
        QCOMPARE(textOf(s.shown(QStringLiteral("lessonMinutes"))), QStringLiteral("12"));
    }

    // Both directions and themes: the price fields run from the start side.
    void editorLooks_data() { kp::test::addLookRows(); }
    // The language also sets the direction: Arabic runs from right to left, so one comparison
    // covers both layouts.
    void editorLooks()
    {
        QFETCH(QString, language);
        QFETCH(QString, theme);
        kp::TranslationTable::instance()->setLanguage(language);
        kp::AppTheme::instance()->setMode(theme);
        Fixture f;
        f.server().on("GET", kOptions, Reply::ok(optionsJson()));
        // The discount fills the sale price, so both price fields are on screen and their
        // positions can be compared.
        f.server().on("GET", kCourse, Reply::ok(courseJson({{"discount_price", 120}})));
        auto *c = f.openEditor(qint64(301));
        QVERIFY(Fixture::waitFor([c] { return !c->isLoading(); }));
        kp::test::ScreenHarness s(QStringLiteral("instructor/CourseEditorPage.qml"), c);
        QQuickItem *scroll = s.item(QStringLiteral("courseEditorScroll"));
        QVERIFY(scroll);
        // The prices lie at the end of the form, so it is scrolled to its largest offset before
        // they are measured.
        scroll->setProperty("contentY", scroll->property("contentHeight").toReal() - scroll->height());
        QVERIFY(kp::test::waitForFrame(&s.scene->window));
        QCOMPARE(textOf(s.shown(QStringLiteral("courseSalePrice"))), QStringLiteral("120"));
        const qreal price = kp::test::ScreenHarness::rectOf(s.shown(QStringLiteral("coursePrice"))).x();
        const qreal sale = kp::test::ScreenHarness::rectOf(s.shown(QStringLiteral("courseSalePrice"))).x();
        // From left to right the price comes first, say at 40 with the sale price at 300: 40 > 300
        // is false, and so is the test for Arabic. Mirrored, both sides are true.
        QCOMPARE(price > sale, language == QLatin1String("ar"));
        s.shoot(QStringLiteral("course_editor_bottom_") + language + QLatin1Char('_') + theme);
    }

    // Both directions and themes: the kind chips run from the start side.
    void lessonSheetLooks_data() { kp::test::addLookRows(); }
    void lessonSheetLooks()
    {
        QFETCH(QString, language);
        QFETCH(QString, theme);
        // Set before the sheet is built and before kp::tr() is called below, so that the shown and
        // the expected label are in the same language.
        kp::TranslationTable::instance()->setLanguage(language);
        kp::AppTheme::instance()->setMode(theme);
        Fixture f;
        f.server().on("GET", kOptions, Reply::ok(optionsJson()));
        auto *c = f.openEditor();
        QVERIFY(Fixture::waitFor([c] { return !c->isLoading(); }));
        kp::test::ScreenHarness s(QStringLiteral("instructor/CourseEditorPage.qml"), c);
        kp::launch(c, kp::openLessonEditor(c, section(),
                                           lesson({{"video_source", "bunny"},
                                                   {"video_url", "https://iframe.mediadelivery.net/embed/1/a"},
                                                   {"advanced", true}})));
        QVERIFY(s.settled(QStringLiteral("lessonSave")));
        const qreal video = kp::test::ScreenHarness::rectOf(s.shown(QStringLiteral("lessonKind-video"))).x();
        const qreal file = kp::test::ScreenHarness::rectOf(s.shown(QStringLiteral("lessonKind-file"))).x();
        // Video is at the start of the row of chips and file further along, so video lies to the
        // right of file only in Arabic.
        QCOMPARE(video > file, language == QLatin1String("ar"));
        QVERIFY(s.shown(QStringLiteral("lessonKind-video"))->property("selected").toBool());
        // The source stored with the lesson has to be the one chosen in the list, shown by its
        // translated label and not by the stored word.
        QCOMPARE(textOf(s.shown(QStringLiteral("lessonSource")), "currentText"),
                 kp::tr(QStringLiteral("Bunny Stream link")));
        s.shoot(QStringLiteral("lesson_sheet_") + language + QLatin1Char('_') + theme);
    }
};

QTEST_MAIN(TestEditorScreens)
#include "tst_editor_screens.moc"
