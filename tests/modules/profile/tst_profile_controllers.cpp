// The controllers of the account area over the fake academy: activation
// codes, profile and password, notification switches and the settings
// screen's choices and account deletion.
#include "profile_fixture.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QtTest>

using namespace profile_test;

namespace {

// Answers with the two switches in a fixed order, weekly then offers, so a pair such as {true,
// false} in the tests below reads as weekly on, offers off. Only offers carries a description,
// which gives the controller one entry with that key and one without it.
Json prefsJson(bool weekly, bool offers)
{
    return Json::array(
        {Json{{"key", "weekly"}, {"label", "Weekly digest"}, {"enabled", weekly}},
         Json{{"key", "offers"}, {"label", "Offers"}, {"description", "Discounts"}, {"enabled", offers}}});
}

// Flattens the switches to their on/off values in the controller's own order, so a single
// comparison checks number, order and state together. A controller with no switches gives an empty
// list.
QList<bool> enabledOf(const kp::NotificationPreferencesController *c)
{
    QList<bool> out;
    for (const auto &p : c->preferences())
        out << p.enabled;
    return out;
}

// Counts the replies the client has received for one method and path, whether
// or not anyone still wanted them.
struct RepliesSeen {
    // Finds the network manager among the client's child objects and listens to its finished
    // signal, which is emitted for a reply even when the caller has lost interest. Counting starts
    // here: replies that finished earlier are not included, so build it after the traffic to be
    // ignored and before the traffic to be counted.
    RepliesSeen(kp::ApiClient *client, QByteArray method, QString path)
    {
        auto *http = client->findChild<QNetworkAccessManager *>();
        // The lambda captures this, so the connection is tied to the context member: when the
        // struct dies, context dies with it and Qt drops the connection. The QObject member also
        // makes the struct uncopyable, which keeps the captured address valid.
        QObject::connect(http, &QNetworkAccessManager::finished, &context, [this, method, path](QNetworkReply *reply) {
            // The conditional picks which method name has to match: a GET counts for "GET", and
            // any other operation counts for "PUT". Those are the two names a caller may pass. The
            // path is compared without host or query.
            if (reply->operation() == QNetworkAccessManager::GetOperation ? method == "GET" : method == "PUT")
                if (reply->url().path() == path)
                    ++count;
        });
    }
    QObject context;
    int count = 0;
};

// Names which operation starts first and which one overlaps it. In each case the first one gets
// the slow answer, so the replies arrive in the opposite order to the requests.
enum class Overlap { ReloadThenSwitch, SwitchThenSwitch, FailedSwitchThenReload };

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// rows for the slot it is named after, which then runs once per row. Tests that need the server,
// router or session build a Fixture of their own; those of static helpers work on plain JSON.
class TestProfileControllers : public QObject {
    Q_OBJECT
private slots:
    void redeem_data();
    void redeem();
    void redeemRefusedKeepsCode();
    void malformedReplyEndsBusyState();
    void replyAfterCloseDoesNothing();
    void historyRows_data();
    void historyRows();

    void saveProfile_data();
    void saveProfile();
    void saveProfileRefused();
    void changePassword_data();
    void changePassword();

    void preferenceSpringsBack();
    void preferenceAccepted();
    void overlappingRepliesKeepTheNewest_data();
    void overlappingRepliesKeepTheNewest();
    void whatsappSpringsBack();

    void currencyChoices_data();
    void currencyChoices();
    void languageChoices();
    void deleteAccountSignsOut();
    void deleteAccountRefused();
};

// --- activation

void TestProfileControllers::redeem_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("reply"); // the reply's JSON
    QTest::addColumn<QString>("sent");     // empty: nothing sent
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("fieldError");
    // A QVariant lets one column hold a number, a text or nothing at all, since the course id is
    // handed on in the form in which it was received.
    QTest::addColumn<QVariant>("player"); // the player's argument; invalid: not opened
    const QByteArray withCourse = R"({"success":true,"message":"Enrolled in Ledgers","data":{"course":{"id":42}}})";
    const QByteArray textId = R"({"success":true,"data":{"course":{"id":"42"}}})";
    const QByteArray noCourse = R"({"success":true,"data":{"course":{"title":"x"}}})";
    // The blanks around the code are dropped before sending, and the numeric id 42 reaches the
    // player as a 64-bit integer.
    QTest::newRow("trimmed, message, opens player") << "  ABCD-1234  " << withCourse << "ABCD-1234"
                                                    << "Enrolled in Ledgers"
                                                    << "" << QVariant(qint64(42));
    // The reply has no message, so the controller's own "Activation successful." is expected, and
    // the id "42" stays a text instead of becoming a number.
    QTest::newRow("text id as received") << "ABCD" << textId << "ABCD"
                                         << "Activation successful."
                                         << "" << QVariant(QStringLiteral("42"));
    // The course object has a title but no id. The code still counts as redeemed, but there is
    // nothing to open, so the user stays on the activation screen.
    QTest::newRow("no course id stays") << "ABCD" << noCourse << "ABCD"
                                        << "Activation successful."
                                        << "" << QVariant();
    // Six characters are typed but three remain after trimming, so this row fails if the length is
    // measured on the raw text. The empty reply means that no redeem route is set up, and the
    // empty sent column makes the test expect no request.
    QTest::newRow("three characters refused") << " ABC  " << QByteArray() << ""
                                              << ""
                                              << "Enter the activation code." << QVariant();
}

