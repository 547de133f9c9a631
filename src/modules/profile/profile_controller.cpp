/*
 * Builds what the account tab shows from the session service each time a property is read; the
 * controller itself keeps nothing but a guarded pointer to that service. The getters start from
 * user(), where null means a guest and leaves the header, counters and menu empty. Changes to the
 * user, the configuration, the cart and wishlist counts and the language all end in the one
 * changed() signal, so bindings read everything again. A menu entry carries its route as data, and
 * activate() finds it by key in a freshly built menu, after handling the two entries that have no
 * route. Refresh and sign-out are coroutines that recheck the service pointer before using it.
 */
#include "modules/profile/profile_controller.h"

#include "framework/lifetime.h"
#include "framework/overlays.h"
#include "framework/qml_types.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"
#include "modules/profile/settings_controller.h"
#include "services/auth_service.h"

namespace kp {

namespace {

// One menu row as string literals. The title and subtitle are untranslated phrases: entryMap()
// looks them up on each build, so the menu follows the language.
struct Entry {
    // Must be unique across all groups, since activate() opens the first entry whose key matches.
    const char *key;
    const char *title;
    const char *subtitle; // may be null
    const char *icon;
    const char *route; // null: handled by activate()
};

// Turns an entry into the map QML reads. The subtitle argument wins over the entry's own and is
// inserted as given, so the caller translates it first; with neither, the map holds an empty
// string.
QVariantMap entryMap(const Entry &e, int count = 0, bool danger = false, const QString &subtitle = {})
{
    QVariantMap m;
    m.insert(QStringLiteral("key"), QString::fromLatin1(e.key));
    m.insert(QStringLiteral("title"), kp::tr(QString::fromUtf8(e.title)));
    m.insert(QStringLiteral("subtitle"), !subtitle.isEmpty() ? subtitle
                                         : e.subtitle        ? kp::tr(QString::fromUtf8(e.subtitle))
                                                             : QString());
    m.insert(QStringLiteral("icon"), QString::fromLatin1(e.icon));
    // A null route becomes an empty string, so every entry map has the same set of fields.
    m.insert(QStringLiteral("route"), e.route ? QString::fromLatin1(e.route) : QString());
    m.insert(QStringLiteral("count"), count);
    m.insert(QStringLiteral("danger"), danger);
    return m;
}

// The title is read as Latin-1, while entry titles are read as UTF-8: a group title with
// characters beyond Latin-1 would come out garbled.
QVariantMap group(const char *title, const QVariantList &entries)
{
    QVariantMap g;
    g.insert(QStringLiteral("title"), kp::tr(QString::fromLatin1(title)));
    g.insert(QStringLiteral("entries"), entries);
    return g;
}

// The counter stays text all the way to the screen, with "0" as the fallback.
QString statText(const Json &stats, const char *key)
{
    return lenient::text(stats, key, QStringLiteral("0"));
}

} // namespace

ProfileController::ProfileController(QObject *parent) : Controller(parent), m_auth(ServiceRegistry::find<AuthService>())
{
    // Without the service nothing is connected and user() stays null, so the tab shows its guest
    // state.
    if (m_auth) {
        connect(m_auth, &AuthService::userChanged, this, &ProfileController::changed);
        connect(m_auth, &AuthService::configChanged, this, &ProfileController::changed);
        connect(m_auth, &AuthService::cartCountChanged, this, &ProfileController::changed);
        connect(m_auth, &AuthService::wishlistCountChanged, this, &ProfileController::changed);
    }
    // Titles are translated here: follow the language.
    connect(TranslationTable::instance(), &TranslationTable::changed, this, &ProfileController::changed);
}

// Points into the value the session service holds, so use it at once: don't store it or keep it
// across a co_await, as the user may be replaced meanwhile.
const AppUser *ProfileController::user() const
{
    return m_auth && m_auth->user() ? &*m_auth->user() : nullptr;
}

bool ProfileController::isGuest() const
{
    return user() == nullptr;
}

// Without a session service the academy mode can't be asked for, and the academy's invitation is
// used.
QString ProfileController::guestMessage() const
{
    // The academy's own Arabic invitation is part of its branding, not a phrase.
    if (!m_auth || m_auth->isAcademy())
        return QStringLiteral("سجّل الدخول لمتابعة دوراتك وتقدّمك.");
    return kp::tr(QStringLiteral("Sign in to track progress, earn certificates and more."));
}

QString ProfileController::name() const
{
    return user() ? user()->name : QString();
}
QString ProfileController::email() const
{
    return user() ? user()->emailText() : QString();
}
QString ProfileController::avatar() const
{
    return user() ? user()->avatarText() : QString();
}

// Turns every dash into a space, then raises the first letter and lowers all the others, so the
// case the role arrives in doesn't matter: "SUPER-admin" becomes "SUPER admin", then "Super
// admin". The result is also the phrase that roleChips() looks up for translation.
QString ProfileController::roleWords(const QString &role)
{
    QString words = role;
    words.replace(QLatin1Char('-'), QLatin1Char(' '));
    if (words.isEmpty())
        return words;
    return words.left(1).toUpper() + words.mid(1).toLower();
}

QStringList ProfileController::roleChips() const
{
    // mid() clamps to the list's end: one role gives one chip, and no roles give an empty list.
    QStringList chips;
    if (const AppUser *u = user())
        for (const QString &role : u->roles.mid(0, 2))
            chips << kp::tr(roleWords(role));
    return chips;
}

QVariantList ProfileController::stats() const
{
    QVariantList list;
    const AppUser *u = user();
    if (!u)
        return list;
    // The key does double duty: it names the counter for QML and is the field read from the user's
    // stats record, so renaming it here changes which number is shown.
    auto add = [&](const char *key, const char *label, const char *icon, const char *tint) {
        QVariantMap m;
        m.insert(QStringLiteral("key"), QString::fromLatin1(key));
        m.insert(QStringLiteral("label"), kp::tr(QString::fromLatin1(label)));
        m.insert(QStringLiteral("value"), statText(u->stats, key));
        m.insert(QStringLiteral("icon"), QString::fromLatin1(icon));
        m.insert(QStringLiteral("tint"), QString::fromLatin1(tint));
        list.append(m);
    };
    add("enrolled", "Enrolled", "play_lesson", "");
    add("completed", "Completed", "new_releases", "#10B981");
    // m_auth needs no check at this point: user() returns non-null only when the service exists.
    if (!m_auth->isAcademy())
        add("certificates", "Certificates", "workspace_premium", "#F59E0B");
    return list;
}

// Builds the menu from scratch in display order. A signed-in user gets Learning and Account in any
// case; Purchases and Community are added outside academy mode, and Teaching also needs an
// instructor or admin.
QVariantList ProfileController::groups() const
{
    QVariantList groups;
    const AppUser *u = user();
    if (!u)
        return groups;
    const bool academy = m_auth->isAcademy();
    // Looks up one of the configuration's module switches by name; the name must match the
    // configuration's spelling.
    auto module = [this](const char *name) { return m_auth->module(QString::fromLatin1(name)); };

    if (!academy && (u->isInstructor || u->isAdmin())) {
        QVariantList teaching;
        teaching << entryMap(
            {"instructor", "Instructor dashboard", "Courses, students, earnings", "co_present", "/instructor"})
                 << entryMap({"submissions", "Grade submissions", nullptr, "grading", "/instructor/submissions"})
                 << entryMap({"progress", "Student Progress", "Who is on track, stuck or finished", "insights",
                              "/instructor/progress"})
                 << entryMap({"gradebook", "Gradebook", "Quiz and assignment marks for every student", "table_chart",
                              "/instructor/gradebook"});
        // Admins reach this group without being instructors, but earnings belong to instructors:
        // an admin who doesn't teach sees four entries here, an instructor five.
        if (u->isInstructor)
            teaching << entryMap({"earnings", "Earnings & payouts", "Balance, withdrawals and recent sales",
                                  "account_balance_wallet", "/instructor/earnings"});
        groups << group("Teaching", teaching);
    }

    QVariantList learning;
    learning << entryMap(
        {"messages", "Messages", "Chat with your instructor and the academy", "chat_bubble", "/messages"})
             << entryMap({"activate", "Activate a course", "Redeem an activation code from your instructor", "key",
                          "/activate"});
    if (!academy)
        learning << entryMap({"grades", "My grades", nullptr, "checklist", "/my-grades"});
    learning << entryMap(
        {"results", "My results", "Marksheets you can save as PDF", "assignment_turned_in", "/my-results"});
    if (!academy)
        learning << entryMap({"certificates", "My certificates", nullptr, "workspace_premium", "/certificates"});
    learning << entryMap({"calendar", "Exam Calendar", nullptr, "event_note", "/exam-calendar"})
             << entryMap({"notes", "My notes", nullptr, "sticky_note_2", "/notes"})
             << entryMap({"bookmarks", "Bookmarks", nullptr, "bookmark", "/bookmarks"});
    if (module("live_class"))
        learning << entryMap({"live", "Live classes", nullptr, "videocam", "/live-classes"});
    // The "store" switch governs two places: the library here, and the Store entry under
    // Purchases. In academy mode only the library remains, because the Purchases group is skipped
    // as a whole.
    if (module("store"))
        learning << entryMap(
            {"library", "My library", "eBooks, downloads and printed books", "local_library", "/library"});
    if (module("find_tutor"))
        learning << entryMap(
            {"tutors", "Find a tutor", "Search tutors by subject and area", "person_search", "/tutors"});
    // The instructor flag or the student role is required, so an admin with neither gets no
    // booking entry.
    if (!academy && (u->roles.contains(QStringLiteral("student")) || u->isInstructor))
        learning << entryMap(
            {"bookings", "Private sessions", "Book 1-on-1 time with an instructor", "event_available", "/bookings"});
    // The count is read at build time; the constructor's connection to wishlistCountChanged is
    // what keeps it current. The cart entry below works the same way with cartCountChanged.
    if (!academy)
        learning << entryMap({"wishlist", "Wishlist", nullptr, "favorite", "/wishlist"}, m_auth->wishlistCount());
    groups << group("Learning", learning);

    if (!academy) {
        QVariantList purchases;
        purchases << entryMap({"cart", "Cart", nullptr, "shopping_bag", "/cart"}, m_auth->cartCount())
                  << entryMap({"orders", "My orders", nullptr, "receipt_long", "/orders"});
        if (module("store"))
            purchases << entryMap({"store", "Store", "eBooks, books, templates and assets", "storefront", "/store"});
        purchases << entryMap({"membership", "Membership", nullptr, "diamond", "/membership"})
                  << entryMap({"my-membership", "My membership", "Renewal, end date and automatic renewal", "autorenew",
                               "/membership/mine"});
        if (module("affiliate"))
            purchases << entryMap(
                {"affiliate", "Affiliate program", "Earn by referring friends", "campaign", "/affiliate"});
        groups << group("Purchases", purchases);

        QVariantList community;
        community << entryMap({"forums", "Forums", nullptr, "forum", "/forums"});
        if (module("gamification"))
            community << entryMap({"achievements", "Achievements", nullptr, "emoji_events", "/achievements"})
                      << entryMap({"leaderboard", "Leaderboard", nullptr, "leaderboard", "/leaderboard"});
        if (module("events"))
            community << entryMap({"events", "Events", nullptr, "event", "/events"});
        community << entryMap({"blog", "Blog", nullptr, "article", "/blog"});
        groups << group("Community", community);
    }

    // "two-factor" and "logout" have a null route and depend on activate() knowing their keys;
    // another entry without a route would need its own branch there. The two-factor subtitle goes
    // in as an argument because it depends on the user, and is therefore translated here. Log out
    // alone is marked as dangerous.
    QVariantList account;
    account << entryMap({"edit-profile", "Edit profile", nullptr, "person", "/profile/edit"})
            << entryMap({"notifications", "Notifications", "Choose which updates you receive", "notifications",
                         "/profile/notifications"})
            << entryMap({"password", "Change password", nullptr, "lock", "/profile/password"})
            << entryMap(
                   {"two-factor", "Two-factor authentication", nullptr, "shield", nullptr}, 0, false,
                   kp::tr(u->twoFactorEnabled ? QStringLiteral("Enabled") : QStringLiteral("Set up on the website")))
            << entryMap({"settings", "Settings", "Theme, currency, language", "settings", "/settings"})
            << entryMap({"logout", "Log out", nullptr, "logout", nullptr}, 0, true);
    groups << group("Account", account);
    return groups;
}

void ProfileController::openRoute(const QString &route)
{
    if (Router *r = router())
        r->open(route);
}

// The two keys without a route are handled before the search, which would find them with an empty
// route.
void ProfileController::activate(const QString &key)
{
    if (key == QLatin1String("logout")) {
        confirmSignOut();
        return;
    }
    if (key == QLatin1String("two-factor")) {
        // Always the academy's own security page, whatever the links say.
        QVariantMap arguments;
        arguments.insert(QStringLiteral("url"), academyPage(QStringLiteral("/account/security")));
        arguments.insert(QStringLiteral("title"), kp::tr(QStringLiteral("Security")));
        if (Router *r = router())
            r->open(QStringLiteral("/webview"), arguments);
        return;
    }
    // Searches the menu as it stands now, not as it was drawn. A key the user's roles, the academy
    // mode or the modules no longer offer matches nothing and is ignored: "cart" does nothing in
    // academy mode.
    for (const QVariant &g : groups())
        for (const QVariant &e : g.toMap().value(QStringLiteral("entries")).toList()) {
            const QVariantMap entry = e.toMap();
            if (entry.value(QStringLiteral("key")).toString() == key) {
                openRoute(entry.value(QStringLiteral("route")).toString());
                return;
            }
        }
}

// The coroutine lambda takes the pointer as a parameter and captures nothing. Parameters are
// copied into the coroutine's frame, while captures would be destroyed with the local lambda when
// this method returns, before the refresh has finished. With no service the promise simply has
// nothing to wait for.
QJSValue ProfileController::refresh()
{
    // The refresh belongs to the session: it runs on when the tab goes away.
    auto run = [](QPointer<AuthService> auth) -> QCoro::Task<> {
        if (auth)
            co_await auth->refresh();
    };
    return launchForQml(this, run(m_auth));
}

// Asks before signing out; without the overlay service there is no way to ask, so nothing happens.
void ProfileController::confirmSignOut()
{
    auto *overlays = ServiceRegistry::find<Overlays>();
    if (!overlays || !m_auth)
        return;
    // Takes parameters instead of captures for the same reason as in refresh(): the lambda is gone
    // long before the user answers.
    auto ask = [](Overlays *overlays, QPointer<AuthService> auth) -> QCoro::Task<> {
        QStringList buttons;
        buttons << kp::tr(QStringLiteral("Cancel")) << kp::tr(QStringLiteral("Log out"));
        const QString title = kp::tr(QStringLiteral("Log out?"));
        // The dialog stays up, "Log out" busy, while the server is told.
        std::function<QCoro::Task<>()> signOut = [auth]() -> QCoro::Task<> {
            // The session service may have gone while the dialog was open. Here auth is a capture,
            // living in the std::function and not in the coroutine's frame, so that function
            // object has to outlive the running sign-out.
            if (auth)
                co_await auth->signOut();
        };
        // 1 is the position of "Log out" in buttons, counted from 0; reordering the buttons means
        // changing it too.
        co_await overlays->dialog(title, QString(), buttons, 1, std::move(signOut));
    };
    // Owned by the overlay service and not by this controller, so the dialog and the sign-out
    // don't depend on the account tab staying alive.
    kp::launch(overlays, ask(overlays, m_auth));
}

} // namespace kp
