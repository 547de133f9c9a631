/*
 * Feeds two screens, the learner's achievements and the leaderboard, from one fetched reply each.
 * onInit() launches load(), which hands a fetch coroutine to runLoad() together with the
 * controller's LoadState. The fetch stores what it read and then emits recordChanged or
 * boardChanged, the signal that makes QML read the display properties again. Those getters cache
 * nothing: they build their strings and maps from the stored data on each call, so they also have
 * to cope with a reply that has not arrived yet.
 */
#include "modules/assessment/gamification_controllers.h"

#include "core/utils/fmt.h"
#include "data/models/json_readers.h"
#include "framework/overlays.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"
#include "modules/assessment/badge_rules.h"

namespace kp {

namespace {

// "login_streak" -> "Login streak": the form the translation table keys use.
QString capitalised(QString text)
{
    // The rest of the text is lowered too, so "DAILY login" becomes "Daily login". Underscores
    // stay as they are: recent() swaps them for spaces before it calls this, groups() passes its
    // key unchanged.
    text = text.toLower();
    // at(0) needs a character, so an empty text is returned as it came.
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

// QML reads the badges as a list of variants, each holding a whole BadgeItem, which is also the
// type showBadge() accepts back.
QVariantList badgeList(const QList<BadgeItem> &badges)
{
    QVariantList list;
    for (const BadgeItem &badge : badges)
        list << QVariant::fromValue(badge);
    return list;
}

} // namespace

// The controller comes back without a parent and with nothing loading yet: the caller takes it
// over, and the first load waits for onInit().
Controller *makeAchievementsController(const Route &)
{
    return new AchievementsController;
}

Controller *makeLeaderboardController(const Route &)
{
    return new LeaderboardController;
}

// --- achievements

AchievementsController::AchievementsController(QObject *parent) : Controller(parent)
{
    // The loading and error properties read m_load, so its changes have to leave as this
    // controller's own signals.
    m_load.forward(this, &AchievementsController::loadingChanged, &AchievementsController::errorChanged);
    // The getters translate while they build their text. Emitting recordChanged when the table
    // changes makes QML read them again in the new wording, without another request.
    connect(TranslationTable::instance(), &TranslationTable::changed, this, &AchievementsController::recordChanged);
}

void AchievementsController::onInit()
{
    launch(load());
}

QCoro::Task<> AchievementsController::load()
{
    // Each reply replaces the record whole; a refusal keeps the one shown.
    auto fetch = [this]() -> QCoro::Task<> {
        Achievements record = co_await kp::guard(this, m_repository.achievements());
        m_record = std::move(record);
        emit recordChanged();
    };
    co_await runLoad(m_load, std::move(fetch));
}

QString AchievementsController::pointsText() const
{
    if (!m_record)
        return {};
    const QVariantMap n{{QStringLiteral("n"), Fmt::number(m_record->points)}};
    // The singular is for exactly 1, so 0 takes "@n points". The test uses the raw figure because
    // n already holds formatted text.
    return m_record->points == 1 ? kp::tr(QStringLiteral("@n point"), n) : kp::tr(QStringLiteral("@n points"), n);
}

QString AchievementsController::rankText() const
{
    if (!m_record)
        return {};
    // Places count from 1, so a rank of 0 or less is worded as an encouragement instead of "Rank
    // #0".
    if (m_record->rank < 1)
        return kp::tr(QStringLiteral("Keep learning to climb the leaderboard"));
    return kp::tr(QStringLiteral("Rank #@rank on the leaderboard"),
                  {{QStringLiteral("rank"), QString::number(m_record->rank)}});
}

QString AchievementsController::badgesValue() const
{
    if (!m_record)
        return {};
    // With 3 badges earned out of 12 this reads "3/12".
    return QString::number(m_record->earned()) + QLatin1Char('/') + QString::number(m_record->total());
}

QString AchievementsController::streakValue() const
{
    // A streak of 0 is still shown as a figure; only a missing record gives an empty text.
    return m_record ? QString::number(m_record->loginStreak) + QStringLiteral(" \U0001F525") : QString();
}

QString AchievementsController::streakLabel() const
{
    // A best streak of 0 gets the same plain label as a missing record, so "best 0" is never
    // shown.
    if (m_record && m_record->bestLoginStreak >= 1)
        return kp::tr(QStringLiteral("Streak · best @n"),
                      {{QStringLiteral("n"), QString::number(m_record->bestLoginStreak)}});
    return kp::tr(QStringLiteral("Login streak"));
}

QVariantList AchievementsController::groups() const
{
    QVariantList list;
    if (!m_record)
        return list;
    for (const BadgeGroup &group : m_record->groups) {
        // A label that came with the group is shown untranslated. Without one, the key is
        // capitalised and looked up in the translation table.
        const QString title = group.label.isEmpty() ? kp::tr(capitalised(group.key)) : group.label;
        list << QVariantMap{{QStringLiteral("title"), title},
                            {QStringLiteral("count"), QString::number(group.earnedCount()) + QLatin1Char('/')
                                                          + QString::number(group.badges.size())},
                            {QStringLiteral("badges"), badgeList(group.badges)}};
    }
    return list;
}

QVariantList AchievementsController::flatBadges() const
{
    // Once the record has groups, groups() supplies the badges and this list stays empty, so a
    // page can bind both without listing a badge twice.
    if (!m_record || !m_record->groups.isEmpty())
        return {};
    return badgeList(m_record->badges);
}

QVariantList AchievementsController::recent() const
{
    QVariantList list;
    if (!m_record)
        return list;
    for (const Json &entry : m_record->recentPoints) {
        const Json &reason = lenient::field(entry, "reason");
        // A reason of "quiz_passed" is looked up as "Quiz passed"; an award without a reason is
        // titled "Points".
        const QString key = lenient::missing(reason) ? QStringLiteral("Points")
                                                     : capitalised(lenient::text(reason).replace(u'_', u' '));
        const Json &points = lenient::field(entry, "points");
        list << QVariantMap{{QStringLiteral("title"), kp::tr(key)},
                            {QStringLiteral("ago"), Fmt::ago(lenient::date(entry, "at").value_or(QDateTime()))},
                            // An award without its figure shows none.
                            {QStringLiteral("points"),
                             lenient::missing(points) ? QString() : QLatin1Char('+') + lenient::text(points)}};
    }
    return list;
}

void AchievementsController::showBadge(const QVariant &badge)
{
    // The badge arrives from QML as a plain variant. If it holds no BadgeItem, or no overlay
    // service is registered, the tap does nothing.
    auto *overlays = ServiceRegistry::find<Overlays>();
    if (!overlays || !badge.canConvert<BadgeItem>())
        return;
    const QVariantMap properties{{QStringLiteral("badge"), badge}};
    kp::launch(this, overlays->bottomSheet(QUrl(QStringLiteral("qrc:/KavimPlus/modules/assessment/BadgeSheet.qml")),
                                           properties, this));
}

void AchievementsController::openLeaderboard()
{
    if (Router *r = routerIfCurrent())
        r->open(QStringLiteral("/leaderboard"));
}

// --- leaderboard

LeaderLine LeaderLine::of(const LeaderEntry &entry)
{
    // An entry without a user still makes a line: rank, points and isMe are filled, the name and
    // avatar stay empty.
    LeaderLine line;
    line.rank = entry.rank;
    line.points = entry.points;
    line.isMe = entry.isMe;
    if (entry.user) {
        line.name = entry.user->name;
        // "Jane Doe" gives "Jane", and a name without a space is kept whole. A leading space would
        // give an empty first name.
        line.firstName = line.name.section(QLatin1Char(' '), 0, 0);
        line.avatar = entry.user->avatarText();
    }
    return line;
}

LeaderboardController::LeaderboardController(QObject *parent) : Controller(parent)
{
    m_load.forward(this, &LeaderboardController::loadingChanged, &LeaderboardController::errorChanged);
}

void LeaderboardController::onInit()
{
    launch(load());
}

QCoro::Task<> LeaderboardController::load()
{
    auto fetch = [this]() -> QCoro::Task<> {
        const Json data = co_await kp::guard(this, m_repository.leaderboard());
        // Read whole before anything is stored: a malformed reply leaves the
        // board as it was, never new leaders beside the old points.
        QList<LeaderLine> lines;
        for (const LeaderEntry &entry : lenient::objectList(lenient::field(data, "leaders"), &LeaderEntry::fromJson))
            lines << LeaderLine::of(entry);
        const std::optional<int> points = strict::optInteger(strict::object(data, "me"), "points");
        // From here to the signal nothing is awaited. Rows and points must both be stored before
        // boardChanged, because showsOwnPoints() compares the two and podium() reads the rows.
        m_leaders.reset(std::move(lines));
        m_myPoints = points;
        emit boardChanged();
    };
    co_await runLoad(m_load, std::move(fetch));
}

bool LeaderboardController::showsOwnPoints() const
{
    if (!m_myPoints)
        return false;
    // An empty board also gives true, since no row is the learner's: known points are then still
    // shown.
    return std::none_of(leaders().begin(), leaders().end(), [](const LeaderLine &l) { return l.isMe; });
}

QVariantList LeaderboardController::podium() const
{
    QVariantList places;
    // Each place's index goes straight into at(), so it must be below the row count passed here.
    // The same index is handed to QML as "row".
    for (const PodiumPlace &place : podiumPlaces(int(leaders().size())))
        places << QVariantMap{{QStringLiteral("row"), place.index},
                              {QStringLiteral("height"), place.height},
                              {QStringLiteral("line"), QVariant::fromValue(leaders().at(place.index))}};
    return places;
}

} // namespace kp
