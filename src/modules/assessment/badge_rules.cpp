/*
 * Turns badge records and ranks into texts, colours and pillar heights, keeping no state. The free
 * functions hold the rules; the BadgeRules members adapt them for the screens, unpacking the
 * QVariant with badgeOf() and mapping an empty tier to none. badgeLastLine() picks the kind of
 * line a tile ends with, and badgeCondition() or badgeEarnedLine() gives the text for it.
 */
#include "modules/assessment/badge_rules.h"

#include "core/utils/fmt.h"
#include "framework/translation_table.h"

namespace kp {

namespace {

BadgeItem badgeOf(const QVariant &value)
{
    return value.canConvert<BadgeItem>() ? value.value<BadgeItem>() : BadgeItem();
}

std::optional<QString> tierOf(const QString &tier)
{
    return tier.isEmpty() ? std::nullopt : std::optional<QString>(tier);
}

} // namespace

QString badgeCondition(const BadgeItem &badge)
{
    // An empty label counts as missing and falls through to the texts built below.
    if (badge.conditionLabel && !badge.conditionLabel->isEmpty())
        return *badge.conditionLabel;
    const QString n = QString::number(badge.conditionValue);
    const QString type = badge.conditionType.value_or(QString());
    const QVariantMap params{{QStringLiteral("n"), n}};
    if (type == QLatin1String("points"))
        return kp::tr(QStringLiteral("@n points"), params);
    if (type == QLatin1String("lessons_completed"))
        return kp::tr(QStringLiteral("@n lessons completed"), params);
    if (type == QLatin1String("courses_completed"))
        return kp::tr(QStringLiteral("@n courses completed"), params);
    // For an unlisted type such as "quiz_streak" with value 5 and no unit this gives "5 quiz
    // streak". With neither unit nor type the text would end in a space, which trimmed() removes.
    const QString what = badge.unit ? *badge.unit : QString(type).replace(QLatin1Char('_'), QLatin1Char(' '));
    return (n + QLatin1Char(' ') + what).trimmed();
}

TierColors badgeTierColors(const std::optional<QString> &tier)
{
    struct Row {
        const char *name;
        QRgb light;
        QRgb dark;
    };
    // Colours are written as alpha, red, green, blue, and fromRgba() honours the alpha, so a new
    // row needs the leading FF to be opaque.
    static constexpr Row rows[] = {
        {"bronze", 0xFFD4A373, 0xFF9C6644},      {"silver", 0xFFCBD5E1, 0xFF64748B},
        {"gold", 0xFFFCD34D, 0xFFD97706},        {"platinum", 0xFF99F6E4, 0xFF0F766E},
        {"diamond", 0xFF93C5FD, 0xFF2563EB},     {"master", 0xFFC4B5FD, 0xFF7C3AED},
        {"grandmaster", 0xFFF9A8D4, 0xFFBE185D}, {"legend", 0xFFFCA5A5, 0xFF111827},
    };
    if (tier)
        for (const Row &row : rows)
            if (*tier == QLatin1String(row.name))
                return {QColor::fromRgba(row.light), QColor::fromRgba(row.dark)};
    return {QColor::fromRgba(0xFFF59E0B), QColor::fromRgba(0xFFF97316)};
}

BadgeLastLine badgeLastLine(const BadgeItem &badge)
{
    // Earned is tested first, so an earned badge that still carries progress shows no bar. A
    // target below 1 gives a bar nothing to measure against, so the condition is shown instead.
    if (badge.earned)
        return BadgeLastLine::Earned;
    if (badge.progress && badge.progress->target >= 1)
        return BadgeLastLine::Progress;
    return BadgeLastLine::Condition;
}

QString badgeEarnedLine(const BadgeItem &badge)
{
    if (!badge.earned)
        return {};
    // A date that is present but invalid is treated like a missing one: a badge worth 50 points
    // then reads "+50 pts".
    if (badge.earnedAt && badge.earnedAt->isValid())
        return kp::tr(QStringLiteral("Earned @date"), {{QStringLiteral("date"), Fmt::date(*badge.earnedAt)}});
    return kp::tr(QStringLiteral("+@n pts"), {{QStringLiteral("n"), QString::number(badge.points)}});
}

QList<PodiumPlace> podiumPlaces(int count)
{
    static constexpr int heights[] = {130, 105, 90};
    QList<PodiumPlace> places;
    // Visits the places in reading order and skips those the list lacks: a count of 2 gives
    // positions 1 and 0 with heights 105 and 130, a count of 1 only position 0, and 0 or less an
    // empty list.
    for (int index : {1, 0, 2})
        if (index < count)
            places << PodiumPlace{index, heights[index]};
    return places;
}

QColor podiumRingColor(int rank, const QColor &other)
{
    // Goes by rank, not by place on the podium, so two entries that share rank 1 both get the
    // first colour.
    switch (rank) {
    case 1:
        return QColor::fromRgba(0xFFF59E0B);
    case 2:
        return QColor::fromRgba(0xFF94A3B8);
    case 3:
        return QColor::fromRgba(0xFFB45309);
    default:
        return other;
    }
}

bool rankIsHighlighted(int rank)
{
    return rank <= 3;
}

QString BadgeRules::condition(const QVariant &badge)
{
    return badgeCondition(badgeOf(badge));
}

QString BadgeRules::earnedLine(const QVariant &badge)
{
    return badgeEarnedLine(badgeOf(badge));
}

QString BadgeRules::lastLine(const QVariant &badge)
{
    // The switch has no default, which lets the compiler warn when a kind is added to the enum but
    // not here. The words returned are what the screens compare with, so they must change
    // together.
    switch (badgeLastLine(badgeOf(badge))) {
    case BadgeLastLine::Earned:
        return QStringLiteral("earned");
    case BadgeLastLine::Progress:
        return QStringLiteral("progress");
    case BadgeLastLine::Condition:
        break;
    }
    return QStringLiteral("condition");
}

QColor BadgeRules::tierLight(const QString &tier)
{
    return badgeTierColors(tierOf(tier)).light;
}

QColor BadgeRules::tierDark(const QString &tier)
{
    return badgeTierColors(tierOf(tier)).dark;
}

QVariant BadgeRules::asEarned(const QVariant &badge)
{
    const BadgeItem from = badgeOf(badge);
    // Starts from a fresh item, so the source's date, progress and condition do not come along
    // with the earned mark.
    BadgeItem copy;
    copy.id = from.id;
    copy.name = from.name;
    copy.icon = from.icon;
    copy.tier = from.tier;
    copy.earned = true;
    return QVariant::fromValue(copy);
}

} // namespace kp
