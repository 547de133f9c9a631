/*
 * Builds badge, achievement and leaderboard records from server JSON and counts badges over them.
 * Achievements::fromJson reaches furthest: the flat list, the groups and the next badge all go
 * through BadgeItem::fromJson, which passes a progress object on to BadgeProgress::fromJson.
 * Badges can therefore sit in two places, flat and grouped, and allBadges() chooses between them
 * so that the total and the fallback count of earned() look at the same set.
 */
#include "data/models/achievements.h"

#include <algorithm>

namespace kp {

BadgeProgress BadgeProgress::fromJson(const Json &value)
{
    const Json &obj = lenient::object(value);
    BadgeProgress p;
    p.current = lenient::integer(obj, "current");
    p.target = lenient::integer(obj, "target");
    // The percentage is taken as sent, not worked out from current and target, so the three can
    // disagree. Clamping turns 130 into 100 and -5 into 0.
    p.percent = std::clamp(lenient::integer(obj, "percent"), 0, 100);
    return p;
}

double BadgeProgress::fraction() const
{
    // Clamped again because percent is a public member that can be set without going through
    // fromJson. The divisor must stay a double: 45 gives 0.45, while an integer division would
    // give 0.
    return std::clamp(percent / 100.0, 0.0, 1.0);
}

BadgeItem BadgeItem::fromJson(const Json &obj)
{
    BadgeItem b;
    b.id = lenient::longInteger(obj, "id");
    b.name = lenient::text(obj, "name");
    b.icon = lenient::optText(obj, "icon");
    b.description = lenient::optText(obj, "description");
    b.points = lenient::integer(obj, "points");
    b.earned = lenient::flag(obj, "earned");
    b.earnedAt = lenient::date(obj, "earned_at");
    b.conditionType = lenient::optText(obj, "condition_type");
    b.conditionValue = lenient::integer(obj, "condition_value");
    b.conditionLabel = lenient::optText(obj, "condition_label");
    b.unit = lenient::optText(obj, "unit");
    b.tier = lenient::optText(obj, "tier");
    b.tierLabel = lenient::optText(obj, "tier_label");
    const Json &progress = lenient::field(obj, "progress");
    // Anything but an object leaves progress empty, so progressVariant() returns an invalid
    // QVariant instead of a progress of zero.
    if (progress.is_object())
        b.progress = BadgeProgress::fromJson(progress);
    return b;
}

BadgeGroup BadgeGroup::fromJson(const Json &obj)
{
    BadgeGroup g;
    g.key = lenient::text(obj, "key");
    g.label = lenient::text(obj, "label");
    g.badges = lenient::objectList(obj, "badges", BadgeItem::fromJson);
    return g;
}

int BadgeGroup::earnedCount() const
{
    return int(std::count_if(badges.cbegin(), badges.cend(), [](const BadgeItem &b) { return b.earned; }));
}

Achievements Achievements::fromJson(const Json &value)
{
    const Json &obj = lenient::object(value);
    Achievements a;
    a.points = lenient::integer(obj, "points");
    a.rank = lenient::integer(obj, "rank");
    a.badges = lenient::objectList(obj, "badges", BadgeItem::fromJson);
    a.recentPoints = lenient::objectList(obj, "recent_points");
    const QList<BadgeGroup> groups = lenient::objectList(obj, "groups", BadgeGroup::fromJson);
    // Dropping empty groups matters to allBadges(), which ignores the flat list as soon as one
    // group exists. With three flat badges and a single empty group, total() gives 3; if the group
    // were kept it would give 0.
    for (const BadgeGroup &g : groups)
        if (!g.badges.isEmpty())
            a.groups.append(g);
    const Json &next = lenient::field(obj, "next_badge");
    if (next.is_object())
        a.nextBadge = BadgeItem::fromJson(next);
    // Stays optional so that a count of 0 sent by the server can be told from no count at all;
    // earned() depends on that difference.
    a.earnedCount = lenient::optInteger(obj, "earned_count");
    const Json &activity = lenient::object(obj, "activity");
    a.loginStreak = lenient::integer(activity, "login_streak");
    a.bestLoginStreak = lenient::integer(activity, "best_login_streak");
    a.activeDays = lenient::integer(activity, "active_days");
    return a;
}

QList<BadgeItem> Achievements::allBadges() const
{
    // The two lists are never merged: one remaining group is enough to hide the flat list. Badges
    // are appended group by group without removing duplicates, so a badge listed in two groups
    // appears, and is counted, twice.
    if (groups.isEmpty())
        return badges;
    QList<BadgeItem> all;
    for (const BadgeGroup &g : groups)
        all.append(g.badges);
    return all;
}

int Achievements::earned() const
{
    // Tests whether a count is present, not its value, so a sent 0 is returned as 0 even if some
    // badges are marked earned. The result can also exceed total() when the server counts badges
    // it did not list.
    if (earnedCount)
        return *earnedCount;
    const QList<BadgeItem> all = allBadges();
    return int(std::count_if(all.cbegin(), all.cend(), [](const BadgeItem &b) { return b.earned; }));
}

LeaderEntry LeaderEntry::fromJson(const Json &obj)
{
    LeaderEntry e;
    e.rank = lenient::integer(obj, "rank");
    e.points = lenient::integer(obj, "points");
    e.user = AppUser::maybe(lenient::field(obj, "user"));
    e.isMe = lenient::flag(obj, "is_me");
    return e;
}

} // namespace kp
