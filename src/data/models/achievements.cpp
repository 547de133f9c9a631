#include "data/models/achievements.h"

#include <algorithm>

namespace kp {

BadgeProgress BadgeProgress::fromJson(const Json &value)
{
    const Json &obj = rd::m(value);
    BadgeProgress p;
    p.current = rd::i(obj, "current");
    p.target = rd::i(obj, "target");
    p.percent = std::clamp(rd::i(obj, "percent"), 0, 100);
    return p;
}

double BadgeProgress::fraction() const
{
    return std::clamp(percent / 100.0, 0.0, 1.0);
}

BadgeItem BadgeItem::fromJson(const Json &obj)
{
    BadgeItem b;
    b.id = rd::i(obj, "id");
    b.name = rd::s(obj, "name");
    b.icon = rd::optS(obj, "icon");
    b.description = rd::optS(obj, "description");
    b.points = rd::i(obj, "points");
    b.earned = rd::isTrue(obj, "earned");
    b.earnedAt = rd::dt(obj, "earned_at");
    b.conditionType = rd::optS(obj, "condition_type");
    b.conditionValue = rd::i(obj, "condition_value");
    b.conditionLabel = rd::optS(obj, "condition_label");
    b.unit = rd::optS(obj, "unit");
    b.tier = rd::optS(obj, "tier");
    b.tierLabel = rd::optS(obj, "tier_label");
    const Json &progress = rd::get(obj, "progress");
    if (progress.is_object())
        b.progress = BadgeProgress::fromJson(progress);
    return b;
}

BadgeGroup BadgeGroup::fromJson(const Json &obj)
{
    BadgeGroup g;
    g.key = rd::s(obj, "key");
    g.label = rd::s(obj, "label");
    g.badges = rd::lmap(obj, "badges", BadgeItem::fromJson);
    return g;
}

int BadgeGroup::earnedCount() const
{
    return int(std::count_if(badges.cbegin(), badges.cend(), [](const BadgeItem &b) { return b.earned; }));
}

Achievements Achievements::fromJson(const Json &value)
{
    const Json &obj = rd::m(value);
    Achievements a;
    a.points = rd::i(obj, "points");
    a.rank = rd::i(obj, "rank");
    a.badges = rd::lmap(obj, "badges", BadgeItem::fromJson);
    a.recentPoints = rd::lm(obj, "recent_points");
    const QList<BadgeGroup> groups = rd::lmap(obj, "groups", BadgeGroup::fromJson);
    for (const BadgeGroup &g : groups)
        if (!g.badges.isEmpty())
            a.groups.append(g);
    const Json &next = rd::get(obj, "next_badge");
    if (next.is_object())
        a.nextBadge = BadgeItem::fromJson(next);
    a.earnedCount = rd::optI(obj, "earned_count");
    const Json &activity = rd::m(obj, "activity");
    a.loginStreak = rd::i(activity, "login_streak");
    a.bestLoginStreak = rd::i(activity, "best_login_streak");
    a.activeDays = rd::i(activity, "active_days");
    return a;
}

QList<BadgeItem> Achievements::allBadges() const
{
    if (groups.isEmpty())
        return badges;
    QList<BadgeItem> all;
    for (const BadgeGroup &g : groups)
        all.append(g.badges);
    return all;
}

int Achievements::earned() const
{
    if (earnedCount)
        return *earnedCount;
    const QList<BadgeItem> all = allBadges();
    return int(std::count_if(all.cbegin(), all.cend(), [](const BadgeItem &b) { return b.earned; }));
}

LeaderEntry LeaderEntry::fromJson(const Json &obj)
{
    LeaderEntry e;
    e.rank = rd::i(obj, "rank");
    e.points = rd::i(obj, "points");
    e.user = AppUser::maybe(rd::get(obj, "user"));
    e.isMe = rd::isTrue(obj, "is_me");
    return e;
}

} // namespace kp