// Redeems one code from an open activation screen and checks the whole chain: what was sent, the
// toast, the history reload and where the router ends up. A row with nothing sent stops early,
// after checking that the field still holds the text exactly as typed.
void TestProfileControllers::redeem()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, reply);
    QFETCH(QString, sent);
    QFETCH(QString, toast);
    QFETCH(QString, fieldError);
    QFETCH(QVariant, player);
    Fixture f;
    f.server().on(
        "GET", "/api/v1/activation-codes/history",
        Reply::ok(Json::array({Json{
            {"course", {{"title", "Ledgers"}}}, {"code_hint", "AB**"}, {"redeemed_at", "2024-05-01T10:30:00Z"}}})));
    if (!reply.isEmpty())
        f.server().on("POST", "/api/v1/activation-codes/redeem", Reply::text(reply, 200, "application/json"));
    auto *c = f.open<kp::ActivationCodeController>("/activate");
    QVERIFY(c);
    // Opening the route loads the history by itself. The single entry shows that this load has
    // landed, so the request log can be cleared without a late first GET slipping in afterwards;
    // the one GET counted below is then the reload.
    QVERIFY(Fixture::waitFor([&] { return c->history().size() == 1; }));
    f.server().clearRequests();
    c->setCode(typed);
    // Runs the event loop until the redeem has finished, so the checks that follow can read the
    // state directly without polling.
    kp::test::await(c->redeem());
    QVERIFY(!c->isLoading());
    QCOMPARE(c->codeError(), fieldError);
    const auto posts = f.server().requests("POST", "/api/v1/activation-codes/redeem");
    if (sent.isEmpty()) {
        QCOMPARE(posts.size(), 0);
        QCOMPARE(c->code(), typed);
        return;
    }
    QCOMPARE(posts.size(), 1);
    QCOMPARE(QString::fromStdString(posts[0].json().value("code", std::string())), sent);
    QCOMPARE(c->code(), QString()); // cleared on success
    QCOMPARE(f.overlays->toastText(), toast);
    QVERIFY(!f.overlays->isToastError());
    QCOMPARE(f.server().requests("GET", "/api/v1/activation-codes/history").size(), 1); // reloaded
    if (player.isValid()) {
        QCOMPARE(f.router->currentPath(), QStringLiteral("/player"));
        QCOMPARE(f.router->currentArguments(), player);
        // Opening the player adds to the stack instead of replacing the activation route, so going
        // back from the player returns to the activation screen.
        QCOMPARE(f.router->depth(), 3); // home, activation, player
    } else {
        QCOMPARE(f.router->currentPath(), QStringLiteral("/activate"));
    }
}

// A refusal shows the server's own message as an error and leaves the code in the field, so the
// user can correct it instead of typing it again. Compare redeem(), where a success clears it.
void TestProfileControllers::redeemRefusedKeepsCode()
{
    Fixture f;
    f.server().on("POST", "/api/v1/activation-codes/redeem", Reply::json(error("This code was already used."), 422));
    auto *c = f.open<kp::ActivationCodeController>("/activate");
    c->setCode(QStringLiteral("USED-CODE"));
    kp::test::await(c->redeem());
    QCOMPARE(f.overlays->toastText(), QStringLiteral("This code was already used."));
    QVERIFY(f.overlays->isToastError());
    QCOMPARE(c->code(), QStringLiteral("USED-CODE"));
    QVERIFY(!c->isLoading());
    QCOMPARE(f.router->currentPath(), QStringLiteral("/activate"));
}

