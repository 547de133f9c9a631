// The account area's screens in a real window with their controllers
// over the fake academy: typing, pressing and what shows. QML warnings fail
// the test. With KP_SHOT_DIR set, every screen is also saved as a PNG in
// Arabic and English, light and dark.
#include "profile_fixture.h"
#include "support/app_root.h"
#include "support/arabic.h"
#include "support/quick_items.h"
#include "support/screen_harness.h"

#include "core/theme/app_theme.h"
#include "framework/translation_table.h"
#include "modules/profile/profile_controller.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

using namespace profile_test;

namespace {

using kp::test::findItem;

using Screen = kp::test::ScreenHarness;

// A config with two currencies and three languages, shared by the dialog and look tests so that
// the settings screen has real choices to draw. The line breaks inside the raw string fall between
// JSON tokens, where they carry no meaning.
const char *kConfig = R"({"academy":false,"currency":{"base":"SAR","available":[
    {"code":"SAR","name":"Saudi riyal","symbol":"ر.س"},{"code":"USD","name":"US dollar","symbol":"$"}]},
    "languages":{"ar":{"name":"Arabic"},"en":{"name":"English"},"bn":{}},"modules":{"store":true,"gamification":true}})";

} // namespace

// Each test pairs a controller with the QML page that shows it, then drives the page by typing and
// clicking. Results are read from both sides: item properties for what the user sees, controller,
// router and server log for what happened.
class TestProfileScreens : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the first test.
    void initTestCase() { kp::test::loadScreenSuite(); }
    // Runs before each test and each data row. Theme and translations are shared instances that
    // outlive a Fixture, so a dark or Arabic row would otherwise colour the next one.
    void init() { kp::test::resetLook(); }

    void activationTypeAndPress();
    void activationHistoryFailed();
    void settingsMalformedCurrencyAndDeletion();
    void preferenceSwitchSpringsBack();
    void editProfileAndPassword();
    void deleteDialogFollowsTheRoot_data();
    void deleteDialogFollowsTheRoot();
    void looks_data();
    void looks();
};

