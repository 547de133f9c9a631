/*
 * Turns a server icon class into a symbol name with at most two lookups: first the cleaned name as
 * it stands, then the same name without a trailing style ending. Both lookups use one constant
 * hash, built on first use, which biIconTable() also hands out. A miss is not reported to the
 * caller; it ends in the fallback symbol.
 */
#include "core/utils/icons.h"

#include <QHash>
#include <QRegularExpression>

namespace kp {

namespace {

const QString _trophy = QStringLiteral("emoji_events");

// Keys must be lower case and without "bi-", because biIcon() reduces its input to that form
// before looking it up.
const QHash<QString, QString> &_table()
{
    static const QHash<QString, QString> names = {
        {"fire", "local_fire_department"},
        {"trophy", "emoji_events"},
        {"award", "military_tech"},
        {"star", "star"},
        {"star-half", "star_half"},
        {"stars", "auto_awesome"},
        {"mortarboard", "school"},
        {"journal-richtext", "menu_book"},
        {"journal", "menu_book"},
        {"book", "menu_book"},
        {"play-circle", "play_circle"},
        {"play", "play_arrow"},
        {"ui-checks-grid", "fact_check"},
        {"ui-checks", "fact_check"},
        {"clipboard-check", "assignment_turned_in"},
        {"clipboard", "assignment"},
        {"calendar-check", "event_available"},
        {"calendar", "calendar_month"},
        {"chat-heart", "forum"},
        {"chat", "chat_bubble"},
        {"chat-dots", "chat"},
        {"bag-check", "shopping_bag"},
        {"bag", "shopping_bag"},
        {"cart", "shopping_cart"},
        {"check-circle", "check_circle"},
        {"check", "check"},
        {"patch-check", "verified"},
        {"lightning-charge", "bolt"},
        {"lightning", "bolt"},
        {"graph-up", "trending_up"},
        {"people", "groups"},
        {"person-check", "how_to_reg"},
        {"person", "person"},
        {"flag", "flag"},
        {"megaphone", "campaign"},
        {"magic", "auto_fix_high"},
        {"palette", "palette"},
        {"pencil", "edit"},
        {"code-slash", "code"},
        {"briefcase", "work"},
        {"camera", "photo_camera"},
        {"phone", "smartphone"},
        {"hdd-network", "lan"},
        {"arrow-repeat", "autorenew"},
        {"lock", "lock"},
        {"gem", "diamond"},
        {"heart", "favorite"},
        {"lightbulb", "lightbulb"},
        {"rocket", "rocket_launch"},
        {"rocket-takeoff", "rocket_launch"},
        {"gift", "card_giftcard"},
        {"globe", "public"},
        {"clock", "schedule"},
        {"hourglass", "hourglass_bottom"},
        {"bullseye", "gps_fixed"},
        {"crown", "workspace_premium"},
        {"shield-check", "verified_user"},
        {"plus-circle", "add_circle"},
        {"video", "videocam"},
        {"camera-video", "videocam"},
        {"easel", "co_present"},
        {"cash-coin", "paid"},
        {"currency-dollar", "attach_money"},
    };
    return names;
}

} // namespace

const QHash<QString, QString> &biIconTable()
{
    return _table();
}

// "bi bi-award-fill" loses "bi ", then "bi-", misses as "award-fill", and is found as "award",
// giving "military_tech". A further class after the name, as in "bi bi-star big", stays in the key
// and so ends in the trophy.
QString biIcon(const QString &name)
{
    if (name.isEmpty())
        return _trophy;
    QString key = name.trimmed().toLower();
    if (key.startsWith(QLatin1String("bi ")))
        key = key.mid(3).trimmed();
    if (key.startsWith(QLatin1String("bi-")))
        key = key.mid(3);
    const auto &names = _table();
    // The full name goes first because some keys carry an ending themselves: "star-half" must give
    // "star_half", not the plain star.
    if (const auto it = names.constFind(key); it != names.constEnd())
        return *it;
    // Anchored at the end, so one ending goes at most: "star-half-fill" becomes "star-half".
    static const QRegularExpression ending(QStringLiteral("-(fill|half|lg|sm)$"));
    key.remove(ending);
    if (const auto it = names.constFind(key); it != names.constEnd())
        return *it;
    return _trophy;
}

} // namespace kp
