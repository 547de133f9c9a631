// The notes and bookmarks screens' controllers over the fake academy, on
// their real routes: notes grouped by course in first-note order, edits,
// deletions the server refuses coming back in place with a red toast, the
// bookmark toggle sent again when it answers "bookmarked", and where a tap
// leads.
#include "services/session_fixture.h"

#include "modules/learning/bookmarks_controller.h"
#include "modules/learning/notes_controller.h"
#include "support/await.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

namespace {

using kp::Json;
using kp::academy::Reply;
using kp::academy::Request;
using kp::test::await;

// A null title leaves the key out, while an empty string keeps the key with an empty value.
// Grouping has to treat both as a course without a title, so the rows below use both.
Json courseOf(const char *title, int id)
{
    return title ? Json{{"id", id}, {"title", title}} : Json{{"id", id}};
}

// A note; `course` null leaves the course out.
Json note(int id, const Json &course, int lesson = 0)
{
    // The text follows from the id, "n1" for note 1, which is what edits() expects to find after a
    // refusal.
    Json n = {{"id", id}, {"note", "n" + std::to_string(id)}, {"created_at", "2026-05-01T10:00:00Z"}};
    // Lesson 0 gives a lesson that is null, with the key still there.
    n["lesson"] = lesson ? Json{{"id", lesson}, {"title", "Lesson " + std::to_string(lesson)}} : Json();
    n["course"] = course;
    return n;
}

// Carries the message twice, at the top and as the first field error, so the expected toast text
// is the same whichever of the two the controller reads.
Reply refusal(const char *message)
{
    return Reply::json({{"success", false}, {"message", message}, {"errors", {{"id", Json::array({message})}}}}, 422);
}

// A signed-in session with both screens' routes. Replies have to be registered before open(),
// because opening a route starts the controller's load.
struct Fixture : session::Fixture {
    Fixture()
    {
        await(storage->setToken(QStringLiteral("tok")));
        const QUrl none(QStringLiteral("qrc:/none/Screen.qml"));
        router->addRoute(QStringLiteral("/notes"), none, &kp::makeNotesController);
        router->addRoute(QStringLiteral("/bookmarks"), none, &kp::makeBookmarksController);
        // Has no controller: the cases need the route just as a place to arrive at, and read its
        // path, arguments and parameters from the router.
        router->addRoute(QStringLiteral("/player"), none);
    }
    // Waits for the load to end, whether it succeeded or failed, so a failed load still returns
    // the controller and its error can be read.
    template <typename C> C *open(const QString &route)
    {
        router->open(route);
        auto *c = qobject_cast<C *>(router->currentController());
        // Null when it does not open, or its load never ends.
        if (c && !QTest::qWaitFor([c] { return !c->isLoading(); }))
            return nullptr;
        return c;
    }
    // A QNetworkReply stays a child of its manager until it is deleted, so no children means that
    // no request is still open. Cases call this before they count requests, so that a late or
    // second one is not missed. When nothing was sent it returns at once.
    bool idle()
    {
        auto *http = client->findChild<QNetworkAccessManager *>();
        return QTest::qWaitFor([http] { return http->findChildren<QNetworkReply *>().isEmpty(); });
    }
    int count(const char *method, const char *path) { return int(server().requests(method, path).size()); }
};

// Ids in the order the screen shows them; groupsOf() walks the same entries, so the two lists line
// up index by index.
QList<qint64> noteIds(const kp::NotesController *c)
{
    QList<qint64> ids;
    for (const kp::NoteEntry &e : c->entries())
        ids << e.note.id;
    return ids;
}

QStringList groupsOf(const kp::NotesController *c)
{
    QStringList groups;
    for (const kp::NoteEntry &e : c->entries())
        groups << e.group;
    return groups;
}

// A row without a lesson title gives "-", so it keeps its place in the list and can be compared.
QStringList lessonsOf(const kp::BookmarksController *c)
{
    QStringList titles;
    for (const kp::BookmarkEntry &e : c->entries())
        titles << e.lessonTitle().value_or(QStringLiteral("-"));
    return titles;
}

} // namespace