// Replies that cannot be read (not ApiException): the busy state ends and a
// generic error shows; an unreadable history is ignored.
void TestProfileControllers::malformedReplyEndsBusyState()
{
    Fixture f;
    // Valid JSON of the wrong shape: the list holds the numbers 1 and 2 where entries are expected
    // to be objects.
    f.server().on("GET", "/api/v1/activation-codes/history", Reply::ok(Json::array({1, 2})));
    // The id is a word where a number belongs, so the request succeeds on the server but its
    // answer cannot be turned into a user.
    f.server().on("POST", "/api/v1/profile", Reply::ok(Json{{"id", "five"}, {"name", "Sara"}}));
    // An object where the controller expects a list of switches, as prefsJson() builds it. The
    // plain profile below stays readable, so the failure comes from this reply alone.
    f.server().on("GET", "/api/v1/profile/notification-preferences", Reply::ok(Json{{"weekly", true}}));
    f.server().on("GET", "/api/v1/profile", Reply::ok(userJson()));

    kp::test::RepliesSeen replies(f.client);
    auto *activation = f.open<kp::ActivationCodeController>("/activate");
    QVERIFY(
        Fixture::waitFor([&] { return f.server().requests("GET", "/api/v1/activation-codes/history").size() == 1; }));
    // The server having the request is not enough: an empty history and a missing toast mean
    // something only once the reply has reached the client. The counter is therefore built before
    // the route opens.
    QVERIFY(replies.waitFor(1));
    QVERIFY(activation->history().isEmpty());
    QVERIFY(!f.overlays->isToastVisible()); // silent

    auto *edit = f.open<kp::EditProfileController>("/profile/edit");
    // submit() starts the save without handing back anything to await, so the test waits for the
    // toast instead.
    edit->submit();
    QVERIFY(Fixture::waitFor([&] { return f.overlays->isToastVisible(); }));
    QVERIFY(!edit->isSaving());
    QVERIFY(f.overlays->isToastError());
    QCOMPARE(f.overlays->toastText(), QStringLiteral("Something went wrong"));
    // Without this the next wait for a toast would be met at once by the one from the profile
    // save.
    f.overlays->hideToast();

    auto *prefs = f.open<kp::NotificationPreferencesController>("/profile/notifications");
    QVERIFY(Fixture::waitFor([&] { return !prefs->isLoading(); }));
    QVERIFY(Fixture::waitFor([&] { return f.overlays->isToastVisible(); }));
    QCOMPARE(f.overlays->toastText(), QStringLiteral("Something went wrong"));
}

// The route closes while its redeem is in flight: the late success neither
// toasts nor opens the player over whatever the user sees now.
void TestProfileControllers::replyAfterCloseDoesNothing()
{
    Fixture f;
    f.server().on(
        "POST", "/api/v1/activation-codes/redeem",
        Reply::text(R"({"success":true,"message":"Done","data":{"course":{"id":9}}})", 200, "application/json")
            .after(std::chrono::milliseconds(200)));
    // A QPointer turns null when its object is destroyed, so it does not dangle if closing the
    // route deletes the controller. The test reads it only before back().
    QPointer<kp::ActivationCodeController> c = f.open<kp::ActivationCodeController>("/activate");
    c->setCode(QStringLiteral("LATE-CODE"));
    kp::test::RepliesSeen replies(f.client);
    c->submit();
    // Checked with no event loop in between, so submit() must set the busy state before it
    // returns.
    QVERIFY(c->isLoading());
    f.router->back();
    // Shows that the request did go out although the screen was closed. Had it been dropped, the
    // missing toast and unchanged route would prove nothing about late replies.
    QVERIFY(
        Fixture::waitFor([&] { return f.server().requests("POST", "/api/v1/activation-codes/redeem").size() == 1; }));
    QVERIFY(replies.waitFor(1)); // the late reply arrived
    QVERIFY(!f.overlays->isToastVisible());
    QCOMPARE(f.router->currentPath(), QStringLiteral("/home"));
    // Just home is left. Had the late success opened the player, the depth would be 2.
    QCOMPARE(f.router->depth(), 1);
}

