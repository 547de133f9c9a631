// Typed access to the container and the secure store, over a fake secure
// store that can be told to fail.
#include "core/storage/app_storage.h"
#include "support/await.h"
#include "support/fake_secure_store.h"

#include <QTemporaryDir>
#include <QtTest>

using kp::AppStorage;
using kp::KeyValueStore;
using kp::test::await;
using Json = nlohmann::ordered_json;

// Each test gets its own data folder and fake secure store. What AppStorage::init() loads is held
// outside any instance, since restart() calls it before it constructs the object it returns.
class TestAppStorage : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;
    // Lives through every restart() within a test, as a system keyring would outlive the process.
    // Tests fill its values directly, switch on its failure flags and read its call counts.
    std::unique_ptr<kp::test::FakeSecureStore> secure;

    // A fresh process start over the same files and secure store.
    std::unique_ptr<AppStorage> restart()
    {
        // Drops what the previous start loaded, so that init() has to read the secure store again.
        // In "s = restart()" the old AppStorage object still exists while this runs and is
        // destroyed only at the assignment.
        AppStorage::resetForTests();
        await(AppStorage::init(secure.get()));
        return std::make_unique<AppStorage>();
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        secure = std::make_unique<kp::test::FakeSecureStore>();
        KeyValueStore::setDataDirectory(dir->path());
    }
    void cleanup()
    {
        // Runs while the folder and the fake of this test still exist; the next init() replaces
        // both.
        AppStorage::resetForTests();
        KeyValueStore::setDataDirectory(QString());
    }

    void firstRunDefaults()
    {
        auto s = restart();
        QVERIFY(!s->token());
        QVERIFY(!s->deviceId());
        QVERIFY(!s->hasToken());
        QCOMPARE(s->locale(), QStringLiteral("ar"));
        // locale() falls back to "ar" while storedLocale() stays empty, which lets a caller tell a
        // default from a choice the user made.
        QVERIFY(!s->storedLocale());
        QCOMPARE(s->currency(), QString());
        QCOMPARE(s->themeMode(), QStringLiteral("system"));
        QVERIFY(!s->onboardingDone());
        QVERIFY(s->recentSearches().isEmpty());
        QVERIFY(!s->user());
        QVERIFY(!s->config());
        QVERIFY(!s->deviceToken());
    }

    void writersAndReaders()
    {
        auto s = restart();
        await(s->setLocale(QStringLiteral("en")));
        await(s->setCurrency(QStringLiteral("EGP")));
        await(s->setThemeMode(QStringLiteral("dark")));
        await(s->setOnboardingDone());
        await(s->setDeviceToken(QStringLiteral("push-1")));
        await(s->setUser({{"id", 5}, {"name", "Sara"}}));
        await(s->setConfig({{"site", {{"name", "A"}}}, {"currency", {{"base", "SAR"}}}}));
        // Read back right away, then again after a restart from the files.
        for (int round = 0; round < 2; ++round) {
            QCOMPARE(s->locale(), QStringLiteral("en"));
            QCOMPARE(s->storedLocale(), std::optional<QString>(QStringLiteral("en")));
            QCOMPARE(s->currency(), QStringLiteral("EGP"));
            QCOMPARE(s->themeMode(), QStringLiteral("dark"));
            QVERIFY(s->onboardingDone());
            QCOMPARE(s->deviceToken(), std::optional<QString>(QStringLiteral("push-1")));
            QCOMPARE(s->user()->dump(), std::string(R"({"id":5,"name":"Sara"})"));
            // The text comparison relies on ordered_json keeping insertion order; a sorting JSON
            // type would put "currency" before "site".
            QCOMPARE(s->config()->dump(), std::string(R"({"site":{"name":"A"},"currency":{"base":"SAR"}})"));
            // The first pass has checked the values in memory. After this restart the second pass
            // checks what the files gave back.
            s = restart();
        }
    }

    // Writes to the container directly, because the typed setters could not produce these values.
    // The getters must treat a wrong kind like a missing key and not throw.
    void valuesOfTheWrongKindReadAsDefaults()
    {
        auto *box = KeyValueStore::open();
        box->write(QStringLiteral("locale"), 5);
        // The text "true", not the boolean, so onboardingDone() has to stay false.
        box->write(QStringLiteral("onboarding_done"), "true");
        box->write(QStringLiteral("user"), Json::array());
        // A list is filtered entry by entry: the number 3 is dropped and the two strings keep
        // their order.
        box->write(QStringLiteral("recent_searches"), Json{"a", 3, "b"});
        // Built without AppStorage::init(), so the getters used here have to work from the
        // container alone.
        AppStorage s;
        QCOMPARE(s.locale(), QStringLiteral("ar"));
        QVERIFY(!s.onboardingDone());
        QVERIFY(!s.user());
        QCOMPARE(s.recentSearches(), (QStringList{"a", "b"}));
    }

    // Each row pairs a secure store state with an old "token" key in the container. The key is
    // removed when it holds a usable token, even if the secure store already has one; an empty
    // text or a number is no token and is not touched.
    void legacyTokenMigration_data()
    {
        QTest::addColumn<QString>("secureToken"); // "-": none
        QTest::addColumn<Json>("legacy");         // null: no key
        QTest::addColumn<QString>("token");       // expected in memory, "-": none
        QTest::addColumn<QString>("stored");      // expected in the secure store, "-": none
        QTest::addColumn<bool>("legacyKept");

        QTest::newRow("legacy moves into the secure store") << "-" << Json("old-1") << "old-1"
                                                            << "old-1" << false;
        QTest::newRow("secure token wins, legacy still removed") << "sec-1" << Json("old-1") << "sec-1"
                                                                 << "sec-1" << false;
        QTest::newRow("empty legacy left in place") << "-" << Json("") << "-"
                                                    << "-" << true;
        QTest::newRow("legacy of another kind left in place") << "-" << Json(12) << "-"
                                                              << "-" << true;
        // With a null legacy value the test writes no key at all, so false in the last column
        // means the key must not appear.
        QTest::newRow("nothing to migrate") << "sec-1" << Json() << "sec-1"
                                            << "sec-1" << false;
    }
    void legacyTokenMigration()
    {
        QFETCH(QString, secureToken);
        QFETCH(Json, legacy);
        QFETCH(QString, token);
        QFETCH(QString, stored);
        QFETCH(bool, legacyKept);
        // "-" marks an absent entry, because an empty text is a value with a meaning of its own in
        // this table.
        if (secureToken != QLatin1String("-"))
            secure->values.insert(QStringLiteral("auth_token"), secureToken);
        if (!legacy.is_null()) {
            KeyValueStore::open()->write(QStringLiteral("token"), legacy);
            // Closing flushes the key to disk, so the start that follows finds it the way an
            // earlier run would have left it.
            KeyValueStore::closeAll();
        }
        auto s = restart();
        // Turns a missing token into the same "-" marker the table uses, so one comparison covers
        // both outcomes.
        QCOMPARE(s->token().value_or(QStringLiteral("-")), token);
        QCOMPARE(secure->values.value(QStringLiteral("auth_token"), QStringLiteral("-")), stored);
        QCOMPARE(s->container()->contains(QStringLiteral("token")), legacyKept);
    }

    // With the secure store failing, the token in memory has to come from the legacy value itself
    // and not from reading back what was just stored. The container key is removed in this case
    // too.
    void legacyMigrationSurvivesSecureStoreFailure()
    {
        KeyValueStore::open()->write(QStringLiteral("token"), "old-1");
        KeyValueStore::closeAll();
        secure->failEverything();
        auto s = restart();
        QCOMPARE(s->token(), std::optional<QString>(QStringLiteral("old-1")));
        QVERIFY(!s->container()->contains(QStringLiteral("token")));
    }

    // Both entries exist, so empty results can only come from the failed read. The start must
    // still complete, with the app treated as signed out.
    void secureReadFailureGivesNoneForBoth()
    {
        secure->values.insert(QStringLiteral("auth_token"), QStringLiteral("t"));
        secure->values.insert(QStringLiteral("device_id"), QStringLiteral("d"));
        // Has to be set before restart(), since the secure store is read during the start and not
        // by token() or deviceId().
        secure->failReads = true;
        auto s = restart();
        QVERIFY(!s->token());
        QVERIFY(!s->deviceId());
    }

    void loadsTokenAndDeviceId()
    {
        secure->values.insert(QStringLiteral("auth_token"), QStringLiteral("t"));
        secure->values.insert(QStringLiteral("device_id"), QStringLiteral("d"));
        auto s = restart();
        QCOMPARE(s->token(), std::optional<QString>(QStringLiteral("t")));
        QCOMPARE(s->deviceId(), std::optional<QString>(QStringLiteral("d")));
    }

    void setTokenWhileSecureStoreFails()
    {
        secure->values.insert(QStringLiteral("auth_token"), QStringLiteral("old"));
        auto s = restart();
        // Set only after the start, so that "old" was loaded normally and the write alone fails.
        secure->failWrites = true;
        await(s->setToken(QStringLiteral("new")));
        QCOMPARE(s->token(), std::optional<QString>(QStringLiteral("new"))); // memory keeps it
        // Lets writes work again before the restart; the old value seen afterwards then shows that
        // the failed write was not retried behind the scenes.
        secure->failWrites = false;
        s = restart();
        QCOMPARE(s->token(), std::optional<QString>(QStringLiteral("old"))); // the store never got it
    }

    // The start-up read worked here and found no entry, unlike in silentSecureStoreEndsEachCall,
    // where it timed out. Memory takes the new id in both cases.
    void setDeviceIdWhileSecureStoreFails()
    {
        auto s = restart();
        secure->failWrites = true;
        await(s->setDeviceId(QStringLiteral("dev-9")));
        QCOMPARE(s->deviceId(), std::optional<QString>(QStringLiteral("dev-9")));
    }

    void signOutWhoseDeleteFailsLeavesNoToken()
    {
        secure->values.insert(QStringLiteral("auth_token"), QStringLiteral("old"));
        auto s = restart();
        // Only deletes fail. Writes still work, and the fallback that empties the entry depends on
        // that.
        secure->failRemoves = true;
        await(s->clearSession());
        QVERIFY(!s->token());
        // The entry could not be deleted, so it was emptied instead, and an
        // empty token reads as none at the next start.
        QCOMPARE(secure->values.value(QStringLiteral("auth_token")), QString());
        s = restart();
        QVERIFY(!s->token());
        QVERIFY(!s->hasToken());
    }

    // A store that never answers costs each call its time limit, then the
    // call counts as failed with a message that says why; memory goes on.
    void silentSecureStoreEndsEachCall()
    {
        // Keeps the test short: the start, the token write, the delete and the emptying write each
        // wait out one limit, about 4 x 200 = 800 ms together. The limit is static, so it is put
        // back at the end for the tests that follow.
        AppStorage::setSecureStoreLimit(std::chrono::milliseconds(200));
        const auto warning = QRegularExpression(QStringLiteral("did not answer within 200 ms.*keyring"));
        secure->values.insert(QStringLiteral("auth_token"), QStringLiteral("old"));
        secure->neverAnswer = true;

        // Each ignoreMessage() call covers one message, and QtTest fails the test if that message
        // never comes. The number of these calls is therefore the number of warnings expected.
        QTest::ignoreMessage(QtWarningMsg, warning); // one warning for the start-up read
        auto s = restart();
        QVERIFY(!s->token());
        // A single read, so a silent store delays the start by one limit and not by one for each
        // entry wanted.
        QCOMPARE(secure->reads, 1);

        QTest::ignoreMessage(QtWarningMsg, warning);
        await(s->setToken(QStringLiteral("new")));
        QCOMPARE(s->token(), std::optional<QString>(QStringLiteral("new")));

        QTest::ignoreMessage(QtWarningMsg, warning); // the delete
        QTest::ignoreMessage(QtWarningMsg, warning); // and the empty text written in its place
        await(s->clearSession());
        QVERIFY(!s->hasToken());

        // A device id made up this run must not replace the stored one it
        // never saw: memory only, the store is not asked.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("device id kept in memory only")));
        await(s->setDeviceId(QStringLiteral("dev-9")));
        QCOMPARE(s->deviceId(), std::optional<QString>(QStringLiteral("dev-9")));
        // The two writes are "new" from setToken() and the empty text from clearSession().
        // setDeviceId() adds none, which is what protects the stored id.
        QCOMPARE(secure->writes, 2);
        QCOMPARE(secure->removes, 1);
        AppStorage::setSecureStoreLimit(AppStorage::kSecureStoreLimit);
    }

    // Signing out ends the token and the user, nothing else. The test fills the other keys first,
    // so a clearSession() that wiped the whole container would fail here.
    void clearSessionKeepsOtherKeys()
    {
        secure->values.insert(QStringLiteral("auth_token"), QStringLiteral("t"));
        secure->values.insert(QStringLiteral("device_id"), QStringLiteral("d"));
        auto s = restart();
        await(s->setUser({{"id", 1}}));
        await(s->setConfig({{"a", 1}}));
        await(s->setLocale(QStringLiteral("en")));
        await(s->setCurrency(QStringLiteral("USD")));
        await(s->setThemeMode(QStringLiteral("light")));
        await(s->setOnboardingDone());
        await(s->setDeviceToken(QStringLiteral("push")));
        await(s->addRecentSearch(QStringLiteral("tax")));
        // Written past the typed setters, to show that a key AppStorage was not asked to store
        // also survives.
        s->container()->write(QStringLiteral("i18n_ar"), Json{{"version", "1"}});

        await(s->clearSession());
        QVERIFY(!s->token());
        QVERIFY(!secure->values.contains(QStringLiteral("auth_token")));
        QVERIFY(!s->user());
        QCOMPARE(s->deviceId(), std::optional<QString>(QStringLiteral("d")));
        QVERIFY(s->config());
        QCOMPARE(s->locale(), QStringLiteral("en"));
        QCOMPARE(s->currency(), QStringLiteral("USD"));
        QCOMPARE(s->themeMode(), QStringLiteral("light"));
        QVERIFY(s->onboardingDone());
        QCOMPARE(s->deviceToken(), std::optional<QString>(QStringLiteral("push")));
        QCOMPARE(s->recentSearches(), QStringList{QStringLiteral("tax")});
        QVERIFY(s->container()->contains(QStringLiteral("i18n_ar")));
    }

    void addRecentSearch_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("into empty") << QStringList{} << "vat" << QStringList{"vat"};
        QTest::newRow("second moves to front") << QStringList{"a", "b", "c"} << "b" << QStringList{"b", "a", "c"};
        // Adding "new" makes nine entries, one over the limit, so "8" at the end is dropped.
        QTest::newRow("oldest dropped at eight") << QStringList{"1", "2", "3", "4", "5", "6", "7", "8"} << "new"
                                                 << QStringList{"new", "1", "2", "3", "4", "5", "6", "7"};
        QTest::newRow("case matters") << QStringList{"tax"} << "TAX" << QStringList{"TAX", "tax"};
        // Both copies of "x" are taken out, leaving "y", and then one "x" goes to the front.
        QTest::newRow("duplicates all dropped") << QStringList{"x", "y", "x"} << "x" << QStringList{"x", "y"};
    }
    void addRecentSearch()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, term);
        QFETCH(QStringList, after);
        auto s = restart();
        // Starts as an array so that an empty "before" is stored as [] and not as null.
        Json list = Json::array();
        for (const QString &entry : before)
            list.push_back(entry.toStdString());
        // Stores the list directly, since going through addRecentSearch() could never leave the
        // duplicates one of the rows starts from.
        s->container()->write(QStringLiteral("recent_searches"), list);
        await(s->addRecentSearch(term));
        QCOMPARE(s->recentSearches(), after);
    }
};

QTEST_GUILESS_MAIN(TestAppStorage)
#include "tst_app_storage.moc"
