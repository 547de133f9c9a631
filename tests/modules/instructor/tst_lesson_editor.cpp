// The lesson sheet's form over the fake academy: what a lesson opens with,
// the fields sent by kind and source (and nothing typed under another kind),
// the two checks, a kind or source change dropping the picked file, and a
// file going up with its progress reaching the whole.
#include "editor_fixture.h"

#include "framework/translation_table.h"

#include <QtTest>

using namespace instructor_test;

namespace {

// A new lesson is posted under its section and an edit goes to the lesson itself. The ids 12 and
// 55 have to agree with what section() and lesson() build, or the replies registered here would
// not match the editor's requests.
const char *const kNew = "/api/v1/instructor/sections/12/lessons";
const char *const kEdit = "/api/v1/instructor/lessons/55";

} // namespace

// Each test builds its own Fixture and LessonEditor, so no typed text, picked file or recorded
// request passes from one data row to the next. The server's replies and the picker's answer are
// set before the editor call that uses them.
class TestLessonEditor : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and again before each data row. Toasts and
    // labels are compared with English text below, so a language left over from elsewhere would
    // fail them.
    void init() { kp::TranslationTable::instance()->setLanguage(QStringLiteral("en")); }

    // The stored JSON holds only what a row wants to differ; lesson() fills in the rest. That is
    // where the "12" minutes come from in rows that give no duration.
    void opensWith_data()
    {
        QTest::addColumn<QString>("stored"); // JSON of the lesson; empty: a new one
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QStringList>("sources");
        // Order counts: the offered values are compared as a list, so moving an entry in the
        // editor's choices fails the rows that use this one.
        const QStringList video = {"youtube", "bunny", "url", "local"};
        const QStringList audio = {"url", "local"};
        // With no lesson given, the minutes open blank rather than as "0", and the kind and source
        // start as video and youtube.
        QTest::newRow("new") << ""
                             << "video"
                             << "youtube"
                             << ""
                             << ""
                             << "" << video;
        // "external" is not among the offered sources, so the editor falls back to "url" and keeps
        // the stored link in view.
        QTest::newRow("another source is a link")
            << R"({"video_source":"external","video_url":"https://cdn.example.com/a.mp4"})"
            << "video"
            << "url"
            << "https://cdn.example.com/a.mp4"
            << ""
            << "12" << video;
        // A source that is offered stays as stored. A duration of 0 opens as an empty field, the
        // same as for a new lesson.
        QTest::newRow("bunny kept") << R"({"video_source":"bunny","duration":0})"
                                    << "video"
                                    << "bunny"
                                    << ""
                                    << ""
                                    << "" << video;
        // The same stored source can give different results by kind: youtube is offered for video
        // but not for audio, so here it turns into "url" with its link kept.
        QTest::newRow("audio from a video site shows the link")
            << R"({"lesson_type":"audio","video_source":"youtube","video_url":"https://youtu.be/x"})"
            << "audio"
            << "url"
            << "https://youtu.be/x"
            << ""
            << "12" << audio;
        // Stored HTML is turned into plain text for typing: the border between two paragraphs
        // becomes one newline, "&amp;" becomes "&" and "&lt;" becomes "<". A text lesson offers no
        // sources, yet source() still answers "youtube".
        QTest::newRow("text of two paragraphs")
            << R"({"lesson_type":"text","content":"<p>Cash &amp; bank</p><p>a &lt; b</p>"})"
            << "text"
            << "youtube"
            << ""
            << "Cash & bank\na < b"
            << "12" << QStringList();
    }
    void opensWith()
    {
        QFETCH(QString, stored);
        QFETCH(QString, type);
        QFETCH(QString, source);
        QFETCH(QString, url);
        QFETCH(QString, content);
        QFETCH(QString, minutes);
        QFETCH(QStringList, sources);
        Fixture f;
        // Left empty, the optional makes the editor start a new lesson; isNew() has to follow that
        // and nothing else in the row.
        std::optional<kp::BuilderLesson> l;
        if (!stored.isEmpty())
            l = lesson(Json::parse(stored.toStdString()));
        // The fixture is declared before the editor and so is destroyed after it. Keep that order,
        // since the editor works with the controller the fixture opened.
        kp::LessonEditor editor(section(), l, f.openCurriculum());
        QCOMPARE(editor.isNew(), stored.isEmpty());
        QCOMPARE(editor.sectionTitle(), QStringLiteral("Input tax"));
        QCOMPARE(editor.type(), type);
        QCOMPARE(editor.source(), source);
        QCOMPARE(editor.url(), url);
        QCOMPARE(editor.content(), content);
        QCOMPARE(editor.duration(), minutes);
        QCOMPARE(editor.preview(), false);
        // Each source is a map made for the view; only its "value" is compared, so wording shown
        // to the user can change without failing this test.
        QStringList offered;
        for (const QVariant &entry : editor.sources())
            offered << entry.toMap().value(QStringLiteral("value")).toString();
        QCOMPARE(offered, sources);
    }

    // Only the fields of the kind chosen are sent; a file goes as
    // "video_file" whatever the kind.
    void savesTheFieldsOfItsKind_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QString>("stored"); // JSON merged into the lesson
        QTest::addColumn<QString>("type");   // empty: unchanged
        QTest::addColumn<QString>("source"); // empty: unchanged
        QTest::addColumn<QString>("minutes");
        // When true, a file named lecture.mp4 is picked before the save.
        QTest::addColumn<bool>("file");
        QTest::addColumn<QStringList>("parts");
        // Kind and source are left alone, so this also shows that a new lesson's defaults, video
        // and youtube, are sent without being chosen.
        QTest::newRow("video link") << false << "{}"
                                    << ""
                                    << ""
                                    << "45" << false
                                    << QStringList{"title=Reclaiming VAT", "lesson_type=video",
                                                   "duration=45",          "is_preview=1",
                                                   "video_source=youtube", "video_url=https://youtu.be/vat"};
        // The link is typed in this row too, but a local source sends the file in its place. Empty
        // minutes go out as 0.
        QTest::newRow("uploaded video") << false << "{}"
                                        << ""
                                        << "local"
                                        << "" << true << QStringList{"title=Reclaiming VAT", "lesson_type=video",
                                                                     "duration=0",           "is_preview=1",
                                                                     "video_source=local",   "video_file<lecture.mp4>"};
        // "1.5" is not a whole number, so the duration goes out as 0 rather than 1. The text is
        // split at line breaks, the blank line gives no empty paragraph, each piece is trimmed,
        // and "&", "<" and ">" are escaped.
        QTest::newRow("text drops the link")
            << true << "{}"
            << "text"
            << ""
            << "1.5" << false
            << QStringList{"title=Reclaiming VAT", "lesson_type=text", "duration=0", "is_preview=1",
                           "content=<p>Cash &amp; bank</p><p>a &lt; b &gt; c</p>"};
        // A pdf has no source to choose and goes as "local" even when nothing was picked; there is
        // simply no "video_file" part. Minutes that are not a number become 0.
        QTest::newRow("pdf without a file is local") << true << "{}"
                                                     << "pdf"
                                                     << ""
                                                     << "abc" << false
                                                     << QStringList{"title=Reclaiming VAT", "lesson_type=pdf",
                                                                    "duration=0", "is_preview=1", "video_source=local"};
        QTest::newRow("file kind with a file")
            << false << "{}"
            << "file"
            << ""
            << "3" << true << QStringList{"title=Reclaiming VAT", "lesson_type=file",   "duration=3",
                                          "is_preview=1",         "video_source=local", "video_file<lecture.mp4>"};
        // The fallback seen on opening also decides what is sent: stored "bunny" is not offered
        // for audio, so the save writes "url" together with the typed link.
        QTest::newRow("audio stored from a video site sends a link")
            << true << R"({"lesson_type":"audio","video_source":"bunny"})"
            << ""
            << ""
            << "7" << false
            << QStringList{"title=Reclaiming VAT", "lesson_type=audio", "duration=7",
                           "is_preview=1",         "video_source=url",  "video_url=https://youtu.be/vat"};
        // A kind outside those chosen in the other rows survives an edit. Neither source, link nor
        // text goes with it, though a link and a text were typed.
        QTest::newRow("scorm keeps its kind")
            << true << R"({"lesson_type":"scorm"})"
            << ""
            << ""
            << "20" << false << QStringList{"title=Reclaiming VAT", "lesson_type=scorm", "duration=20", "is_preview=1"};
    }
    void savesTheFieldsOfItsKind()
    {
        QFETCH(bool, existing);
        QFETCH(QString, stored);
        QFETCH(QString, type);
        QFETCH(QString, source);
        QFETCH(QString, minutes);
        QFETCH(bool, file);
        QFETCH(QStringList, parts);
        Fixture f;
        // Both paths answer whatever the row, so a save sent to the wrong one shows up in the
        // request count below and not as a failed request.
        f.server().on("POST", kNew, Reply::ok(Json{{"id", 56}}));
        f.server().on("POST", kEdit, Reply::ok(Json{{"id", 55}}));
        kp::Controller *owner = f.openCurriculum();
        std::optional<kp::BuilderLesson> l;
        if (existing)
            l = lesson(Json::parse(stored.toStdString()));
        kp::LessonEditor editor(section(), l, owner);
        QSignalSpy finished(&editor, &kp::LessonEditor::finished);
        // Every field is filled, including those the row's kind must leave out, and with stray
        // spaces around the values. The expected parts therefore show both the trimming and the
        // dropping.
        editor.setTitle(QStringLiteral("  Reclaiming VAT "));
        editor.setUrl(QStringLiteral(" https://youtu.be/vat "));
        editor.setContent(QStringLiteral("Cash & bank\n\n a < b > c "));
        editor.setDuration(minutes);
        editor.setPreview(true);
        if (!type.isEmpty())
            editor.chooseType(type);
        if (!source.isEmpty())
            editor.chooseSource(source);
        // The pick comes after the kind and source are chosen, because changing either of them
        // drops a picked file.
        if (file) {
            f.picker->answer = f.file(QStringLiteral("lecture.mp4"));
            kp::test::await(editor.pick());
            QCOMPARE(editor.fileLabel(), QStringLiteral("lecture.mp4"));
        }
        QVERIFY(owner->holdsDraft()); // typed: leaving would ask
        QVERIFY(kp::test::await(editor.save()));
        // Only the path that fits the row is counted: lesson 55 for an edit, section 12 for a new
        // one. Exactly one request also rules out a save sent twice.
        const auto posts = f.server().requests("POST", existing ? kEdit : kNew);
        QCOMPARE(posts.size(), 1);
        QCOMPARE(partsOf(posts.first()), parts);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(f.overlays->toastText(),
                 existing ? QStringLiteral("Lesson updated.") : QStringLiteral("Lesson added."));
        // A successful save gives up the draft, so leaving the screen no longer asks.
        QVERIFY(!owner->holdsDraft());
    }

    // These are the checks made before a request. Rows with a toast must stop there; the row
    // without one must reach the server.
    void checksBeforeSending_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("toast"); // empty: sent
        // Two spaces count as no title. The kind is text, which needs no link, so the title alone
        // can be the cause of the refusal.
        QTest::newRow("blank title") << "  "
                                     << "text"
                                     << ""
                                     << ""
                                     << "Give the lesson a title";
        // A link of one space is treated as missing, just as an empty one is in the audio row
        // below.
        QTest::newRow("video without its link") << "A"
                                                << "video"
                                                << "youtube"
                                                << " "
                                                << "Paste the video link";
        QTest::newRow("audio without its link") << "A"
                                                << "audio"
                                                << "url"
                                                << ""
                                                << "Paste the video link";
        // The link is needed only when the source is a link. A local video with no file picked
        // passes the checks and is posted.
        QTest::newRow("upload without a file is sent") << "A"
                                                       << "video"
                                                       << "local"
                                                       << ""
                                                       << "";
    }
    void checksBeforeSending()
    {
        QFETCH(QString, title);
        QFETCH(QString, type);
        QFETCH(QString, source);
        QFETCH(QString, url);
        QFETCH(QString, toast);
        Fixture f;
        f.server().on("POST", kNew, Reply::ok(Json{{"id", 56}}));
        kp::LessonEditor editor(section(), std::nullopt, f.openCurriculum());
        editor.setTitle(title);
        editor.chooseType(type);
        if (!source.isEmpty())
            editor.chooseSource(source);
        editor.setUrl(url);
        // save() resolves to false when a check stops it, and true once the server has accepted
        // the lesson.
        const bool sent = kp::test::await(editor.save());
        QCOMPARE(sent, toast.isEmpty());
        QCOMPARE(f.server().requests("POST", kNew).size(), toast.isEmpty() ? 1 : 0);
        if (!toast.isEmpty()) {
            QCOMPARE(f.overlays->toastText(), toast);
            QVERIFY(f.overlays->isToastError());
        }
        // The saving flag has to be down on both paths; if a stopped check left it up, the sheet
        // would look busy with no request running.
        QVERIFY(!editor.isSaving());
    }

    // A change of kind or source, or the chosen kind tapped again, drops
    // the picked file.
    void kindOrSourceChangeDropsTheFile_data()
    {
        // Whether the stored lesson already has an upload. It decides the label once the picked
        // file is gone: "Replace the uploaded file" or "Choose a file".
        QTest::addColumn<bool>("hasFile");
        QTest::addColumn<QString>("kind");   // chosen after the pick; empty: none
        QTest::addColumn<QString>("source"); // chosen after the pick; empty: none
        QTest::addColumn<QString>("label");
        QTest::newRow("to pdf") << false << "pdf"
                                << ""
                                << "Choose a file";
        QTest::newRow("to pdf, a file stored") << true << "pdf"
                                               << ""
                                               << "Replace the uploaded file";
        // The lesson is a video already, so nothing changes in its kind, and the picked file still
        // goes.
        QTest::newRow("video tapped again") << false << "video"
                                            << ""
                                            << "Choose a file";
        QTest::newRow("source change") << false << ""
                                       << "url"
                                       << "Choose a file";
        // With both columns empty the test calls chooseSource with an empty string, which ends up
        // as "url".
        QTest::newRow("an empty source is a link") << false << ""
                                                   << ""
                                                   << "Choose a file";
    }
    void kindOrSourceChangeDropsTheFile()
    {
        QFETCH(bool, hasFile);
        QFETCH(QString, kind);
        QFETCH(QString, source);
        QFETCH(QString, label);
        Fixture f;
        // The lesson starts from the local source, the state in which a video needs an upload and
        // a file can be picked.
        kp::LessonEditor editor(section(), lesson({{"video_source", "local"}, {"has_file", hasFile}}),
                                f.openCurriculum());
        QVERIFY(editor.needsUpload());
        f.picker->answer = f.file(QStringLiteral("lecture.mp4"));
        kp::test::await(editor.pick());
        // The filters are joined first so the check does not depend on which entry holds the
        // pattern, only on mp4 being offered for a video.
        QVERIFY(f.picker->filters.join(QString()).contains(QStringLiteral("*.mp4")));
        QCOMPARE(editor.fileName(), QStringLiteral("lecture.mp4"));
        if (!kind.isEmpty())
            editor.chooseType(kind);
        else
            editor.chooseSource(source);
        // The file and its name must go together: a name left behind would show a file that the
        // next save does not send.
        QVERIFY(!editor.file());
        QCOMPARE(editor.fileName(), QString());
        // A source change is judged by the source ending as "url". A kind change is judged by the
        // label, which also shows whether an earlier upload is still on the server.
        if (kind.isEmpty())
            QCOMPARE(editor.source(), QStringLiteral("url"));
        else
            QCOMPARE(editor.fileLabel(), label);
    }

    // A file goes up whole and its progress reaches 100 %; a refusal keeps
    // what was typed and the file, the sheet open.
    void uploadReportsProgressAndKeepsTheFile()
    {
        Fixture f;
        QByteArray got;
        int answers = 0;
        // The content is kept on both calls, the second overwriting the first, so the comparison
        // at the end is about the retry. The counter refuses the first request with 422 and
        // accepts the next.
        f.server().on("POST", kEdit, [&](const Request &r) {
            for (const auto &part : r.parts())
                if (part.name == QLatin1String("video_file"))
                    got = part.content;
            if (answers++ == 0)
                return Reply::json({{"success", false},
                                    {"message", "The given data was invalid."},
                                    {"errors", {{"video_file", Json::array({"The video is too long."})}}}},
                                   422);
            return Reply::ok(Json{{"id", 55}});
        });
        kp::LessonEditor editor(section(), lesson({{"video_source", "local"}}), f.openCurriculum());
        QSignalSpy finished(&editor, &kp::LessonEditor::finished);
        // The length is 3,145,745 bytes, an odd number, so reading it in blocks of any even size
        // leaves a short last block. A lost tail would show in the byte comparison.
        const QString path = f.file(QStringLiteral("lecture.mp4"), 3 * 1024 * 1024 + 17);
        f.picker->answer = path;
        kp::test::await(editor.pick());
        QList<double> seen;
        // Connected after the pick, so the list holds only what progress() answered while saving.
        connect(&editor, &kp::LessonEditor::progressChanged, this, [&] { seen << editor.progress(); });

        // The refusal carries a general message and one for the file; the toast must show the
        // file's own. Without finished() the sheet stays open.
        QVERIFY(!kp::test::await(editor.save()));
        QCOMPARE(f.overlays->toastText(), QStringLiteral("The video is too long."));
        QVERIFY(f.overlays->isToastError());
        QCOMPARE(editor.fileName(), QStringLiteral("lecture.mp4"));
        QCOMPARE(editor.title(), QStringLiteral("Reclaiming VAT"));
        QCOMPARE(finished.count(), 0);

        // Values from the refused attempt are dropped, so the first one seen belongs to the retry.
        // Nothing is picked again: the kept file is sent.
        seen.clear();
        QVERIFY(kp::test::await(editor.save()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(got, file.readAll());
        // At least a start, a full bar and the closing value are expected. This also guards the
        // lookup of the last but one entry, which would be out of range in a shorter list.
        QVERIFY2(seen.size() >= 3, qPrintable(QString::number(seen.size())));
        QCOMPARE(seen.first(), 0.0);
        QCOMPARE(seen.at(seen.size() - 2), 1.0); // the whole, before the bar goes
        QCOMPARE(seen.last(), -1.0);
        // The closing -1 is left out, since it would break the order. A run such as 0, 0.4, 1, -1
        // passes; equal neighbours are allowed, a step back is not.
        QVERIFY(std::is_sorted(seen.begin(), seen.end() - 1));
        QCOMPARE(finished.count(), 1);
    }
};

// Supplies main() for this test program. The moc include after it is needed because the Q_OBJECT
// class is defined in a source file and not in a header.
QTEST_MAIN(TestLessonEditor)
#include "tst_lesson_editor.moc"
