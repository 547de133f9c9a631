// The demo academy's certificates, achievements and leaderboard through the
// real repositories, in both languages: every stand-in resolved, the three
// certificates with their HTML, badges of every tier, the demo learner's own
// row on a board of 20, the two-factor account off the board, and the user
// record's figures agreeing with all of it.
#include "core/network/api_client.h"
#include "data/models/assignment.h"
#include "data/repositories/learning_repository.h"
#include "data/repositories/social_repository.h"
#include "modules/assessment/badge_rules.h"
#include "support/demo_session.h"

#include <QSet>
#include <QtTest>

using kp::test::await;
using kp::test::hasStandIn;
using Json = nlohmann::ordered_json;

class TestDemoAchievements : public QObject {
    Q_OBJECT
    std::unique_ptr<kp::test::DemoSession> s;

private slots:
    void init() { s = std::make_unique<kp::test::DemoSession>(); }
    void cleanup() { s.reset(); }

    void demoLearner_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("ar") << "ar";
        QTest::newRow("en") << "en";
    }
    void demoLearner()
    {
        QFETCH(QString, language);
        const Json user = s->signIn(kp::academy::DemoAcademy::kDemoEmail, qPrintable(language));
        for (const char *path : {"/certificates", "/achievements", "/leaderboard"})
            QVERIFY2(!hasStandIn(s->raw(QString::fromLatin1(path))), path);

        kp::LearningRepository learning;
        const QList<kp::Certificate> certificates = await(learning.certificates());
        // A certificate added to the demo data must be counted in the user's stats too, or this
        // fails.
        QCOMPARE(certificates.size(), int(user["stats"]["certificates"].get<int>()));
        QCOMPARE(certificates.at(0).number, QStringLiteral("KP-104-0001"));
        QVERIFY(certificates.at(0).course && certificates.at(0).linkedinUrl);
        // The first certificate has both a course and a LinkedIn link. These two checks need one
        // without each, though not necessarily the same one.
        QVERIFY(std::any_of(certificates.begin(), certificates.end(), [](const auto &c) { return !c.course; }));
        QVERIFY(std::any_of(certificates.begin(), certificates.end(), [](const auto &c) { return !c.linkedinUrl; }));
        for (const kp::Certificate &c : certificates) {
            QVERIFY(c.verifyUrl);
            QVERIFY(await(learning.certificateHtml(c.id)).contains(c.number));
        }

        kp::SocialRepository social;
        const kp::Achievements record = await(social.achievements());
        QCOMPARE(record.points, int(user["stats"]["points"].get<int>()));
        QSet<QString> tiers;
        int earned = 0;
        bool targetZero = false;
        for (const kp::BadgeItem &badge : record.allBadges()) {
            tiers << badge.tierText();
            earned += badge.earned;
            // Progress is tested before its target is read, since a badge may have none; such a
            // badge does not count as a zero target.
            targetZero = targetZero || (badge.progress && badge.progress->target == 0);
        }
        for (const char *tier : {"bronze", "silver", "gold", "platinum", "diamond", "master", "grandmaster", "legend"})
            QVERIFY2(tiers.contains(QLatin1String(tier)), tier);
        QVERIFY(std::any_of(tiers.begin(), tiers.end(), [](const QString &t) {
            return kp::badgeTierColors(t).dark == QColor(0xFFF97316u); // one outside the table
        }));
        // Both bounds are strict: the learner needs at least one badge earned and at least one
        // still to earn.
        QVERIFY(earned > 0 && earned < record.total());
        QVERIFY(targetZero);
        QVERIFY(record.nextBadge);
        QVERIFY(record.loginStreak > 0 && !record.recentPoints.isEmpty());

        const Json board = await(social.leaderboard());
        QCOMPARE(int(board["leaders"].size()), 20);
        int mine = 0, rankOne = 0, withoutUser = 0;
        for (const Json &entry : board["leaders"]) {
            const kp::LeaderEntry e = kp::LeaderEntry::fromJson(entry);
            mine += e.isMe;
            rankOne += e.rank == 1;
            // An entry without a user still counts towards the 20, so code that draws the board
            // must test user before using it.
            withoutUser += !e.user;
            if (e.isMe) {
                QCOMPARE(e.points, record.points);
                QCOMPARE(e.rank, record.rank);
                QCOMPARE(e.user->name, QString::fromStdString(user["name"].get<std::string>()));
            }
        }
        QCOMPARE(mine, 1);
        // Two entries share first place, so a rank does not identify a row.
        QCOMPARE(rankOne, 2);
        QCOMPARE(withoutUser, 1);
    }

    void twoFactorAccountIsOffTheBoard()
    {
        s->signIn("2fa@kavimplus.app", "en", true);
        kp::SocialRepository social;
        const Json board = await(social.leaderboard());
        QCOMPARE(int(board["leaders"].size()), 20);
        for (const Json &entry : board["leaders"])
            QVERIFY(!kp::LeaderEntry::fromJson(entry).isMe);
        // The account's own figures still arrive under "me", although none of the 20 entries is
        // its own.
        QCOMPARE(board["me"]["points"].get<int>(), 240);
        QVERIFY(!board.contains("instead_of_me"));
    }
};

QTEST_MAIN(TestDemoAchievements)
#include "tst_demo_achievements.moc"