// Rows for turning one history entry into display texts, from complete to badly formed. Missing
// parts must give a fallback or an empty text, not an error.
void TestProfileControllers::historyRows_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("date");
    // The timestamp is cut to its day: "2024-05-01T10:30:00Z" becomes "2024-05-01".
    QTest::newRow("full") << QByteArray(
        R"({"course":{"title":"Ledgers"},"code_hint":"AB**","redeemed_at":"2024-05-01T10:30:00Z"})")
                          << "Ledgers"
                          << "AB**"
                          << "2024-05-01";
    // Without a course the title falls back to "Course", and a missing hint gives an empty text. A
    // date that has no time part passes unchanged.
    QTest::newRow("no course") << QByteArray(R"({"redeemed_at":"2024-05-01"})") << "Course"
                               << ""
                               << "2024-05-01";
    // The text "Ledgers" in place of the course object is not taken as a title; the fallback is
    // used. The numeric hint 7 is shown as "7", and the missing date stays empty.
    QTest::newRow("course not an object") << QByteArray(R"({"course":"Ledgers","code_hint":7})") << "Course"
                                          << "7"
                                          << "";
}

// historyRow() is static and takes plain JSON, so no server or route is needed.
void TestProfileControllers::historyRows()
{
    QFETCH(QByteArray, entry);
    const QVariantMap row = kp::ActivationCodeController::historyRow(Json::parse(entry.toStdString()));
    QTEST(row.value("title").toString(), "title");
    QTEST(row.value("hint").toString(), "hint");
    QTEST(row.value("date").toString(), "date");
}

// --- profile and password

void TestProfileControllers::saveProfile_data()
{
    QTest::addColumn<QString>("picked"); // empty: the picker is cancelled
    QTest::newRow("with a picture") << "avatar.png";
    QTest::newRow("picker cancelled") << "";
}

// Edits the profile with and without a picture and inspects the multipart request. The cancelled
// picker is modelled by an empty path, which must lead to a request without an avatar part, not
// one with an empty part.
void TestProfileControllers::saveProfile()
{
    QFETCH(QString, picked);
    Fixture f;
    QTemporaryDir dir;
    QString path;
    // The file object closes at the end of this block, which flushes the bytes to disk before the
    // controller reads the picture. The temporary directory lives until the test returns, so the
    // file still exists during save().
    if (!picked.isEmpty()) {
        path = dir.filePath(picked);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("PNGDATA");
    }
    Json updated = userJson("Sara K");
    f.server().on("POST", "/api/v1/profile", Reply::ok(updated));
    // Puts another route under the edit screen, so the last check can tell closing one screen
    // (/settings) from falling back to home.
    f.router->open("/settings");
    auto *c = f.open<kp::EditProfileController>("/profile/edit");
    QVERIFY(c);
    QCOMPARE(c->name(), QStringLiteral("Sara")); // from the session's user
    QCOMPARE(c->phone(), QStringLiteral("+966500"));
    f.picker->answer = path;
    kp::test::await(c->pick());
    QCOMPARE(f.picker->asked, 1);
    QCOMPARE(c->avatarPathText(), path);
    // Blanks and the line break around the typed values must be gone in the request: "  Sara K "
    // is sent as "Sara K", and the bio loses its leading blank and trailing newline.
    c->setName(QStringLiteral("  Sara K "));
    c->setBio(QStringLiteral(" Loves ledgers\n"));
    kp::test::await(c->save());

    const auto posts = f.server().requests("POST", "/api/v1/profile");
    QCOMPARE(posts.size(), 1);
    // Keyed by part name so the checks do not depend on the order of the parts. If a name came
    // twice, the later part would replace the earlier one.
    QMap<QString, kp::academy::MultipartPart> parts;
    for (const auto &part : posts[0].parts())
        parts.insert(part.name, part);
    QCOMPARE(parts.value("name").content, QByteArray("Sara K"));
    // The phone was not touched but is sent all the same: the form submits its fields whole, not
    // just the changes.
    QCOMPARE(parts.value("phone").content, QByteArray("+966500"));
    QCOMPARE(parts.value("bio").content, QByteArray("Loves ledgers"));
    QCOMPARE(parts.contains("avatar"), !picked.isEmpty());
    if (!picked.isEmpty())
        QCOMPARE(parts.value("avatar").content, QByteArray("PNGDATA"));
    QCOMPARE(f.auth->user()->name, QStringLiteral("Sara K"));
    QCOMPARE(f.router->currentPath(), QStringLiteral("/settings")); // closed itself
    QCOMPARE(f.overlays->toastText(), QStringLiteral("Profile updated"));
}

