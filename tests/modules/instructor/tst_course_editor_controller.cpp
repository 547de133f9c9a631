// The course editor over the fake academy: the form filled from a course,
// the checks before anything is sent, the multipart parts a save sends (a
// co-instructor's without pricing), where a save leads, a course that fails
// to load, and the text conversions that must survive any number of saves.
#include "editor_fixture.h"

#include "framework/translation_table.h"

#include <QtTest>

using namespace instructor_test;

namespace {

const char *const kCourse = "/api/v1/instructor/courses/301/builder";
// The id is part of the edit path and absent from the path for a new course, so the path of a POST
// shows which of the two a save did.
const char *const kSaveEdit = "/api/v1/instructor/courses/301";
const char *const kSaveNew = "/api/v1/instructor/courses";

// Null means the editor did not open or was still loading at the time limit. A load that ended
// with an error still returns the controller, so callers check hasCourse() or hasOptions()
// themselves.
kp::CourseEditorController *loaded(Fixture &f, const QVariant &argument = {})
{
    auto *c = f.openEditor(argument);
    if (!c || !Fixture::waitFor([c] { return !c->isLoading(); }))
        return nullptr;
    return c;
}

} // namespace

// Each test builds its own Fixture, so routes, replies and recorded requests do not carry over
// between tests or data rows. The functions ending in _data supply the rows for the test of the
// same name.
class TestCourseEditorController : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and data row. The toasts are compared as English text, so the language
    // must not depend on the machine.
    void init() { kp::TranslationTable::instance()->setLanguage(QStringLiteral("en")); }

    void plainDecodesStoredHtml_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        // A paragraph break becomes a single newline, and the last closing tag leaves none behind.
        // Tag names match in either case.
        QTest::newRow("two paragraphs, upper-case tags") << "<p>First line</p><P>Cash &amp; bank</P>"
                                                         << "First line\nCash & bank";
        QTest::newRow("line breaks") << "a<br>b<BR/>c<br />d"
                                     << "a\nb\nc\nd";
        QTest::newRow("named and numeric entities") << "&lt;b&gt; &quot;x&quot; &#39;y&#39; &#1605;&#x41;&nbsp;z"
                                                    << "<b> \"x\" 'y' \u0645A z";
        // Entities are decoded once: &amp;lt; becomes &lt; and stops there. A second pass would
        // turn it into a real less-than sign and change what the instructor typed.
        QTest::newRow("an escaped entity stays as typed") << "<p>&amp;lt;p&amp;gt; &amp;#39;</p>"
                                                          << "&lt;p&gt; &#39;";
        // Dropping a tag keeps the text inside it and adds no newline or space.
        QTest::newRow("other tags dropped") << "<div><strong>Bold</strong> move</div>"
                                            << "Bold move";
        // Blanks inside the paragraph go as well as those around it, so trimming must also take
        // effect on the text left once the tags are gone.
        QTest::newRow("blanks at the ends") << "  <p> x </p>\n"
                                            << "x";
        QTest::newRow("empty") << ""
                               << "";
    }
    void plainDecodesStoredHtml()
    {
        QFETCH(QString, html);
        QFETCH(QString, text);
        QCOMPARE(kp::CourseEditorController::_plain(html), text);
    }

    // What is typed is sent as paragraphs, and loading and saving it again,
    // ten times over, sends the very same text.
    void typedTextSurvivesSaves_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        // Three typed lines give two paragraphs: the blank line is dropped and the second line
        // loses its outer spaces.
        QTest::newRow("less-than, ampersand, blank line, spaces")
            << "Costs < revenue & more\n\n   second line  "
            << "<p>Costs &lt; revenue &amp; more</p><p>second line</p>";
        // Every ampersand is escaped, even one that already starts an entity; otherwise the typed
        // &lt; would come back from the next load as a less-than sign.
        QTest::newRow("an entity typed") << "x &lt; y &amp; &#39;"
                                         << "<p>x &amp;lt; y &amp;amp; &amp;#39;</p>";
        // Typed tags are text, so the whole line ends up inside one paragraph with its angle
        // brackets escaped.
        QTest::newRow("tags typed") << "<p>hi</p> <br>"
                                    << "<p>&lt;p&gt;hi&lt;/p&gt; &lt;br&gt;</p>";
        // Quotes and apostrophes go out unchanged; the ampersand and the angle brackets are what
        // gets escaped.
        QTest::newRow("quotes and greater-than") << "He said \"stop\" & it's 5 > 3"
                                                 << "<p>He said \"stop\" &amp; it's 5 &gt; 3</p>";
        // Lines of nothing but blanks produce no empty paragraphs. The description part is still
        // sent, with no content.
        QTest::newRow("blank") << "  \n \n"
                               << "";
    }
    void typedTextSurvivesSaves()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        Fixture f;
        // Plays the server's record: the POST handler writes the sent description into it and the
        // GET handler returns it, so each round loads what the round before saved.
        Json stored = courseJson();
        f.server().on("GET", kOptions, Reply::ok(optionsJson()));
        f.server().on("GET", kCourse, [&](const Request &) { return Reply::ok(stored); });
        f.server().on("POST", kSaveEdit, [&](const Request &r) {
            for (const auto &part : r.parts())
                if (part.name == QLatin1String("description"))
                    stored["description"] = part.content.toStdString();
            return Reply::ok(stored);
        });
        for (int save = 0; save < 10; ++save) {
            auto *c = loaded(f, qint64(301));
            QVERIFY(c && c->hasCourse());
            // Typed in the first round only. Later rounds send whatever loading made of the stored
            // HTML, which is where an escaping slip would build up.
            if (save == 0)
                c->setDescription(typed);
            // Forgets the earlier rounds, so the count of one below is about this save alone.
            f.server().clearRequests();
            kp::test::await(c->save());
            const auto posts = f.server().requests("POST", kSaveEdit);
            QCOMPARE(posts.size(), 1);
            // On failure the message gives the round, counted from 1, and the parts that were
            // sent.
            QVERIFY2(partsOf(posts.first()).contains(QStringLiteral("description=") + sent),
                     qPrintable(QStringLiteral("save %1: ").arg(save + 1) + partsOf(posts.first()).join(" | ")));
            // A saved edit returns to the dashboard; the next round then opens a fresh editor.
            QCOMPARE(f.router->currentPath(), QStringLiteral("/instructor"));
        }
    }

    void loadFillsTheForm_data()
    {
        QTest::addColumn<QString>("extra"); // JSON merged into the course
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("salePrice");
        QTest::addColumn<bool>("paid");
        // The number 150.0 is shown without a decimal point or trailing zeros.
        QTest::newRow("whole price") << R"({"price":150.0})"
                                     << "150"
                                     << "" << true;
        QTest::newRow("fraction and a sale price") << R"({"price":99.5,"discount_price":80})"
                                                   << "99.5"
                                                   << "80" << true;
        // A price of 0 fills the field with nothing rather than with "0".
        QTest::newRow("free, price 0") << R"({"course_type":"free","price":0})"
                                       << ""
                                       << "" << false;
        // The null removes course_type from the course. A missing type counts as free, yet the
        // price of 12 still shows in the form.
        QTest::newRow("no type is free") << R"({"course_type":null,"price":12})"
                                         << "12"
                                         << "" << false;
    }
    void loadFillsTheForm()
    {
        QFETCH(QString, extra);
        QFETCH(QString, price);
        QFETCH(QString, salePrice);
        QFETCH(bool, paid);
        Fixture f;
        // Replaces the usual description with two paragraphs, one of them in upper-case tags, to
        // check the decoding through a real load too.
        Json course = courseJson({{"description", "<p>Who it is for</p><P>Input &amp; output</P>"}});
        const Json changes = Json::parse(extra.toStdString());
        // Null stands for a key the server does not send, so it is erased; other values replace or
        // add a key.
        for (const auto &[key, value] : changes.items())
            if (value.is_null())
                course.erase(key);
            else
                course[key] = value;
        f.server().on("GET", kOptions, Reply::ok(optionsJson()));
        f.server().on("GET", kCourse, Reply::ok(course));
        auto *c = loaded(f, qint64(301));
        QVERIFY(c && c->hasCourse());
        QCOMPARE(c->title(), QStringLiteral("VAT in Practice"));
        QCOMPARE(c->summary(), QStringLiteral("Returns step by step"));
        QCOMPARE(c->description(), QStringLiteral("Who it is for\nInput & output"));
        QCOMPARE(c->outcomes(), QStringLiteral("File a return\nReclaim input tax"));
        QCOMPARE(c->price(), price);
        QCOMPARE(c->salePrice(), salePrice);
        QCOMPARE(c->isPaid(), paid);
        // The form holds positions, not ids: category 9 and level 2 are the second entries of
        // their lists in optionsJson(), hence index 1 for both.
        QCOMPARE(c->categoryIndex(), 1);
        QCOMPARE(c->levelIndex(), 1);
        QCOMPARE(c->coverUrl(), QStringLiteral("https://academy.example.com/covers/301.png"));
        // Filling the form from the server must not count as a change, or leaving an untouched
        // course would ask for confirmation.
        QVERIFY(!c->unsavedWork()); // nothing typed yet
    }

    void checksBeforeSending_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("noLevels");
        QTest::addColumn<QString>("price"); // empty with paid false: free
        QTest::addColumn<bool>("paid");
        QTest::addColumn<QString>("toast");
        const QString price = QStringLiteral("Enter a price above zero, or make the course free");
        // The price is valid here, so the title is the one thing left to refuse.
        QTest::newRow("spaces-only title") << "   " << false << "120" << true << "Give your course a title";
        // The course is free and has a title, which leaves the empty level list as the cause.
        QTest::newRow("no levels offered") << "VAT" << true << "" << false << "Choose a category and level";
        QTest::newRow("paid at 0") << "VAT" << false << "0" << true << price;
        // Zero, empty, negative and non-numeric prices share one toast, so text that does not
        // parse must not pass as a price.
        QTest::newRow("paid, empty price") << "VAT" << false << "" << true << price;
        QTest::newRow("paid at -3") << "VAT" << false << "-3" << true << price;
        QTest::newRow("paid at abc") << "VAT" << false << "abc" << true << price;
    }
    void checksBeforeSending()
    {
        QFETCH(QString, title);
        QFETCH(bool, noLevels);
        QFETCH(QString, price);
        QFETCH(bool, paid);
        QFETCH(QString, toast);
        Fixture f;
        f.server().on("GET", kOptions, Reply::ok(noLevels ? optionsJson({{"levels", Json::array()}}) : optionsJson()));
        // Without an argument the editor starts a new course, so the options load but there is no
        // course.
        auto *c = loaded(f);
        QVERIFY(c && c->hasOptions() && !c->hasCourse());
        // The first level is preselected when there is one; an empty list leaves -1, which the
        // save must refuse.
        QCOMPARE(c->levelIndex(), noLevels ? -1 : 0);
        c->setTitle(title);
        c->setPaid(paid);
        c->setPrice(price);
        kp::test::await(c->save());
        QVERIFY(f.server().requests("POST", kSaveNew).isEmpty());
        QCOMPARE(f.overlays->toastText(), toast);
        QVERIFY(f.overlays->isToastError());
        QCOMPARE(c->title(), title); // nothing typed is lost
        // The saving state has to end after a refused check too, so the instructor can correct the
        // form and try again.
        QVERIFY(!c->isSaving());
    }

    // The parts in order, the cover only when picked, pricing only for the
    // primary instructor; then a new course gives way to its curriculum and
    // an edit pops with true.
    void saveSendsTheForm_data()
    {
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<bool>("primary");
        QTest::addColumn<bool>("paid");
        QTest::addColumn<bool>("cover");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("pricing");
        // The test types 99 into both price fields, yet a free course sends price 0 and an empty
        // discount. Both parts are still present.
        QTest::newRow("new, free with a price typed") << QVariant() << true << false << false << kSaveNew
                                                      << QStringList{"course_type=free", "price=0", "discount_price="};
        // The argument is the text "12", not a qint64 id, and the editor treats it as a new
        // course.
        QTest::newRow("new, paid, with a cover")
            << QVariant(QStringLiteral("12")) << true << true << true << kSaveNew
            << QStringList{"course_type=paid", "price=120.5", "discount_price=99", "thumbnail<cover 1.png>"};
        QTest::newRow("edit by the primary") << QVariant(qint64(301)) << true << true << false << kSaveEdit
                                             << QStringList{"course_type=paid", "price=120.5", "discount_price=99"};
        // The test still sets the paid flag and both prices; none of the three pricing parts may
        // be sent, while the picked cover is.
        QTest::newRow("edit by a co-instructor")
            << QVariant(qint64(301)) << false << true << true << kSaveEdit << QStringList{"thumbnail<cover 1.png>"};
    }
    void saveSendsTheForm()
    {
        QFETCH(QVariant, argument);
        QFETCH(bool, primary);
        QFETCH(bool, paid);
        QFETCH(bool, cover);
        QFETCH(QString, path);
        QFETCH(QStringList, pricing);
        Fixture f;
        const Json course = courseJson({{"is_primary_instructor", primary}});
        f.server().on("GET", kOptions, Reply::ok(optionsJson()));
        f.server().on("GET", kCourse, Reply::ok(course));
        // Answers with an id of its own, 333, so the check on the curriculum's argument shows that
        // the id came from this reply.
        f.server().on("POST", kSaveNew, Reply::ok(courseJson({{"id", 333}})));
        f.server().on("POST", kSaveEdit, Reply::ok(course));
        f.router->open(QStringLiteral("/instructor"));
        // The task finishes when the editor's route closes with a result, so it is kept here and
        // awaited after the save.
        QCoro::Task<QVariant> closing = f.router->openForResult(QStringLiteral("/instructor/course-editor"), argument);
        auto *c = qobject_cast<kp::CourseEditorController *>(f.router->currentController());
        QVERIFY(c && Fixture::waitFor([c] { return !c->isLoading(); }));
        // Mirrors the editor's rule: a qint64 argument names a course to edit, while no value or a
        // string means a new one.
        const bool edit = argument.metaType().id() == QMetaType::LongLong;
        QCOMPARE(c->hasCourse(), edit);
        QCOMPARE(c->showsPricing(), primary);
        // An edit keeps the loaded values and a new course is typed to match them, so one expected
        // list serves both. The extra spaces in the title and summary must be trimmed.
        if (!edit) {
            c->setTitle(QStringLiteral("  VAT in Practice "));
            c->setCategoryIndex(1);
            c->setLevelIndex(1);
            c->setSummary(QStringLiteral("Returns step by step "));
            c->setDescription(QStringLiteral("Input & output tax"));
            c->setOutcomes(QStringLiteral("File a return\nReclaim input tax"));
        }
        c->setPaid(paid);
        // The spaces around 120.5 must not reach the server.
        c->setPrice(paid ? QStringLiteral(" 120.5 ") : QStringLiteral("99"));
        c->setSalePrice(QStringLiteral("99"));
        if (cover) {
            const QString picked = f.file(QStringLiteral("cover 1.png"));
            f.picker->answer = picked;
            kp::test::await(c->pickThumbnail());
            // Until it is saved, the cover is shown from the picked local file.
            QCOMPARE(c->coverUrl(), QUrl::fromLocalFile(picked).toString());
        }
        // A successful save leaves the editor, so c may dangle from here on. The QPointer turns
        // null when the object is deleted.
        const QPointer<kp::CourseEditorController> editor(c);
        kp::test::await(c->save());

        const auto posts = f.server().requests("POST", path);
        QCOMPARE(posts.size(), 1);
        const QStringList expected = QStringList{"title=VAT in Practice",
                                                 "category_id=9",
                                                 "level_id=2",
                                                 "short_description=Returns step by step",
                                                 "description=<p>Input &amp; output tax</p>",
                                                 "outcomes=File a return\nReclaim input tax"}
                                     + pricing;
        // List equality also checks the order and rules out extra parts, such as pricing sent for
        // a co-instructor.
        QCOMPARE(partsOf(posts.first()), expected);
        // 64 bytes is the default size of file(), so the content was sent as well as the name.
        if (cover)
            QCOMPARE(posts.first().parts().last().content.size(), 64);
        QVERIFY(!f.overlays->isToastError());
        if (edit) {
            QCOMPARE(f.overlays->toastText(), QStringLiteral("Saved"));
            // The awaited result, true, tells the screen below that the course changed. The task
            // is moved because it cannot be copied.
            QCOMPARE(kp::test::await(std::move(closing)), QVariant(true));
            QCOMPARE(f.router->currentPath(), QStringLiteral("/instructor"));
        } else {
            QCOMPARE(f.overlays->toastText(), QStringLiteral("Course created. Now add your lessons."));
            QCOMPARE(f.router->currentPath(), QStringLiteral("/instructor/curriculum"));
            QCOMPARE(f.router->currentArguments(), QVariant(qint64(333)));
            QCOMPARE(f.router->depth(), 3); // replaced: back leads to the dashboard
        }
        // Deletion may need the event loop, so the test waits for it. A question about unsaved
        // changes would keep the editor alive and fail here.
        QVERIFY(Fixture::waitFor([&] { return !editor; })); // left at once, without asking
    }

    // An edit whose course does not load shows the error with a retry and
    // never sends a save (it would make a second course).
    void failedCourseLoadNeverSavesWithoutItsId()
    {
        Fixture f;
        f.server().on("GET", kOptions, Reply::ok(optionsJson()));
        // The options load while the course fails, so the editor has lists to choose from but no
        // course behind it.
        f.server().on("GET", kCourse, Reply::json({{"success", false}, {"message", "Server busy"}}, 503));
        auto *c = loaded(f, qint64(301));
        QVERIFY(c);
        QVERIFY(c->hasOptions() && !c->hasCourse());
        QCOMPARE(c->errorText(), QStringLiteral("Server busy"));
        // A form that would pass every check otherwise.
        c->setTitle(QStringLiteral("A title"));
        c->setCategoryIndex(0);
        c->setLevelIndex(0);
        kp::test::await(c->save());
        // Both paths are checked: a POST to the first would create a duplicate, and one to the
        // second would overwrite a course that was never shown.
        QVERIFY(f.server().requests("POST", kSaveNew).isEmpty());
        QVERIFY(f.server().requests("POST", kSaveEdit).isEmpty());

        // The new reply takes the place of the 503, so load() on the same controller acts as the
        // retry.
        f.server().on("GET", kCourse, Reply::ok(courseJson()));
        kp::test::await(c->load());
        QVERIFY(c->hasCourse());
        QCOMPARE(c->errorText(), QString());
        // The loaded title replaces the one typed while there was no course.
        QCOMPARE(c->title(), QStringLiteral("VAT in Practice"));
    }

    // A refusal keeps the form and the picked cover; the server's first
    // field error is the toast.
    void refusedSaveKeepsTheForm()
    {
        Fixture f;
        f.server().on("GET", kOptions, Reply::ok(optionsJson()));
        // The reply holds a general message and a field error; the toast must show the field
        // error, the more useful of the two.
        f.server().on("POST", kSaveNew,
                      Reply::json({{"success", false},
                                   {"message", "The given data was invalid."},
                                   {"errors", {{"title", Json::array({"The title is taken."})}}}},
                                  422));
        auto *c = loaded(f);
        QVERIFY(c);
        c->setTitle(QStringLiteral("VAT"));
        const QString picked = f.file(QStringLiteral("cover.png"));
        f.picker->answer = picked;
        kp::test::await(c->pickThumbnail());
        kp::test::await(c->save());
        QCOMPARE(f.overlays->toastText(), QStringLiteral("The title is taken."));
        QVERIFY(f.overlays->isToastError());
        QCOMPARE(c->title(), QStringLiteral("VAT"));
        QCOMPARE(c->thumbnailPathText(), picked);
        // The same controller is still current, so the refusal neither closed nor replaced the
        // editor.
        QCOMPARE(f.router->currentController(), c);
        QVERIFY(!c->isSaving());
        // A cancelled pick changes nothing.
        f.picker->answer.clear();
        // An empty answer from the picker means cancelled, and the earlier pick must survive it.
        kp::test::await(c->pickThumbnail());
        QCOMPARE(c->thumbnailPathText(), picked);
    }

    // Typed changes or a picked cover ask before the screen is left.
    void leavingAsksAboutChanges()
    {
        Fixture f;
        f.server().on("GET", kOptions, Reply::ok(optionsJson()));
        f.server().on("GET", kCourse, Reply::ok(courseJson()));
        auto *c = loaded(f, qint64(301));
        QVERIFY(c && c->hasCourse());
        QVERIFY(!c->unsavedWork());
        c->setTitle(QStringLiteral("VAT in Practice 2"));
        QVERIFY(c->unsavedWork());
        c->setTitle(QStringLiteral("VAT in Practice"));
        // The form is compared with what was loaded, so typing the old title back leaves nothing
        // unsaved. A flag set on the first edit would fail here.
        QVERIFY(!c->unsavedWork());
        c->setLevelIndex(0);
        QVERIFY(c->unsavedWork());
        // Puts the loaded level back, so the cover is the one change left when unsavedWork() is
        // checked next.
        c->setLevelIndex(1);
        f.picker->answer = f.file(QStringLiteral("cover.png"));
        kp::test::await(c->pickThumbnail());
        QVERIFY(c->unsavedWork());
    }
};

// Supplies main() with an application object and runs the class. Because the Q_OBJECT class is
// declared in this .cpp, its moc file is included below it.
QTEST_MAIN(TestCourseEditorController)
#include "tst_course_editor_controller.moc"
