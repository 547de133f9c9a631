// The curriculum builder over the fake academy: moves on a small tree (a
// table), the reorder body, one tree change at a time with older trees
// dropped, refusals that leave the tree, the dialogs that send nothing, and
// submitting through the readiness sheet.
#include "services/session_fixture.h"

#include "framework/translation_table.h"
#include "modules/instructor/curriculum_controller.h"
#include "support/held_replies.h"

#include <QtTest>

using kp::Json;
using kp::academy::Reply;
using kp::academy::Request;

namespace {

// Sections as "title:lesson ids", e.g. "A:1,2|B:3|C:".
Json tree(const QString &shape)
{
    Json sections = Json::array();
    qint64 sectionId = 100;
    for (const QString &part : shape.split(QLatin1Char('|'))) {
        const QString title = part.section(QLatin1Char(':'), 0, 0);
        Json lessons = Json::array();
        for (const QString &id : part.section(QLatin1Char(':'), 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
            lessons.push_back(
                Json{{"id", id.toLongLong()}, {"title", "Lesson " + id.toStdString()}, {"lesson_type", "video"}});
        sections.push_back(Json{{"id", ++sectionId}, {"title", title.toStdString()}, {"lessons", lessons}});
    }
    return sections;
}

Json course(const QString &shape, const Json &extra = Json::object())
{
    Json c = {{"id", 7}, {"title", "VAT in Practice"}, {"sections", tree(shape)}};
    for (const auto &item : extra.items())
        c[item.key()] = item.value();
    return c;
}

QString shapeOf(const QList<kp::BuilderSection> &sections)
{
    QStringList parts;
    for (const kp::BuilderSection &s : sections) {
        QStringList ids;
        for (const kp::BuilderLesson &l : s.lessons)
            ids << QString::number(l.id);
        parts << s.title + QLatin1Char(':') + ids.join(QLatin1Char(','));
    }
    return parts.join(QLatin1Char('|'));
}

QList<kp::BuilderSection> sectionsOf(const QString &shape)
{
    QList<kp::BuilderSection> out;
    for (const Json &s : tree(shape))
        out << kp::BuilderSection::fromJson(s);
    return out;
}

struct Fixture : session::Fixture {
    Fixture()
    {
        kp::test::await(storage->setToken(QStringLiteral("tok")));
        addAuth();
        router->addRoute(QStringLiteral("/instructor/curriculum"), QUrl(QStringLiteral("qrc:/none/Screen.qml")),
                         &kp::makeCurriculumController);
        server().setFallback([](const Request &) {
            return Reply::json(Json{{"success", false}, {"message", "Not found"}}, 404);
        });
    }
    kp::CurriculumController *open(const QVariant &argument = 7)
    {
        router->open(QStringLiteral("/instructor/curriculum"), argument);
        auto *c = qobject_cast<kp::CurriculumController *>(router->currentController());
        if (c)
            (void)QTest::qWaitFor([c] { return !c->isLoading(); });
        return c;
    }
    int count(const QByteArray &method, const QString &path) { return int(server().requests(method, path).size()); }
    // The modal on screen once it is up; empty when none comes.
    QVariantMap modal(const char *kind)
    {
        (void)QTest::qWaitFor([this, kind] { return overlays->modal().value("kind") == QLatin1String(kind); });
        return overlays->modal();
    }
    static bool waitFor(const std::function<bool()> &done) { return QTest::qWaitFor(done, 10000); }
};

} // namespace

class TestCurriculum : public QObject {
    Q_OBJECT

private slots:
    void init() { kp::TranslationTable::instance()->setLanguage(QStringLiteral("en")); }

    void moves_data()
    {
        QTest::addColumn<qint64>("section"); // 101, 102, 103 for A, B, C
        QTest::addColumn<qint64>("lesson");  // 0: the section itself
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("after"); // empty: no move
        QTest::newRow("lesson down inside") << 101LL << 1LL << 1 << "A:2,1|B:3|C:";
        QTest::newRow("second section's first up to the end of the first") << 102LL << 3LL << -1 << "A:1,2,3|B:|C:";
        QTest::newRow("last lesson down to the start of the next") << 101LL << 2LL << 1 << "A:1|B:2,3|C:";
        QTest::newRow("into an empty neighbour") << 102LL << 3LL << 1 << "A:1,2|B:|C:3";
        QTest::newRow("first lesson of the first section up") << 101LL << 1LL << -1 << "";
        QTest::newRow("section up") << 102LL << 0LL << -1 << "B:3|A:1,2|C:";
        QTest::newRow("last section down") << 103LL << 0LL << 1 << "";
        QTest::newRow("first section up") << 101LL << 0LL << -1 << "";
        QTest::newRow("a lesson no longer there") << 101LL << 3LL << 1 << "";
        QTest::newRow("a section no longer there") << 109LL << 0LL << 1 << "";
    }
    void moves()
    {
        QFETCH(qint64, section);
        QFETCH(qint64, lesson);
        QFETCH(int, step);
        QFETCH(QString, after);
        const auto moved = kp::curriculum::moved(sectionsOf("A:1,2|B:3|C:"), section,
                                                 lesson ? std::optional(lesson) : std::nullopt, step);
        QCOMPARE(moved ? shapeOf(*moved) : QString(), after);
    }

    // The menus offer exactly the moves that can be made.
    void rowsOfferOnlyPossibleMoves()
    {
        Fixture f;
        f.server().on("GET", "/api/v1/instructor/courses/7/builder", Reply::ok(course("A:1,2|B:3")));
        auto *c = f.open();
        QVERIFY(c && c->hasCourse());
        const QVariantList sections = c->sections();
        QCOMPARE(sections.size(), 2);
        const auto flags = [](const QVariant &row) {
            const QVariantMap m = row.toMap();
            return QString::fromLatin1("%1%2")
                .arg(m.value("canUp").toBool() ? 'U' : '-')
                .arg(m.value("canDown").toBool() ? 'D' : '-');
        };
        QCOMPARE(flags(sections.at(0)), QStringLiteral("-D"));
        QCOMPARE(flags(sections.at(1)), QStringLiteral("U-"));
        const QVariantList first = sections.at(0).toMap().value("lessons").toList();
        QCOMPARE(flags(first.at(0)), QStringLiteral("-D"));
        QCOMPARE(flags(first.at(1)), QStringLiteral("UD"));
        QCOMPARE(flags(sections.at(1).toMap().value("lessons").toList().at(0)), QStringLiteral("U-"));
        QCOMPARE(first.at(0).toMap().value("meta").toString(), QStringLiteral("Video"));
    }

    // The whole tree goes with a move, every section listed; the answer is
    // shown as the server orders it, with no reload.
    void aMoveSendsTheWholeTree()
    {
        Fixture f;
        f.server().on("GET", "/api/v1/instructor/courses/7/builder", Reply::ok(course("A:1,2|B:3|C:")));
        f.server().on("POST", "/api/v1/instructor/courses/7/curriculum/reorder", Reply::ok(course("B:3|A:2,1|C:")));
        auto *c = f.open();
        QVERIFY(c && c->hasCourse());
        c->move(102, 3, -1);
        QVERIFY(Fixture::waitFor(
            [&] { return !c->isBusy() && f.count("POST", "/api/v1/instructor/courses/7/curriculum/reorder") == 1; }));
        const Json body = f.server().requests("POST", "/api/v1/instructor/courses/7/curriculum/reorder").first().json();
        QCOMPARE(body,
                 Json::parse(
                     R"({"sections":[{"id":101,"lessons":[1,2,3]},{"id":102,"lessons":[]},{"id":103,"lessons":[]}]})"));
        QCOMPARE(shapeOf(c->course()->sections), QStringLiteral("B:3|A:2,1|C:"));
        QCOMPARE(f.count("GET", "/api/v1/instructor/courses/7/builder"), 1);
    }

    // A refusal: the server's message, the tree from before, no reload.
    void aRefusedMoveKeepsTheTree()
    {
        Fixture f;
        f.server().on("GET", "/api/v1/instructor/courses/7/builder", Reply::ok(course("A:1,2")));
        f.server().on("POST", "/api/v1/instructor/courses/7/curriculum/reorder",
                      Reply::json(Json{{"success", false}, {"message", "The course is under review."}}, 422));
        auto *c = f.open();
        c->move(101, 1, 1);
        QVERIFY(Fixture::waitFor([&] { return f.overlays->isToastVisible(); }));
        QCOMPARE(f.overlays->toastText(), QStringLiteral("The course is under review."));
        QVERIFY(!c->isBusy());
        QCOMPARE(shapeOf(c->course()->sections), QStringLiteral("A:1,2"));
        QCOMPARE(f.count("GET", "/api/v1/instructor/courses/7/builder"), 1);
    }

    // While a change is on its way no move starts (it would be built from a
    // tree about to change), and a tree asked for before the move never
    // replaces the move's answer, whichever lands last.
    void oneTreeChangeAtATime()
    {
        Fixture f;
        int gets = 0;
        f.server().on("GET", "/api/v1/instructor/courses/7/builder", [&gets](const Request &) {
            Reply reply = Reply::ok(course("A:1,2|B:3"));
            return ++gets == 1 ? reply : reply.after(std::chrono::milliseconds(200)); // the older lands last
        });
        f.server().on("POST", "/api/v1/instructor/courses/7/curriculum/reorder", Reply::ok(course("A:2,1|B:3")));
        auto *c = f.open();
        QVERIFY(c && c->hasCourse());
        kp::test::HeldReplies held(f.server());
        c->reload();
        c->move(101, 1, 1);
        QVERIFY(c->isBusy());
        c->move(102, 3, -1); // a second move meanwhile
        QVERIFY(Fixture::waitFor([&] { return f.server().heldCount() == 2; }));
        f.server().release();
        QVERIFY(held.settle(c, 2)); // both replies read
        QVERIFY(!c->isBusy());
        QCOMPARE(f.count("POST", "/api/v1/instructor/courses/7/curriculum/reorder"), 1);
        QCOMPARE(shapeOf(c->course()->sections), QStringLiteral("A:2,1|B:3"));
    }

    void deleteSectionAsksWithItsCount_data()
    {
        QTest::addColumn<int>("choice"); // the dialog's button; -1 dismissed
        QTest::addColumn<int>("deletes");
        QTest::newRow("cancel") << 0 << 0;
        QTest::newRow("dismissed") << -1 << 0;
        QTest::newRow("delete") << 1 << 1;
    }
    void deleteSectionAsksWithItsCount()
    {
        QFETCH(int, choice);
        QFETCH(int, deletes);
        Fixture f;
        f.server().on("GET", "/api/v1/instructor/courses/7/builder", Reply::ok(course("Basics:1,2,3|B:")));
        f.server().on("DELETE", "/api/v1/instructor/sections/101", Reply::ok(Json::object()));
        auto *c = f.open();
        c->deleteSection(101);
        const QVariantMap dialog = f.modal("dialog");
        QCOMPARE(dialog.value("text").toString(), QStringLiteral("Delete \"Basics\" and its 3 lessons?"));
        if (choice < 0)
            f.overlays->dismiss(dialog.value("id").toInt());
        else
            f.overlays->answerDialog(dialog.value("id").toInt(), choice);
        if (deletes) {
            QVERIFY(Fixture::waitFor(
                [&] { return f.count("GET", "/api/v1/instructor/courses/7/builder") == 2 && !c->isBusy(); }));
            QCOMPARE(f.overlays->toastText(), QStringLiteral("Section deleted."));
        } else {
            QVERIFY(Fixture::waitFor([&] { return f.overlays->modal().isEmpty(); }));
        }
        QCOMPARE(f.count("DELETE", "/api/v1/instructor/sections/101"), deletes);
    }

    void renameSendsTheTrimmedTitle_data()
    {
        QTest::addColumn<QVariant>("typed"); // invalid: the sheet dismissed
        QTest::addColumn<QString>("sent");   // empty: nothing sent
        QTest::newRow("trimmed") << QVariant("  Getting started ") << R"({"title":"Getting started"})";
        QTest::newRow("unchanged is sent too") << QVariant("B") << R"({"title":"B"})";
        QTest::newRow("spaces only") << QVariant("   ") << QString();
        QTest::newRow("dismissed") << QVariant() << QString();
    }
    void renameSendsTheTrimmedTitle()
    {
        QFETCH(QVariant, typed);
        QFETCH(QString, sent);
        Fixture f;
        f.server().on("GET", "/api/v1/instructor/courses/7/builder", Reply::ok(course("A:1|B:2")));
        f.server().on("PUT", "/api/v1/instructor/sections/102", Reply::ok(Json::object()));
        auto *c = f.open();
        c->renameSection(102);
        const QVariantMap sheet = f.modal("sheet");
        QCOMPARE(sheet.value("properties").toMap().value("initial").toString(), QStringLiteral("B"));
        f.overlays->finishSheet(sheet.value("id").toInt(), typed);
        if (!sent.isEmpty())
            QVERIFY(Fixture::waitFor([&] { return f.count("GET", "/api/v1/instructor/courses/7/builder") == 2; }));
        QVERIFY(Fixture::waitFor([&] { return !c->isBusy(); }));
        const auto puts = f.server().requests("PUT", "/api/v1/instructor/sections/102");
        QCOMPARE(puts.size(), sent.isEmpty() ? 0 : 1);
        if (!sent.isEmpty())
            QCOMPARE(puts.first().json(), Json::parse(sent.toStdString()));
    }

    void submitGoesThroughReadiness_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("submits");
        QTest::newRow("draft, yes") << "draft" << QVariant(true) << "Submit for Review" << 1;
        QTest::newRow("rejected, yes") << "rejected" << QVariant(true) << "Resubmit for Review" << 1;
        QTest::newRow("fix first") << "draft" << QVariant(false) << "Submit for Review" << 0;
        QTest::newRow("dismissed") << "draft" << QVariant() << "Submit for Review" << 0;
    }
    void submitGoesThroughReadiness()
    {
        QFETCH(QString, status);
        QFETCH(QVariant, answer);
        QFETCH(QString, label);
        QFETCH(int, submits);
        Fixture f;
        const Json readiness = {{"ready", false}, {"score", 60}, {"missing_required", 1}};
        f.server().on("GET", "/api/v1/instructor/courses/7/builder",
                      Reply::ok(course("A:1", {{"approval_status", status.toStdString()}, {"readiness", readiness}})));
        f.server().on("POST", "/api/v1/instructor/courses/7/submit-for-review", Reply::ok(Json::object()));
        auto *c = f.open();
        c->submit();
        const QVariantMap sheet = f.modal("sheet");
        const QVariantMap properties = sheet.value("properties").toMap();
        QCOMPARE(properties.value("actionLabel").toString(), label);
        QCOMPARE(properties.value("readiness").toMap().value("score").toInt(), 60);
        f.overlays->finishSheet(sheet.value("id").toInt(), answer);
        if (submits)
            QVERIFY(Fixture::waitFor(
                [&] { return f.count("GET", "/api/v1/instructor/courses/7/builder") == 2 && !c->isBusy(); }));
        else
            QVERIFY(Fixture::waitFor([&] { return f.overlays->modal().isEmpty(); }));
        QCOMPARE(f.count("POST", "/api/v1/instructor/courses/7/submit-for-review"), submits);
        if (submits)
            QCOMPARE(f.overlays->toastText(), QStringLiteral("Course submitted for review."));
    }

    // A failed first load shows its message; a failed reload keeps the tree.
    void loadFailures()
    {
        Fixture f;
        bool refuse = true;
        f.server().on("GET", "/api/v1/instructor/courses/7/builder", [&refuse](const Request &) {
            return refuse ? Reply::json(Json{{"success", false}, {"message", "Course not found."}}, 404)
                          : Reply::ok(course("A:1"));
        });
        auto *c = f.open();
        QVERIFY(c && !c->hasCourse());
        QCOMPARE(c->errorText(), QStringLiteral("Course not found."));
        refuse = false;
        c->reload();
        QVERIFY(Fixture::waitFor([&] { return c->hasCourse(); }));
        QVERIFY(c->errorText().isEmpty());
        refuse = true;
        c->reload();
        QVERIFY(Fixture::waitFor(
            [&] { return f.count("GET", "/api/v1/instructor/courses/7/builder") == 3 && !c->errorText().isEmpty(); }));
        QVERIFY(c->hasCourse());
        QVERIFY(!c->isLoading());
    }

    void withoutACourseNothingIsAsked()
    {
        Fixture f;
        auto *c = f.open(QVariant());
        QVERIFY(c);
        QVERIFY(!c->isLoading());
        QCOMPARE(c->errorText(), QStringLiteral("This course could not be opened."));
        QCOMPARE(int(f.server().requests().size()), 0);
    }
};

QTEST_MAIN(TestCurriculum)
#include "tst_curriculum.moc"