// After a refusal the form keeps what was typed, the route stays open and the session's user keeps
// the old name, so a rejected edit does not leak into the rest of the app.
void TestProfileControllers::saveProfileRefused()
{
    Fixture f;
    f.server().on("POST", "/api/v1/profile", Reply::json(error("The phone is invalid."), 422));
    auto *c = f.open<kp::EditProfileController>("/profile/edit");
    c->setPhone(QStringLiteral("abc"));
    kp::test::await(c->save());
    QCOMPARE(f.overlays->toastText(), QStringLiteral("The phone is invalid."));
    QVERIFY(f.overlays->isToastError());
    QCOMPARE(c->phone(), QStringLiteral("abc"));
    QVERIFY(!c->isSaving());
    QCOMPARE(f.router->currentPath(), QStringLiteral("/profile/edit"));
    QCOMPARE(f.auth->user()->name, QStringLiteral("Sara"));
}

void TestProfileControllers::changePassword_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<bool>("serverRefuses");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("sent");
    // Both entries agree, so the length alone refuses them: 7 is below the minimum of 8.
    QTest::newRow("seven characters") << "old"
                                      << "1234567"
                                      << "1234567" << false << "Use at least 8 characters" << false;
    // Nine characters against eight, both long enough. They differ just by the final blank, so the
    // row fails if passwords are trimmed before being compared.
    QTest::newRow("trailing space differs") << "old"
                                            << "12345678 "
                                            << "12345678" << false << "Passwords do not match" << false;
    // The lower bound itself is accepted. The current password is empty here and is still sent, so
    // judging it is left to the server.
    QTest::newRow("exactly eight") << ""
                                   << "12345678"
                                   << "12345678" << false << "Password changed" << true;
    // Passes the local checks, so the refusal can come only from the server.
    QTest::newRow("server refuses") << "wrong"
                                    << "12345678"
                                    << "12345678" << true << "The current password is wrong." << true;
}

void TestProfileControllers::changePassword()
{
    QFETCH(QString, current);
    QFETCH(QString, newPassword);
    QFETCH(QString, confirmation);
    QFETCH(bool, serverRefuses);
    QFETCH(QString, toast);
    QFETCH(bool, sent);
    Fixture f;
    // The route exists in every row, so when no request is counted, the controller itself held it
    // back.
    f.server().on("POST", "/api/v1/profile/password",
                  serverRefuses ? Reply::json(error("The current password is wrong."), 422) : Reply::ok(nullptr));
    auto *c = f.open<kp::ChangePasswordController>("/profile/password");
    c->setCurrent(current);
    c->setNewPassword(newPassword);
    c->setConfirmation(confirmation);
    kp::test::await(c->save());
    QCOMPARE(f.overlays->toastText(), toast);
    QCOMPARE(f.overlays->isToastError(), toast != QLatin1String("Password changed"));
    const auto posts = f.server().requests("POST", "/api/v1/profile/password");
    QCOMPARE(posts.size(), sent ? 1 : 0);
    if (sent) {
        const Json body = posts[0].json();
        // The default "?" tells a missing key from an empty value. In the "exactly eight" row
        // current is empty, and an empty default would let a request without the key pass.
        QCOMPARE(QString::fromStdString(body.value("current_password", std::string("?"))), current);
        QCOMPARE(QString::fromStdString(body.value("password", std::string())), newPassword);
        QCOMPARE(QString::fromStdString(body.value("password_confirmation", std::string())), newPassword);
    }
    // The screen closes only after a request the server accepted. The controller is read below
    // just in the cases where its route is still open.
    const bool closed = sent && !serverRefuses;
    QCOMPARE(f.router->currentPath(), closed ? QStringLiteral("/home") : QStringLiteral("/profile/password"));
    if (!closed) {
        QVERIFY(!c->isSaving());
        QCOMPARE(c->newPassword(), newPassword); // kept
    }
}

// --- notification preferences

