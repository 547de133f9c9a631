// Certificates, achievements and the leaderboard over the fake academy: what
// each loads, what "View" opens or toasts, the share text exactly, the
// achievements' wording and the leaderboard's own row, points and podium,
// and a malformed board that leaves the shown one as it was.
#include "achievements_fixture.h"

#include "framework/translation_table.h"

#include <QRegularExpression>

using namespace achievements_test;

// Drives the three controllers with no QML involved. Each test scripts replies by method and path
// on its own Fixture's server, opens a route to get the typed controller, and waits on a
// condition, since replies arrive later through the event loop. Results are read from the
// controller's getters or from what the fixture recorded: router path, toast, shared texts,
// launched links. Calling on() again for a path changes the answer the next reload() meets. The
// tests share the translation language, which init() sets. The macro lets a Json value travel in a
// QVariant, as the data columns and QFETCH need.
Q_DECLARE_METATYPE(kp::Json)

class TestAchievementControllers : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test and every data row. The expected texts are English and the language
    // sits in a singleton that outlives a Fixture, so it is set each time.
    void init() { kp::TranslationTable::instance()->setLanguage(QStringLiteral("en")); }

    // The load must start with opening the route: isLoading() is read with no wait after open(),
    // and the single request counted at the end shows that nothing fetched the list a second time.
    void certificatesLoadOnce()
    {
        Fixture f;
        f.server().on("GET", "/api/v1/certificates",
                      Reply::ok(Json::array({certificate(1, "KP-104-0001"), certificate(2, "KP-2")})));
        auto *c = f.open<kp::CertificatesController>(QStringLiteral("/certificates"));
        // The null check comes first, so a missing controller fails the test here instead of
        // crashing on the call.
        QVERIFY(c && c->isLoading());
        QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
        QCOMPARE(c->items().size(), 2);
        QCOMPARE(c->items().at(0).number, QStringLiteral("KP-104-0001"));
        QCOMPARE(f.server().requests("GET", "/api/v1/certificates").size(), 1);
    }

    // view() takes a row, while the request path carries the certificate's id: row 0 holds id 7,
    // so the HTML is asked from /certificates/7/html.
    void viewOpensTheServersHtml()
    {
        Fixture f;
        f.server().on("GET", "/api/v1/certificates", Reply::ok(Json::array({certificate(7, "KP-104-0001")})));
        f.server().on("GET", "/api/v1/certificates/7/html",
                      Reply::text("<html><body><h1>Certificate</h1></body></html>", 200, "text/html"));
        auto *c = f.open<kp::CertificatesController>(QStringLiteral("/certificates"));
        QVERIFY(Fixture::waitFor([&] { return c->items().size() == 1; }));
        c->view(0);
        QVERIFY(Fixture::waitFor([&] { return f.router->currentPath() == QLatin1String("/webview"); }));
        const QVariantMap argument = f.router->currentArguments().toMap();
        QCOMPARE(argument.value("html").toString(), QStringLiteral("<html><body><h1>Certificate</h1></body></html>"));
        QCOMPARE(argument.value("title").toString(), QStringLiteral("Certificate KP-104-0001"));
        // Exactly html and title are handed to the web view; an extra key would fail here.
        QCOMPARE(argument.size(), 2);
    }

    // The HTML is read as text, never as the envelope: a refusal is the
    // client's own "Request failed".
    void viewFailureToastsItsMessage()
    {
        Fixture f;
        f.server().on("GET", "/api/v1/certificates", Reply::ok(Json::array({certificate(7, "KP-104-0001")})));
        f.server().on("GET", "/api/v1/certificates/7/html", Reply::text("Not ready", 409, "text/plain"));
        auto *c = f.open<kp::CertificatesController>(QStringLiteral("/certificates"));
        QVERIFY(Fixture::waitFor([&] { return c->items().size() == 1; }));
        c->view(0);
        QVERIFY(Fixture::waitFor([&] { return f.overlays->isToastVisible(); }));
        QCOMPARE(f.overlays->toastText(), QStringLiteral("Request failed"));
        QVERIFY(f.overlays->isToastError());
        // One request means the refusal was not retried. The two checks below show that nothing
        // else moved: the route is still the list and its row is still there.
        QCOMPARE(f.server().requests("GET", "/api/v1/certificates/7/html").size(), 1);
        QCOMPARE(f.router->currentPath(), QStringLiteral("/certificates"));
        QCOMPARE(c->items().size(), 1);
    }

    // The sentence keeps its frame when a part is absent: no course leaves an empty pair of
    // quotes, no link leaves the text ending in "Verify: " with its trailing space.
    void shareText_data()
    {
        QTest::addColumn<kp::Json>("json");
        QTest::addColumn<QString>("text");
        QTest::newRow("course and link") << certificate(1, "KP-1")
                                         << "I earned a certificate for \"Cost Accounting\"! Verify: "
                                            "https://academy.example/verify/KP-1";
        Json noCourse = certificate(2, "KP-2");
        noCourse.erase("course");
        QTest::newRow("no course map")
            << noCourse << "I earned a certificate for \"\"! Verify: https://academy.example/verify/KP-2";
        Json noLink = certificate(3, "KP-3");
        // Present but null, unlike the erased course above; a null link has to read as empty text
        // rather than spoil the record.
        noLink["verify_url"] = nullptr;
        QTest::newRow("no verify_url") << noLink << "I earned a certificate for \"Cost Accounting\"! Verify: ";
    }
    void shareText()
    {
        QFETCH(kp::Json, json);
        QFETCH(QString, text);
        Fixture f;
        f.server().on("GET", "/api/v1/certificates", Reply::ok(Json::array({json})));
        auto *c = f.open<kp::CertificatesController>(QStringLiteral("/certificates"));
        QVERIFY(Fixture::waitFor([&] { return c->items().size() == 1; }));
        // Both effects are compared without waiting, so share() has to pass the text on and raise
        // the toast before it returns.
        c->share(0);
        QCOMPARE(f.sharer->shared, QStringList{text});
        QCOMPARE(f.overlays->toastText(), QStringLiteral("Link copied"));
    }

    void linkedInOnlyWithItsLink()
    {
        Fixture f;
        Json without = certificate(2, "KP-2");
        without.erase("linkedin_url");
        f.server().on("GET", "/api/v1/certificates", Reply::ok(Json::array({certificate(1, "KP-1"), without})));
        auto *c = f.open<kp::CertificatesController>(QStringLiteral("/certificates"));
        QVERIFY(Fixture::waitFor([&] { return c->items().size() == 2; }));
        // The row without a link goes first: the list of asked links must still be empty after it,
        // which could not be told once row 0 had added its own.
        c->addToLinkedIn(1);
        QVERIFY(f.launcher->asked.isEmpty());
        c->addToLinkedIn(0);
        QCOMPARE(f.launcher->asked, QStringList{"https://www.linkedin.com/profile/add?certId=KP-1"});
    }

    void certificatesFailureAndRetry()
    {
        Fixture f;
        f.server().on("GET", "/api/v1/certificates",
                      Reply::json(Json{{"success", false}, {"message", "Service unavailable."}}, 503));
        auto *c = f.open<kp::CertificatesController>(QStringLiteral("/certificates"));
        QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
        // The message inside the refusal's envelope becomes the error text although the status is
        // 503, whereas the plain-text refusal of the HTML above gives only the generic wording.
        QCOMPARE(c->errorText(), QStringLiteral("Service unavailable."));
        f.server().on("GET", "/api/v1/certificates", Reply::ok(Json::array({certificate(1, "KP-1")})));
        c->reload();
        QVERIFY(!c->isLoading()); // the loading view is for the first load only
        // Waits on the items, because isLoading() stays false during a reload and would end the
        // wait at once, before the reply.
        QVERIFY(Fixture::waitFor([&] { return c->items().size() == 1; }));
        QCOMPARE(c->errorText(), QString());
    }

    // Each row is a patch over the same recorded reply, followed by the four texts it should give.
    void achievementsWording_data()
    {
        QTest::addColumn<kp::Json>("patch");
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("rank");
        QTest::addColumn<QString>("badges");
        QTest::addColumn<QString>("streakLabel");
        // An empty patch changes nothing, so this row is the baseline: 1240 points grouped as
        // "1,240", rank 6, two badges of five, best streak 9.
        QTest::newRow("as sent") << Json::object() << "1,240 points"
                                 << "Rank #6 on the leaderboard"
                                 << "2/5"
                                 << "Streak · best 9";
        // The singular "1 point", rank 0 read as unranked, and a best streak of 0, which drops the
        // "best" part from the label. The badges stay at 2/5 because the patch leaves them alone.
        QTest::newRow("one point, unranked, no best streak")
            << Json{{"points", 1}, {"rank", 0}, {"activity", {{"login_streak", 0}, {"best_login_streak", 0}}}}
            << "1 point"
            << "Keep learning to climb the leaderboard"
            << "2/5"
            << "Login streak";
        // Zero takes the plural. earned_count replaces only the first figure, so 2/5 becomes 4/5
        // while the total still comes from the record.
        QTest::newRow("zero points, the server's count") << Json{{"points", 0}, {"earned_count", 4}} << "0 points"
                                                         << "Rank #6 on the leaderboard"
                                                         << "4/5"
                                                         << "Streak · best 9";
    }
    void achievementsWording()
    {
        QFETCH(kp::Json, patch);
        QFETCH(QString, points);
        QFETCH(QString, rank);
        QFETCH(QString, badges);
        QFETCH(QString, streakLabel);
        Fixture f;
        Json record = fixture("achievements.json");
        // merge_patch() goes into nested objects: the patch for "activity" replaces its two streak
        // keys and keeps the other keys of that object. A null in a patch would remove the key.
        record.merge_patch(patch);
        f.server().on("GET", "/api/v1/achievements", Reply::ok(record));
        auto *c = f.open<kp::AchievementsController>(QStringLiteral("/achievements"));
        QVERIFY(Fixture::waitFor([&] { return c->hasRecord(); }));
        QCOMPARE(c->pointsText(), points);
        QCOMPARE(c->rankText(), rank);
        QCOMPARE(c->badgesValue(), badges);
        QCOMPARE(c->streakLabel(), streakLabel);
    }

    void achievementsGroupsAndActivity()
    {
        Fixture f;
        f.server().on("GET", "/api/v1/achievements", Reply::ok(fixture("achievements.json")));
        auto *c = f.open<kp::AchievementsController>(QStringLiteral("/achievements"));
        QVERIFY(Fixture::waitFor([&] { return c->hasRecord(); }));
        const QVariantList groups = c->groups();
        QCOMPARE(groups.size(), 2); // the group without badges is dropped
        QCOMPARE(groups.at(0).toMap().value("title").toString(), QStringLiteral("Learning path"));
        QCOMPARE(groups.at(0).toMap().value("count").toString(), QStringLiteral("2/3"));
        QCOMPARE(groups.at(1).toMap().value("title").toString(), QStringLiteral("Streaks")); // from its key
        QCOMPARE(groups.at(1).toMap().value("count").toString(), QStringLiteral("0/2"));
        QVERIFY(c->flatBadges().isEmpty()); // sent too, but the groups win
        QCOMPARE(c->streakValue(), QStringLiteral("4 \U0001F525"));
        // Gaps in an entry become fallbacks or empty strings, and the entry itself stays: all
        // three are listed, though the second lacks a reason and a usable date and the third lacks
        // a figure.
        const QVariantList recent = c->recent();
        QCOMPARE(recent.size(), 3);
        QCOMPARE(recent.at(0).toMap().value("title").toString(), QStringLiteral("Lesson completed"));
        QCOMPARE(recent.at(0).toMap().value("points").toString(), QStringLiteral("+10"));
        QCOMPARE(recent.at(1).toMap().value("title").toString(), QStringLiteral("Points")); // no reason
        QCOMPARE(recent.at(1).toMap().value("ago").toString(), QString());                  // "at" not a date
        QCOMPARE(recent.at(2).toMap().value("points").toString(), QString());               // no figure
        // Only the presence of a text is checked, not its wording; a missing figure must not take
        // the time away with it.
        QVERIFY(recent.at(2).toMap().value("ago").toString() != QString());
    }

    void achievementsFailureKeepsTheRecord()
    {
        Fixture f;
        f.server().on("GET", "/api/v1/achievements", Reply::ok(fixture("achievements.json")));
        auto *c = f.open<kp::AchievementsController>(QStringLiteral("/achievements"));
        QVERIFY(Fixture::waitFor([&] { return c->hasRecord(); }));
        f.server().on("GET", "/api/v1/achievements",
                      Reply::json(Json{{"success", false}, {"message", "Try later."}}, 503));
        c->reload();
        // Waits for the message, since hasRecord() is already true from the first load and would
        // prove nothing about the second.
        QVERIFY(Fixture::waitFor([&] { return c->errorText() == QLatin1String("Try later."); }));
        QVERIFY(c->hasRecord());
        QCOMPARE(c->achievements()->points, 1240);
    }

    // The board is opened without waiting for the achievements to arrive, and the path is read
    // straight after, so openLeaderboard() must neither need the record nor put off the
    // navigation.
    void achievementsOpensTheLeaderboard()
    {
        Fixture f;
        f.server().on("GET", "/api/v1/achievements", Reply::ok(fixture("achievements.json")));
        f.server().on("GET", "/api/v1/leaderboard", Reply::ok(board(3)));
        auto *c = f.open<kp::AchievementsController>(QStringLiteral("/achievements"));
        c->openLeaderboard();
        QCOMPARE(f.router->currentPath(), QStringLiteral("/leaderboard"));
        QVERIFY(qobject_cast<kp::LeaderboardController *>(f.router->currentController()));
    }

    // The line with the learner's own points shows when "me" has points and no leader is marked
    // is_me. Fractions are cut toward zero: 240.9 gives 240, and -3.7 gives -3, where rounding
    // down would give -4.
    void leaderboardRowsAndOwnPoints_data()
    {
        QTest::addColumn<kp::Json>("data");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QVariant>("myPoints");
        QTest::addColumn<bool>("ownLine");
        QTest::newRow("not on the board") << board(3, Json{{"points", 240.9}}) << 3 << QVariant(240) << true;
        Json mine = board(3, Json{{"points", 240}});
        mine["leaders"][1]["is_me"] = true;
        QTest::newRow("on the board") << mine << 3 << QVariant(240) << false;
        // An invalid QVariant stands for "no points known", which is kept apart from a score of 0.
        // An empty "me" in the next row counts the same.
        QTest::newRow("no me") << board(2) << 2 << QVariant() << false;
        QTest::newRow("me without points") << board(2, Json::object()) << 2 << QVariant() << false;
        // A reply without the "leaders" key is an empty board, not an error, and the learner's
        // points are still read.
        QTest::newRow("no leaders") << Json{{"me", {{"points", -3.7}}}} << 0 << QVariant(-3) << true;
    }
    void leaderboardRowsAndOwnPoints()
    {
        QFETCH(kp::Json, data);
        QFETCH(int, rows);
        QFETCH(QVariant, myPoints);
        QFETCH(bool, ownLine);
        Fixture f;
        f.server().on("GET", "/api/v1/leaderboard", Reply::ok(data));
        auto *c = f.open<kp::LeaderboardController>(QStringLiteral("/leaderboard"));
        QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
        // Loading also ends on a failure, so the error text is what shows that the reply was
        // accepted.
        QCOMPARE(c->errorText(), QString());
        QCOMPARE(c->leaders().size(), rows);
        QCOMPARE(c->myPointsVariant(), myPoints);
        QCOMPARE(c->showsOwnPoints(), ownLine);
    }

    // Rows are kept with whatever they lack: a null user gives empty names, an empty name keeps
    // its avatar. The first name is the part before the space, so "Learner 1 Last" gives
    // "Learner".
    void leaderboardLines()
    {
        Fixture f;
        Json data = board(4);
        data["leaders"][1]["rank"] = 1; // two share the first place
        data["leaders"][2]["user"] = nullptr;
        data["leaders"][3]["user"] = {{"id", 9}, {"name", ""}, {"avatar", "https://academy.example/a.png"}};
        data["leaders"][0]["points"] = 990.8;
        f.server().on("GET", "/api/v1/leaderboard", Reply::ok(data));
        auto *c = f.open<kp::LeaderboardController>(QStringLiteral("/leaderboard"));
        QVERIFY(Fixture::waitFor([&] { return c->leaders().size() == 4; }));
        QCOMPARE(c->leaders().at(0).points, 990);
        QCOMPARE(c->leaders().at(0).name, QStringLiteral("Learner 1 Last"));
        QCOMPARE(c->leaders().at(0).firstName, QStringLiteral("Learner"));
        QCOMPARE(c->leaders().at(2).name, QString());
        QCOMPARE(c->leaders().at(2).firstName, QString());
        QCOMPARE(c->leaders().at(3).avatar, QStringLiteral("https://academy.example/a.png"));
        QStringList podium;
        for (const QVariant &place : c->podium()) {
            const QVariantMap m = place.toMap();
            const auto line = m.value("line").value<kp::LeaderLine>();
            podium << QStringLiteral("%1:%2:rank %3")
                          .arg(m.value("row").toInt())
                          .arg(m.value("height").toInt())
                          .arg(line.rank);
        }
        // Each entry reads row:height:rank, with row 1 placed before row 0. Heights follow the
        // place on the board, not the rank: rows 0 and 1 are both rank 1, yet stand 130 and 105
        // high.
        QCOMPARE(podium, (QStringList{"1:105:rank 1", "0:130:rank 1", "2:90:rank 3"}));
    }

    // A reply of another shape is read whole before anything is stored: the
    // board shown stays, leaders and points together.
    void malformedBoardLeavesTheShownOne_data()
    {
        // Each reply has one broken part beside a good or countable one. Storing by halves would
        // show as 5 leaders in place of 2, or 12 points in place of 40.
        QTest::addColumn<kp::Json>("data");
        QTest::newRow("me a list") << Json{{"leaders", board(5)["leaders"]}, {"me", Json::array({1})}};
        QTest::newRow("me's points a text") << Json{{"leaders", board(5)["leaders"]}, {"me", {{"points", "12"}}}};
        QTest::newRow("leaders a map") << Json{{"leaders", {{"rank", 1}}}, {"me", {{"points", 12}}}};
        // Two entries, as many as the shown board has, so the count alone could not reveal a
        // half-stored reply; the points would, with 12 for 40.
        QTest::newRow("a leader a number") << Json{{"leaders", Json::array({1, 2})}, {"me", {{"points", 12}}}};
    }
    void malformedBoardLeavesTheShownOne()
    {
        QFETCH(kp::Json, data);
        Fixture f;
        f.server().on("GET", "/api/v1/leaderboard", Reply::ok(board(2, Json{{"points", 40}})));
        auto *c = f.open<kp::LeaderboardController>(QStringLiteral("/leaderboard"));
        QVERIFY(Fixture::waitFor([&] { return c->leaders().size() == 2; }));
        f.server().on("GET", "/api/v1/leaderboard", Reply::ok(data));
        // Must stand before reload(). It also demands a warning: QTest fails the test if no
        // matching message is logged.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".*")));
        c->reload();
        // The server answered with success, so this error can only come from reading the reply.
        QVERIFY(Fixture::waitFor([&] { return !c->errorText().isEmpty(); }));
        QCOMPARE(c->errorText(), QStringLiteral("Something went wrong"));
        QCOMPARE(c->leaders().size(), 2);
        QCOMPARE(c->myPointsVariant(), QVariant(40));
        QVERIFY(!c->isLoading());
    }

    void leaderboardRetryClearsTheErrorAtOnce()
    {
        Fixture f;
        f.server().on("GET", "/api/v1/leaderboard",
                      Reply::json(Json{{"success", false}, {"message", "Board closed."}}, 503));
        auto *c = f.open<kp::LeaderboardController>(QStringLiteral("/leaderboard"));
        QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
        QCOMPARE(c->errorText(), QStringLiteral("Board closed."));
        f.server().on("GET", "/api/v1/leaderboard", Reply::ok(board(3)));
        c->reload();
        // Read with no wait after reload(): the old message must go when the retry starts, not
        // when its reply arrives, and the loading view must not come back.
        QCOMPARE(c->errorText(), QString());
        QVERIFY(!c->isLoading());
        QVERIFY(Fixture::waitFor([&] { return c->leaders().size() == 3; }));
    }
};

// The Q_OBJECT class is declared in this .cpp, so the moc file has to be included after it for the
// meta-object code to be built.
QTEST_MAIN(TestAchievementControllers)
#include "tst_achievement_controllers.moc"