class TestNotesBookmarks : public QObject {
    Q_OBJECT
private slots:
    // Groups stand in the order of their first note; notes keep the list's
    // order inside them; no course, or no course title, is "Other".
    void grouping_data()
    {
        // The list travels as JSON text and is parsed again in grouping().
        QTest::addColumn<QByteArray>("notes"); // JSON
        QTest::addColumn<QList<qint64>>("ids");
        QTest::addColumn<QStringList>("groups");
        const auto row = [](const char *name, const Json &list, QList<qint64> ids, QStringList groups) {
            QTest::newRow(name) << QByteArray::fromStdString(list.dump()) << ids << groups;
        };
        // Course A comes first through note 1, so note 3 moves up to it and note 2 follows: 1, 3,
        // 2.
        row("A1, B1, A2",
            Json::array({note(1, courseOf("A", 1)), note(2, courseOf("B", 2)), note(3, courseOf("A", 1))}), {1, 3, 2},
            {"A", "A", "B"});
        // Note 1 has no course and note 3 has one without a title. Both fall into "Other", which
        // stands first because note 1 does; it is not pushed to the end.
        row("no course, then a course",
            Json::array({note(1, nullptr), note(2, courseOf("B", 2)), note(3, courseOf(nullptr, 3))}), {1, 3, 2},
            {"Other", "Other", "B"});
        // The course has an id, but its empty title puts the note under "Other" all the same.
        row("a course title that is empty", Json::array({note(1, courseOf("", 1)), note(2, courseOf("A", 2))}), {1, 2},
            {"Other", "A"});
    }
    void grouping()
    {
        QFETCH(QByteArray, notes);
        QFETCH(QList<qint64>, ids);
        QFETCH(QStringList, groups);
        Fixture f;
        f.server().on("GET", "/api/v1/notes", Reply::ok(Json::parse(notes.toStdString())));
        auto *c = f.open<kp::NotesController>(QStringLiteral("/notes"));
        QVERIFY(c);
        QVERIFY(c->errorText().isEmpty());
        QCOMPARE(noteIds(c), ids);
        QCOMPARE(groupsOf(c), groups);
        // All notes, with no course filter.
        QVERIFY(!f.server().requests("GET", "/api/v1/notes").first().query.hasQueryItem(QStringLiteral("course_id")));
    }