void TestProfileControllers::preferenceSpringsBack()
{
    Fixture f;
    f.server().on("GET", "/api/v1/profile/notification-preferences", Reply::ok(prefsJson(true, false)));
    f.server().on("GET", "/api/v1/profile", Reply::ok(userJson()));
    // The 150 ms delay leaves a window in which the switch can be seen in its new position before
    // the refusal arrives.
    f.server().on(
        "PUT", "/api/v1/profile/notification-preferences",
        Reply::json(error("Weekly digests cannot be turned off."), 422).after(std::chrono::milliseconds(150)));
    auto *c = f.open<kp::NotificationPreferencesController>("/profile/notifications");
    QVERIFY(c->isLoading());
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    QCOMPARE(enabledOf(c), QList<bool>({true, false}));
    QVERIFY(c->whatsappAvailable());

    // The switch moves before the server has answered; the next line reads it without letting
    // events run.
    c->setPreference(QStringLiteral("weekly"), false);
    QCOMPARE(enabledOf(c), QList<bool>({false, false})); // moves at once
    QVERIFY(Fixture::waitFor([&] { return f.overlays->isToastVisible(); }));
    // Read as soon as the toast is up, so the old position has to be back by the time the user
    // sees the reason.
    QCOMPARE(enabledOf(c), QList<bool>({true, false})); // and springs back
    QCOMPARE(f.overlays->toastText(), QStringLiteral("Weekly digests cannot be turned off."));
    QVERIFY(f.overlays->isToastError());
    const auto puts = f.server().requests("PUT", "/api/v1/profile/notification-preferences");
    QCOMPARE(puts.size(), 1);
    // Only the changed switch is sent, not the whole list, so a change to one switch does not
    // write the others.
    QCOMPARE(puts[0].json().dump(), std::string(R"({"weekly":false})"));
}

void TestProfileControllers::preferenceAccepted()
{
    Fixture f;
    f.server().on("GET", "/api/v1/profile/notification-preferences", Reply::ok(prefsJson(true, false)));
    f.server().on("GET", "/api/v1/profile", Reply::ok(userJson()));
    f.server().on("PUT", "/api/v1/profile/notification-preferences", Reply::ok(prefsJson(true, true)));
    auto *c = f.open<kp::NotificationPreferencesController>("/profile/notifications");
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    kp::test::await(c->toggle(QStringLiteral("offers"), true));
    QCOMPARE(enabledOf(c), QList<bool>({true, true}));
    // An unknown key finishes without a request; the one PUT counted below belongs to "offers".
    kp::test::await(c->toggle(QStringLiteral("missing"), true)); // no such switch: nothing sent
    QCOMPARE(f.server().requests("PUT", "/api/v1/profile/notification-preferences").size(), 1);
}

// A reload and the switches overlap; the reply of whatever started first
// lands last and must not undo what started after it.
void TestProfileControllers::overlappingRepliesKeepTheNewest_data()
{
    QTest::addColumn<Overlap>("overlap");
    QTest::addColumn<QList<bool>>("expected");
    // The server holds weekly on, offers off at first.
    QTest::newRow("reload's late reply after a switch") << Overlap::ReloadThenSwitch << QList<bool>({true, true});
    // The first switch is answered last with offers on, the second at once with offers off.
    // Applying replies as they arrive would end at {true, true}.
    QTest::newRow("first switch's late reply after a second switch of it")
        << Overlap::SwitchThenSwitch << QList<bool>({true, false});
    // The failed switch started from offers off. Its late refusal would restore that value over
    // the on state the reload has just brought, giving {true, false}.
    QTest::newRow("failed switch's late spring-back after a reload")
        << Overlap::FailedSwitchThenReload << QList<bool>({true, true});
}