// Walks the activation page through a code that is too short, the busy state and a refusal. The
// text in the field is carried from step to step, so the test also shows that neither failure
// empties it.
void TestProfileScreens::activationTypeAndPress()
{
    Fixture f;
    f.server().on("GET", "/api/v1/activation-codes/history", Reply::ok(Json::array()));
    f.server().on("POST", "/api/v1/activation-codes/redeem",
                  Reply::json(error("This code has expired."), 422).after(std::chrono::milliseconds(200)));
    kp::test::holdReplies(f.server()); // shown before its data lands
    auto *c = f.open<kp::ActivationCodeController>("/activate");
    Screen s(QStringLiteral("activation/ActivationCodePage.qml"), c);
    QVERIFY(s.page);
    // The item may not exist yet when the first poll runs, so its presence is checked before its
    // visibility.
    QVERIFY(Fixture::waitFor(
        [&] { return s.item("activationHistoryEmpty") && s.item("activationHistoryEmpty")->isVisible(); }));

    // Too short: the field's error, nothing sent.
    s.type(s.input("activationCodeField"), QStringLiteral("AB"));
    s.click(s.item("activateButton"));
    QVERIFY(Fixture::waitFor([&] { return c->codeError() == QLatin1String("Enter the activation code."); }));
    QVERIFY(s.item("appTextFieldError")->isVisible());

    // Typing adds to what is there: "AB" from the refused attempt plus "CD-99" gives "ABCD-99", in
    // the field and through it in the controller.
    s.type(s.input("activationCodeField"), QStringLiteral("CD-99"));
    QCOMPARE(c->code(), QStringLiteral("ABCD-99"));
    s.click(s.item("activateButton"));
    // The reply is held back by 200 ms, which leaves time to see the button blocked.
    QVERIFY(Fixture::waitFor([&] { return c->isLoading(); }));
    QVERIFY(!s.item("activateButton")->property("active").toBool()); // blocked while it loads
    QVERIFY(Fixture::waitFor([&] { return f.overlays->isToastVisible(); }));
    QCOMPARE(f.overlays->toastText(), QStringLiteral("This code has expired."));
    QVERIFY(f.overlays->isToastError());
    QCOMPARE(s.input("activationCodeField")->property("text").toString(), QStringLiteral("ABCD-99")); // kept
    QVERIFY(s.warnings.isEmpty());
    // Passes the collected texts to the failure message, so a failed run names the QML warnings
    // instead of just reporting that there were some.
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

// A history that did not load says so, never "No codes redeemed yet.", and
// "Try again" loads it again.
void TestProfileScreens::activationHistoryFailed()
{
    Fixture f;
    // Fails the first load only; the retry gets the list registered next.
    f.server().once("GET", "/api/v1/activation-codes/history", Reply::json(error("Server is busy."), 503));
    f.server().on(
        "GET", "/api/v1/activation-codes/history",
        Reply::ok(Json::array({Json{{"course", {{"title", "Ledgers"}}}, {"redeemed_at", "2024-05-01T10:30:00Z"}}})));
    // Must exist before the route opens, since opening is what sends the first history request.
    kp::test::RepliesSeen replies(f.client);
    kp::test::holdReplies(f.server()); // shown before its data lands
    auto *c = f.open<kp::ActivationCodeController>("/activate");
    Screen s(QStringLiteral("activation/ActivationCodePage.qml"), c);
    QVERIFY(s.page);
    QVERIFY(replies.waitFor(1));
    QVERIFY(Fixture::waitFor([&] { return s.item("activationHistoryError")->isVisible(); }));
    QCOMPARE(s.item("activationHistoryError")->property("text").toString(), QStringLiteral("Server is busy."));
    // Error and empty note exclude each other: an unknown history must not be presented as an
    // empty one.
    QVERIFY(!s.item("activationHistoryEmpty")->isVisible());
    // The failure is told in the page, where the retry button is, and not in a toast as well.
    QVERIFY(!f.overlays->isToastVisible());

    s.click(s.item("activationHistoryRetry"));
    // The row item is created only once there is an entry to show, so its existence is the sign
    // that the second load arrived.
    QVERIFY(Fixture::waitFor([&] { return s.item("activationHistoryRow0") != nullptr; }));
    // The failed load and the retry, and no automatic attempt in between.
    QCOMPARE(f.server().requests("GET", "/api/v1/activation-codes/history").size(), 2);
    QVERIFY(!s.item("activationHistoryError")->isVisible());
    QVERIFY(!s.item("activationHistoryRetry")->isVisible());
    QVERIFY(!s.item("activationHistoryEmpty")->isVisible());
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

// Opens settings with a currency list of the wrong shape, then deletes the account from the
// dialog: first refused, then accepted.
void TestProfileScreens::settingsMalformedCurrencyAndDeletion()
{
    // The available currencies are an object where a list is expected. The page must fall back to
    // showing the base currency alone instead of failing to build.
    Fixture f(true, Json::parse(R"({"academy":false,"currency":{"base":"SAR","available":{"SAR":"riyal"}}})"));
    f.server().once("DELETE", "/api/v1/profile", Reply::json(error("The password is incorrect."), 422));
    f.server().on("DELETE", "/api/v1/profile", Reply::ok(nullptr));
    // Not a route's own: it stays while the sign-out clears the stack.
    kp::SettingsController controller;
    auto *c = &controller;
    Screen s(QStringLiteral("profile/SettingsPage.qml"), c);
    QVERIFY(s.page);
    QVERIFY(s.item("currencyBaseOnly")->isVisible()); // the screen still stands
    // The config names no languages at all, yet English is still offered.
    QVERIFY(s.item("language_en"));
    QVERIFY(s.item("dangerZone")->isVisible());

    s.click(s.item("theme_dark"));
    // The click must reach the stored setting, not just recolour the page.
    QVERIFY(Fixture::waitFor([&] { return f.settings->themeName() == QLatin1String("dark"); }));

    s.click(s.item("deleteAccountEntry"));
    QVERIFY(
        Fixture::waitFor([&] { return s.item("deletePasswordField") && s.item("deletePasswordField")->isVisible(); }));
    s.type(s.input("deletePasswordField"), QStringLiteral("wrong"));
    s.click(s.item("deleteConfirm"));
    QVERIFY(Fixture::waitFor([&] { return f.overlays->isToastVisible(); }));
    QCOMPARE(f.overlays->toastText(), QStringLiteral("The password is incorrect."));
    QVERIFY(s.item("deletePasswordField")->isVisible()); // the dialog stays
    // The refused password stays in the field, which the next step relies on.
    QCOMPARE(s.item("deletePasswordField")->property("text").toString(), QStringLiteral("wrong"));

    // Presses again without retyping: the same text is sent, and this time the server's lasting
    // answer accepts it.
    s.click(s.item("deleteConfirm"));
    QVERIFY(Fixture::waitFor([&] { return !f.auth->isLoggedIn(); }));
    QVERIFY(Fixture::waitFor([&] { return f.router->currentPath() == QLatin1String("/login"); }));
    // The page is still alive because its controller does not belong to a route, so it can be seen
    // hiding the section once nobody is signed in.
    QVERIFY(Fixture::waitFor([&] { return !s.item("dangerZone")->isVisible(); }));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

// The page's side of the spring-back: the switch on screen has to follow the controller out and
// back, not just keep the position the click gave it.
void TestProfileScreens::preferenceSwitchSpringsBack()
{
    Fixture f;
    f.server().on("GET", "/api/v1/profile/notification-preferences",
                  Reply::ok(Json::array({Json{{"key", "weekly"}, {"label", "Weekly digest"}, {"enabled", true}}})));
    f.server().on("GET", "/api/v1/profile", Reply::ok(userJson()));
    // The refusal waits 200 ms, so the switch can be caught in its new position first.
    f.server().on("PUT", "/api/v1/profile/notification-preferences",
                  Reply::json(error("Not now."), 422).after(std::chrono::milliseconds(200)));
    kp::test::holdReplies(f.server()); // shown before its data lands
    auto *c = f.open<kp::NotificationPreferencesController>("/profile/notifications");
    Screen s(QStringLiteral("profile/NotificationPreferencesPage.qml"), c);
    QVERIFY(s.page);
    QVERIFY(Fixture::waitFor([&] { return s.item("pref-weekly-switch") != nullptr; }));
    QVERIFY(s.item("pref-whatsapp")->isVisible());
    QVERIFY(s.item("pref-weekly-switch")->property("checked").toBool());
    s.click(s.item("pref-weekly-switch"));
    // The switch is looked up again on every poll and may be absent for a moment, because the list
    // can rebuild its rows when the preferences change. A pointer kept from before the click could
    // be stale.
    QVERIFY(Fixture::waitFor([&] {
        auto *sw = s.item("pref-weekly-switch");
        return sw && !sw->property("checked").toBool();
    }));
    QVERIFY(Fixture::waitFor([&] { return f.overlays->isToastVisible(); }));
    QVERIFY(Fixture::waitFor([&] {
        auto *sw = s.item("pref-weekly-switch");
        return sw && sw->property("checked").toBool();
    }));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

// Covers the password page and then the edit page in one fixture, going back to home in between.
void TestProfileScreens::editProfileAndPassword()
{
    Fixture f;
    // Set up so that a request would show "Too weak.". The toast checked below is the local one,
    // so the mismatch was caught before the server could answer.
    f.server().on("POST", "/api/v1/profile/password", Reply::json(error("Too weak."), 422));
    kp::test::holdReplies(f.server()); // shown before its data lands
    auto *pw = f.open<kp::ChangePasswordController>("/profile/password");
    {
        // The inner scope destroys the page before back() closes the route whose controller it
        // shows.
        Screen s(QStringLiteral("profile/ChangePasswordPage.qml"), pw);
        QVERIFY(s.page);
        s.type(s.input("newPasswordField"), QStringLiteral("12345678"));
        // Same length as the new password and different in the last digit, so only the comparison
        // of the two can refuse it.
        s.type(s.input("confirmPasswordField"), QStringLiteral("12345679"));
        s.click(s.item("updatePasswordButton"));
        QVERIFY(Fixture::waitFor([&] { return f.overlays->toastText() == QLatin1String("Passwords do not match"); }));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }
    f.router->back();
    kp::test::holdReplies(f.server()); // shown before its data lands
    auto *edit = f.open<kp::EditProfileController>("/profile/edit");
    Screen s(QStringLiteral("profile/EditProfilePage.qml"), edit);
    QVERIFY(s.page);
    QCOMPARE(s.input("nameField")->property("text").toString(), QStringLiteral("Sara"));
    // The page starts with the session's name, and typing continues at its end: "Sara" plus " K"
    // gives "Sara K".
    s.type(s.input("nameField"), QStringLiteral(" K"));
    QCOMPARE(edit->name(), QStringLiteral("Sara K"));
    QVERIFY(s.item("pickPictureButton"));
    // "Bio" is four lines tall from the start, and stays so as text grows.
    QQuickItem *bio = findItem(s.item("bioField"), QStringLiteral("appTextAreaView"));
    QVERIFY(bio && bio->isVisible());
    const qreal lineSize = s.input("bioField")->property("font").value<QFont>().pixelSize();
    const qreal empty = bio->height();
    // The pixel size is less than a full line with its spacing, so this is a lower bound: with a
    // 16 pixel font the empty field must be at least 64 high.
    QVERIFY2(empty >= 4 * lineSize, qPrintable(QString::number(empty)));
    // Six lines are more than the four shown, so a field that grows with its text would fail the
    // height check below. Setting the property must also reach the controller.
    s.input("bioField")->setProperty("text", QStringLiteral("one\ntwo\nthree\nfour\nfive\nsix"));
    QCOMPARE(edit->bio(), QStringLiteral("one\ntwo\nthree\nfour\nfive\nsix"));
    QCOMPARE(bio->height(), empty);
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

void TestProfileScreens::deleteDialogFollowsTheRoot_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QColor>("surface");
    // Two languages by two themes give four rows. The expected surface depends on the theme alone;
    // the language decides the order of the buttons.
    for (const char *language : {"ar", "en"}) {
        QTest::addRow("%s light", language) << language << "light" << QColor(0xFFFFFF);
        QTest::addRow("%s dark", language) << language << "dark" << QColor(0x131C31);
    }
}

// The delete-account warning is drawn on the theme's card surface in the
// theme's ink, with its actions in the language's order.
void TestProfileScreens::deleteDialogFollowsTheRoot()
{
    QFETCH(QString, language);
    QFETCH(QString, theme);
    QFETCH(QColor, surface);
    Fixture f(true, Json::parse(kConfig));
    // Awaited because the direction of the root follows the stored locale. The translation table
    // and the theme are separate shared objects and are set on their own.
    kp::test::await(f.settings->setLocale(language)); // the root's direction
    kp::TranslationTable::instance()->setLanguage(language);
    kp::AppTheme::instance()->setMode(theme);
    kp::SettingsController controller;
    Screen s(QStringLiteral("profile/SettingsPage.qml"), &controller);
    QVERIFY(s.page);
    s.click(s.item("deleteAccountEntry"));
    // A Qt Quick Controls dialog is a QObject but not an item, so it is searched among the page's
    // children as an object instead of with s.item().
    QObject *dialog = s.page->findChild<QObject *>(QStringLiteral("deleteAccountDialog"));
    QVERIFY(dialog);
    // "opened" turns true once the opening transition is over, so colours and positions read
    // afterwards are final.
    QVERIFY(Fixture::waitFor([&] { return dialog->property("opened").toBool(); }));
    QQuickItem *background = qvariant_cast<QQuickItem *>(dialog->property("background"));
    QQuickItem *title = qvariant_cast<QQuickItem *>(dialog->property("header"));
    QVERIFY(background && title);
    const QColor shown = background->property("color").value<QColor>();
    const QColor ink = title->property("color").value<QColor>();
    // Scene coordinates make the two buttons comparable whatever their parents are.
    const qreal cancelX = s.item("deleteCancel")->mapToScene(QPointF(0, 0)).x();
    const qreal confirmX = s.item("deleteConfirm")->mapToScene(QPointF(0, 0)).x();
    s.shoot(QStringLiteral("delete_dialog_") + language + QLatin1Char('_') + theme);
    // A failing QCOMPARE returns from the test at once. The colours and positions are already
    // copied, so the theme is put back before the first check that could leave early.
    kp::AppTheme::instance()->setMode(QStringLiteral("light"));
    QCOMPARE(shown, surface);
    QCOMPARE(ink, QColor(theme == QLatin1String("dark") ? 0xE2E8F0 : 0x0F172A));
    // Arabic runs right to left, which mirrors the row: confirm lies left of cancel there and
    // right of it in English.
    if (language == QLatin1String("ar"))
        QVERIFY2(confirmX < cancelX, qPrintable(QStringLiteral("%1 %2").arg(confirmX).arg(cancelX)));
    else
        QVERIFY2(confirmX > cancelX, qPrintable(QStringLiteral("%1 %2").arg(confirmX).arg(cancelX)));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
}

// The shared rows have to supply the language and theme columns that looks() fetches.
void TestProfileScreens::looks_data()
{
    kp::test::addLookRows();
}

// Every screen in both languages and themes without a warning (and saved
// for a look when KP_SHOT_DIR is set).
void TestProfileScreens::looks()
{
    QFETCH(QString, language);
    QFETCH(QString, theme);
    Fixture f(true, Json::parse(kConfig));
    kp::TranslationTable::instance()->setLanguage(language);
    kp::AppTheme::instance()->setMode(theme);
    // The lists are filled so that the pictures show real rows; a screen with empty lists would
    // not exercise its row items, and their warnings would go unnoticed.
    f.server().on("GET", "/api/v1/activation-codes/history",
                  Reply::ok(Json::array({Json{{"course", {{"title", "Financial Accounting 101"}}},
                                              {"code_hint", "KV-****-7731"},
                                              {"redeemed_at", "2024-05-01T10:30:00Z"}}})));
    f.server().on("GET", "/api/v1/profile/notification-preferences",
                  Reply::ok(Json::array({Json{{"key", "weekly"},
                                              {"label", "Weekly digest"},
                                              {"description", "A summary every Sunday"},
                                              {"enabled", true}},
                                         Json{{"key", "offers"}, {"label", "Offers"}, {"enabled", false}}})));
    f.server().on("GET", "/api/v1/profile", Reply::ok(userJson()));
    const QString tag = language + QLatin1Char('_') + theme;
    // Ties a route to the page that shows it. The controller comes from the router, so the page
    // file has to be the one made for that route's controller. The name becomes part of the
    // picture's name, such as "activation_ar_dark".
    struct Shot {
        const char *route;
        const char *file;
        const char *name;
    };
    for (const Shot &shot :
         {Shot{"/activate", "activation/ActivationCodePage.qml", "activation"},
          Shot{"/settings", "profile/SettingsPage.qml", "settings"},
          Shot{"/profile/edit", "profile/EditProfilePage.qml", "edit_profile"},
          Shot{"/profile/password", "profile/ChangePasswordPage.qml", "password"},
          Shot{"/profile/notifications", "profile/NotificationPreferencesPage.qml", "notifications"}}) {
        // A new counter for each screen, made before its route opens, so that it sees the requests
        // that opening sends.
        kp::test::RepliesSeen replies(f.client, &f.server());
        f.router->open(QString::fromLatin1(shot.route));
        kp::Controller *c = f.router->currentController();
        QVERIFY(c);
        Screen s(QString::fromLatin1(shot.file), c);
        QVERIFY(s.page);
        QVERIFY(replies.waitForAll()); // the screen shows what it loaded
        s.shoot(QString::fromLatin1(shot.name) + QLatin1Char('_') + tag);
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
        f.router->back();
    }
    // The account tab, as the shell embeds it: on its own controller.
    {
        kp::ProfileController account;
        // Larger than the default window size, since the account tab is taken as one tall picture.
        Screen s(QStringLiteral("profile/ProfilePage.qml"), &account, {900, 1500});
        QVERIFY(s.page);
        QVERIFY(s.item("menu_activate"));
        s.shoot(QStringLiteral("account_") + tag);
        // The log-out dialog while the server is told: "Log out" busy.
        f.server().on("POST", "/api/v1/logout", Reply::ok(nullptr).after(std::chrono::milliseconds(400)));
        account.activate(QStringLiteral("logout"));
        QQuickItem *confirm = nullptr;
        // The lambda stores the button as soon as it exists, so after the wait confirm points to
        // the visible item.
        QVERIFY(Fixture::waitFor([&] { return (confirm = s.item("overlayDialogButton1")) && confirm->isVisible(); }));
        s.click(confirm);
        // Searched inside the pressed button, so a busy sign elsewhere in the dialog would not
        // satisfy the check.
        QQuickItem *busy = findItem(confirm, QStringLiteral("overlayDialogBusy"));
        QVERIFY(busy);
        QVERIFY(Fixture::waitFor([&] { return busy->isVisible(); }));
        // The other button is disabled as well: once the log-out has been sent, it can no longer
        // be called off.
        QVERIFY(!s.item("overlayDialogButton0")->isEnabled());
        s.click(confirm); // a second press does nothing (counted below)
        s.shoot(QStringLiteral("logout_busy_") + tag);
        // An empty modal means the dialog has closed, which marks the end of the log-out; only
        // then are the session and the number of requests final.
        QVERIFY(Fixture::waitFor([&] { return f.overlays->modal().isEmpty(); }));
        QVERIFY(!f.auth->isLoggedIn());
        QCOMPARE(f.server().requests("POST", "/api/v1/logout").size(), 1);
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }
}

// This test has a main of its own, so it is built as a program separate from the controller tests.
QTEST_MAIN(TestProfileScreens)
#include "tst_profile_screens.moc"