    // A deletion is at once; one the server refuses comes back where it
    // stood, with the refusal in a red toast.
    void deletions_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("accepted") << false;
        QTest::newRow("refused") << true;
    }
    void deletions()
    {
        QFETCH(bool, refused);
        Fixture f;
        // Note 2 is in the middle, so a return to its own place (1, 2, 3) differs from being added
        // at the end (1, 3, 2).
        f.server().on(
            "GET", "/api/v1/notes",
            Reply::ok(Json::array({note(1, courseOf("A", 1)), note(2, courseOf("A", 1)), note(3, courseOf("B", 2))})));
        f.server().on("DELETE", "/api/v1/notes/2",
                      refused ? refusal("This note cannot be deleted.") : Reply::ok(nullptr));
        auto *c = f.open<kp::NotesController>(QStringLiteral("/notes"));
        QVERIFY(c);
        // Holds the answers back, so the list can be checked while the deletion is still
        // undecided. It comes after open(), whose load would otherwise be held too and never end.
        f.server().hold();
        c->deleteNote(2);
        QCOMPARE(noteIds(c), (QList<qint64>{1, 3})); // gone at once
        // Makes sure the request has reached the server before it is released.
        QVERIFY(QTest::qWaitFor([&] { return f.server().heldCount() == 1; }));
        f.server().release();
        QVERIFY(f.idle());
        QCOMPARE(f.count("DELETE", "/api/v1/notes/2"), 1);
        QCOMPARE(noteIds(c), refused ? (QList<qint64>{1, 2, 3}) : (QList<qint64>{1, 3}));
        // An accepted deletion shows no toast at all; a refused one does.
        QCOMPARE(f.overlays->isToastVisible(), refused);
        if (refused) {
            QCOMPARE(f.overlays->toastText(), QStringLiteral("This note cannot be deleted."));
            QVERIFY(f.overlays->isToastError());
            // The note comes back into its group as well, not just into the list.
            QCOMPARE(groupsOf(c), (QStringList{"A", "A", "B"}));
        }
    }

    // An edit replaces the text once the server took it; a refusal keeps the
    // old text and shows the server's first error in red.
    void edits_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("accepted") << false;
        QTest::newRow("refused") << true;
    }
    void edits()
    {
        QFETCH(bool, refused);
        Fixture f;
        f.server().on("GET", "/api/v1/notes", Reply::ok(Json::array({note(1, courseOf("A", 1))})));
        f.server().on("PUT", "/api/v1/notes/1", refused ? refusal("Too long.") : Reply::ok(nullptr));
        auto *c = f.open<kp::NotesController>(QStringLiteral("/notes"));
        QVERIFY(c);
        // Returns after the server has answered, so the text and the toast below are final.
        await(c->edit(1, QStringLiteral("Debits on the left")));
        const QList<Request> sent = f.server().requests("PUT", "/api/v1/notes/1");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().json().value("note", std::string()), "Debits on the left");
        QCOMPARE(c->entries().first().note.text, refused ? QStringLiteral("n1") : QStringLiteral("Debits on the left"));
        // Both outcomes show a toast, so its colour is checked as well to tell success from
        // refusal.
        QCOMPARE(f.overlays->toastText(), refused ? QStringLiteral("Too long.") : QStringLiteral("Note updated."));
        QCOMPARE(f.overlays->isToastError(), refused);
    }

    // A tap opens the player on the note's lesson only with a course.
    void openingANote_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("lesson");
        QTest::newRow("with a course and a lesson") << 1 << "/player"
                                                    << "31";
        // A note on the course as a whole still opens the player, with an empty lesson.
        QTest::newRow("with a course, no lesson") << 2 << "/player"
                                                  << "";
        QTest::newRow("without a course") << 3 << "/notes"
                                          << "";
    }
    void openingANote()
    {
        QFETCH(int, id);
        QFETCH(QString, route);
        QFETCH(QString, lesson);
        Fixture f;
        // Note 3 has a lesson but no course; a lesson alone is not enough to open the player.
        f.server().on(
            "GET", "/api/v1/notes",
            Reply::ok(Json::array({note(1, courseOf("A", 12), 31), note(2, courseOf("A", 12)), note(3, nullptr, 31)})));
        auto *c = f.open<kp::NotesController>(QStringLiteral("/notes"));
        QVERIFY(c);
        c->open(id);
        QCOMPARE(f.router->current().path, route);
        if (route == QLatin1String("/player")) {
            // The player's route takes the course id as a qint64, so the type inside the QVariant
            // matters here as well as the value.
            QCOMPARE(f.router->current().arguments, QVariant(qint64(12)));
            // Tells an empty parameter from a missing one: the row without a lesson expects the
            // key to be there with an empty value.
            QVERIFY(f.router->current().parameters.contains(QStringLiteral("lesson")));
            QCOMPARE(f.router->current().parameter(QStringLiteral("lesson")), lesson);
        }
    }

    // Removing a bookmark toggles it on the server; when the toggle answers
    // "bookmarked" (it was gone already) it is toggled once more. Without a
    // numeric lesson id nothing is sent. A refusal brings the row back.
    void bookmarkRemoval_data()
    {
        QTest::addColumn<QByteArray>("lesson"); // JSON
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<int>("toggles");
        QTest::addColumn<bool>("comesBack");
        QTest::newRow("removed") << QByteArray(R"({"id":41,"title":"L"})") << QList<bool>{false} << 1 << false;
        // The first toggle answers true, meaning it has just set the bookmark again, so a second
        // one follows and answers false: two requests, and the row stays gone.
        QTest::newRow("removed elsewhere: toggled back off")
            << QByteArray(R"({"id":41,"title":"L"})") << QList<bool>{true, false} << 2 << false;
        QTest::newRow("no lesson") << QByteArray("null") << QList<bool>{} << 0 << false;
        // The row still leaves the list, but with no number to put in the address no request is
        // made.
        QTest::newRow("an id that is no number")
            << QByteArray(R"({"id":"x41","title":"L"})") << QList<bool>{} << 0 << false;
        // No answers are prepared, so the first toggle is already past the end of the list and the
        // handler refuses it.
        QTest::newRow("refused") << QByteArray(R"({"id":41,"title":"L"})") << QList<bool>{} << 1 << true;
    }
    void bookmarkRemoval()
    {
        QFETCH(QByteArray, lesson);
        QFETCH(QList<bool>, answers);
        QFETCH(int, toggles);
        QFETCH(bool, comesBack);
        Fixture f;
        // The row to remove stands between two others, so its return can be checked by place. The
        // last one has no lesson and shows as "-".
        f.server().on(
            "GET", "/api/v1/bookmarks",
            Reply::ok(Json::array({{{"lesson", {{"id", 40}, {"title", "First"}}}, {"course", courseOf("A", 1)}},
                                   {{"lesson", Json::parse(lesson.toStdString())}, {"course", courseOf("A", 1)}},
                                   {{"lesson", nullptr}, {"course", courseOf("B", 2)}}})));
        int answered = 0;
        // Gives out the answers in order and refuses once they run out. With {true, false} the
        // first two requests get those values and a third would be refused, bringing the row back
        // and failing the case.
        f.server().on("POST", "/api/v1/lessons/41/bookmark", [&](const Request &) {
            if (answered >= answers.size()) {
                ++answered;
                return refusal("Try again later.");
            }
            return Reply::ok({{"bookmarked", answers.at(answered++)}});
        });
        auto *c = f.open<kp::BookmarksController>(QStringLiteral("/bookmarks"));
        QVERIFY(c);
        QCOMPARE(c->entries().size(), 3);
        // Rows are addressed by their own key, not by lesson id, since a bookmark may have no
        // lesson or one whose id is not a number.
        c->removeBookmark(c->entries().at(1).key);
        QCOMPARE(c->entries().size(), 2); // gone at once
        // Covers the second toggle too, which is sent after the first one has answered.
        QVERIFY(f.idle());
        QCOMPARE(f.count("POST", "/api/v1/lessons/41/bookmark"), toggles);
        QCOMPARE(c->entries().size(), comesBack ? 3 : 2);
        QCOMPARE(f.overlays->isToastVisible(), comesBack);
        if (comesBack) {
            // The refused row is back in the middle, between its old neighbours.
            QCOMPARE(lessonsOf(c), (QStringList{"First", "L", "-"}));
            QCOMPARE(f.overlays->toastText(), QStringLiteral("Try again later."));
            QVERIFY(f.overlays->isToastError());
        }
    }

    // A tap opens the player on the bookmarked lesson only with a course.
    void openingABookmark_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("lesson");
        QTest::newRow("a lesson of a course") << 0 << "/player"
                                              << "40";
        // A bookmark with a course but no lesson opens the player on the course, as a note does.
        QTest::newRow("a course without its lesson") << 1 << "/player"
                                                     << "";
        QTest::newRow("no course") << 2 << "/bookmarks"
                                   << "";
    }
    void openingABookmark()
    {
        QFETCH(int, row);
        QFETCH(QString, route);
        QFETCH(QString, lesson);
        Fixture f;
        // The three rows have both parts, a course alone and a lesson alone. The missing part is
        // left out entirely here, where bookmarkRemoval() sends a null lesson.
        f.server().on("GET", "/api/v1/bookmarks",
                      Reply::ok(Json::array({{{"lesson", {{"id", 40}}}, {"course", courseOf("A", 12)}},
                                             {{"course", courseOf("A", 12)}},
                                             {{"lesson", {{"id", 40}}}}})));
        auto *c = f.open<kp::BookmarksController>(QStringLiteral("/bookmarks"));
        QVERIFY(c);
        c->open(c->entries().at(row).key);
        QCOMPARE(f.router->current().path, route);
        if (route == QLatin1String("/player")) {
            QCOMPARE(f.router->current().arguments, QVariant(qint64(12)));
            QVERIFY(f.router->current().parameters.contains(QStringLiteral("lesson")));
            QCOMPARE(f.router->current().parameter(QStringLiteral("lesson")), lesson);
        }
    }

    // A failed load shows its message; the retry runs without the loading view.
    void aFailedLoadAndItsRetry()
    {
        Fixture f;
        // The message comes in the body of a 503, and the controller shows that text, not one of
        // its own for the status.
        f.server().on("GET", "/api/v1/bookmarks", Reply::json({{"success", false}, {"message", "Maintenance"}}, 503));
        auto *c = f.open<kp::BookmarksController>(QStringLiteral("/bookmarks"));
        QVERIFY(c);
        QCOMPARE(c->errorText(), QStringLiteral("Maintenance"));
        // Takes the place of the earlier reply for the same address, so the retry meets a working
        // server.
        f.server().on("GET", "/api/v1/bookmarks", Reply::ok(Json::array({{{"lesson", {{"id", 40}}}}})));
        bool loadingSeen = false;
        // Listens during the retry, because a loading state that came and went would be over by
        // the time load() has ended and a check afterwards would miss it.
        QObject::connect(c, &kp::BookmarksController::loadingChanged, c, [&] { loadingSeen |= c->isLoading(); });
        await(c->load());
        QVERIFY(!loadingSeen);
        // The error of the first load has to be cleared by the success, or the screen would still
        // have a message to show beside the new row.
        QVERIFY(c->errorText().isEmpty());
        QCOMPARE(c->entries().size(), 1);
    }
};

// The class and its slots are written in this .cpp, so the moc output included below has to come
// after them.
QTEST_MAIN(TestNotesBookmarks)
#include "tst_notes_bookmarks.moc"