// Plays one of the three overlaps. Each case waits until the server holds the first request before
// starting the second, so the order of the requests is certain and just the replies cross.
void TestProfileControllers::overlappingRepliesKeepTheNewest()
{
    QFETCH(Overlap, overlap);
    using std::chrono::milliseconds;
    const QString prefsPath = QStringLiteral("/api/v1/profile/notification-preferences");
    Fixture f;
    // Answers the load on opening. The cases that reload then set an answer of their own for the
    // next GET.
    f.server().once("GET", prefsPath, Reply::ok(prefsJson(true, false)));
    f.server().on("GET", "/api/v1/profile", Reply::ok(userJson()));
    auto *c = f.open<kp::NotificationPreferencesController>("/profile/notifications");
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    QCOMPARE(enabledOf(c), QList<bool>({true, false}));

    // Built after the first load has ended, so the opening GET is not counted and the awaited
    // numbers cover the overlap alone.
    RepliesSeen gets(f.client, "GET", prefsPath);
    RepliesSeen puts(f.client, "PUT", prefsPath);
    int getsAwaited = 0;
    int putsAwaited = 0;
    switch (overlap) {
    case Overlap::ReloadThenSwitch:
        f.server().on("GET", prefsPath, Reply::ok(prefsJson(true, false)).after(milliseconds(300)));
        f.server().on("PUT", prefsPath, Reply::ok(prefsJson(true, true)));
        c->reload();
        // Two GETs: the one from opening and this reload.
        QVERIFY(Fixture::waitFor([&] { return f.server().requests("GET", prefsPath).size() == 2; }));
        c->setPreference(QStringLiteral("offers"), true);
        getsAwaited = 1;
        putsAwaited = 1;
        break;
    case Overlap::SwitchThenSwitch:
        // The first PUT takes the slow answer and uses it up; the second gets the immediate one
        // registered below.
        f.server().once("PUT", prefsPath, Reply::ok(prefsJson(true, true)).after(milliseconds(300)));
        f.server().on("PUT", prefsPath, Reply::ok(prefsJson(true, false)));
        c->setPreference(QStringLiteral("offers"), true);
        QVERIFY(Fixture::waitFor([&] { return f.server().requests("PUT", prefsPath).size() == 1; }));
        c->setPreference(QStringLiteral("offers"), false);
        putsAwaited = 2;
        break;
    case Overlap::FailedSwitchThenReload:
        f.server().on("PUT", prefsPath, Reply::json(error("Not now."), 422).after(milliseconds(300)));
        f.server().on("GET", prefsPath, Reply::ok(prefsJson(true, true)));
        c->setPreference(QStringLiteral("offers"), true);
        QVERIFY(Fixture::waitFor([&] { return f.server().requests("PUT", prefsPath).size() == 1; }));
        c->reload();
        getsAwaited = 1;
        putsAwaited = 1;
        break;
    }
    // Counts replies at the network level, because a reply the controller ignores leaves no trace
    // in its state to wait for.
    QVERIFY(Fixture::waitFor([&] { return gets.count == getsAwaited && puts.count == putsAwaited; }));
    // Gives work queued by the last reply a chance to run before the state is read.
    QCoreApplication::processEvents();
    QTEST(enabledOf(c), "expected");
    // A reload whose answer is discarded must still end the busy state, and neither overlap may
    // leave an error text behind.
    QVERIFY(!c->isLoading());
    QCOMPARE(c->errorText(), QString());
}

// The WhatsApp switch belongs to the user's profile, not to the preference list: it is written
// with a PUT to the profile path. The list is empty here, so this switch has to work without any
// others.
void TestProfileControllers::whatsappSpringsBack()
{
    Fixture f;
    f.server().on("GET", "/api/v1/profile/notification-preferences", Reply::ok(Json::array()));
    f.server().on("GET", "/api/v1/profile", Reply::ok(userJson()));
    // Refuses the first attempt only; the second gets the profile with the switch off, registered
    // below.
    f.server().once("PUT", "/api/v1/profile", Reply::json(error("WhatsApp is unavailable."), 422));
    Json off = userJson();
    off["whatsapp_notifications"] = false;
    f.server().on("PUT", "/api/v1/profile", Reply::ok(off));
    auto *c = f.open<kp::NotificationPreferencesController>("/profile/notifications");
    QVERIFY(Fixture::waitFor([&] { return !c->isLoading(); }));
    QVERIFY(c->whatsapp());

    QSignalSpy moved(c, &kp::NotificationPreferencesController::whatsappChanged);
    kp::test::await(c->toggleWhatsapp(false));
    // The final value alone could not tell a switch that never moved from one that moved and came
    // back. The spy is created after loading, so both signals stem from this toggle.
    QCOMPARE(moved.size(), 2); // off at once, then back on
    QVERIFY(c->whatsapp());
    QCOMPARE(f.overlays->toastText(), QStringLiteral("WhatsApp is unavailable."));

    kp::test::await(c->toggleWhatsapp(false));
    QVERIFY(!c->whatsapp());
    QVERIFY(!f.auth->user()->whatsappNotifications); // the session sees it
}

// --- settings

void TestProfileControllers::currencyChoices_data()
{
    // Rows from a usable currency list to unusable ones. Whatever cannot be read must give an
    // empty list of choices, not an error.
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("two currencies") << QByteArray(R"({"currency":{"base":"SAR","available":[
        {"code":"SAR","name":"Saudi riyal","symbol":"ر.س"},{"code":"USD","name":"US dollar","symbol":"$"}]}})")
                                    << QStringList({"SAR · Saudi riyal", "USD · US dollar"});
    QTest::newRow("none available") << QByteArray(R"({"currency":{"base":"SAR","available":[]}})") << QStringList();
    QTest::newRow("list is a text") << QByteArray(R"({"currency":{"available":"SAR,USD"}})") << QStringList();
    // One bad entry spoils the whole list: SAR is readable, but the 7 beside it leaves no choices
    // at all.
    QTest::newRow("an entry is a number")
        << QByteArray(R"({"currency":{"available":[{"code":"SAR"},7]}})") << QStringList();
}

void TestProfileControllers::currencyChoices()
{
    QFETCH(QByteArray, config);
    const auto choices = kp::SettingsController::currencyChoices(kp::AppConfigData(Json::parse(config.toStdString())));
    QStringList titles;
    for (const QVariant &c : choices)
        titles << c.toMap().value("title").toString();
    QTEST(titles, "titles");
}

void TestProfileControllers::languageChoices()
{
    // Joins code and label, as in "en=English", so one comparison covers both and the order.
    const auto labels = [](const std::optional<kp::AppConfigData> &config) {
        QStringList out;
        for (const QVariant &c : kp::SettingsController::languageChoices(config))
            out << c.toMap().value("code").toString() + "=" + c.toMap().value("label").toString();
        return out;
    };
    // Without a config, English is the one choice offered.
    QCOMPARE(labels(std::nullopt), QStringList({"en=English"}));
    // Arabic is shown under its own name, not the config's "Arabic", and bn is left out. English
    // is not added either: it stands in for a missing config, not for a config that does not list
    // it.
    QCOMPARE(labels(kp::AppConfigData(Json::parse(R"({"languages":{"bn":{},"ar":{"name":"Arabic"}}})"))),
             QStringList({"ar=العربية"}));
    // The order follows the config, not the alphabet. A language without a name falls back to its
    // code, as in "de=de", and English keeps its label although its entry is a text instead of an
    // object.
    QCOMPARE(labels(kp::AppConfigData(Json::parse(R"({"languages":{"fr":{"name":"Français"},"de":{},"en":"x"}})"))),
             QStringList({"fr=Français", "de=de", "en=English"}));
}

void TestProfileControllers::deleteAccountSignsOut()
{
    Fixture f;
    f.server().on("DELETE", "/api/v1/profile", Reply::ok(nullptr));
    auto *c = f.open<kp::SettingsController>("/settings");
    QVERIFY(c->signedIn());
    QSignalSpy deleted(c, &kp::SettingsController::accountDeleted);
    QSignalSpy changed(c, &kp::SettingsController::changed);
    // The blanks are deliberate: unlike an activation code, a password must reach the server
    // exactly as typed.
    kp::test::await(c->deleteAccount(QStringLiteral(" secret ")));
    QCOMPARE(deleted.size(), 1);
    // Waits for the login route, because the sign-out may still be moving the router when the
    // deletion has finished.
    QVERIFY(Fixture::waitFor([&] { return f.router->currentPath() == QLatin1String("/login"); }));
    QVERIFY(!f.auth->isLoggedIn());
    QVERIFY(!f.storage->hasToken());
    QCOMPARE(f.server().requests("POST", "/api/v1/logout").size(), 0); // the server is not told again
    const auto dels = f.server().requests("DELETE", "/api/v1/profile");
    QCOMPARE(dels.size(), 1);
    QCOMPARE(dels[0].json().value("password", std::string()), std::string(" secret ")); // as typed
    QCOMPARE(f.overlays->toastText(), QStringLiteral("Your account has been erased."));
}

// A wrong password must leave everything as it was: no accountDeleted signal, the session still
// signed in and the settings screen still open.
void TestProfileControllers::deleteAccountRefused()
{
    Fixture f;
    f.server().on("DELETE", "/api/v1/profile", Reply::json(error("The password is incorrect."), 422));
    auto *c = f.open<kp::SettingsController>("/settings");
    QSignalSpy deleted(c, &kp::SettingsController::accountDeleted);
    kp::test::await(c->deleteAccount(QStringLiteral("wrong")));
    QCOMPARE(deleted.size(), 0);
    QCOMPARE(f.overlays->toastText(), QStringLiteral("The password is incorrect."));
    QVERIFY(f.overlays->isToastError());
    QVERIFY(f.auth->isLoggedIn());
    QCOMPARE(f.router->currentPath(), QStringLiteral("/settings"));
}

// The Q_OBJECT class is defined in this .cpp, so its moc code has to be included after it;
// otherwise the meta-object that Qt Test uses to find the slots would be undefined.
QTEST_MAIN(TestProfileControllers)
#include "tst_profile_controllers.moc"
