#pragma once
// The learner's gamification state: points, rank, badges and their groups,
// progress towards a badge, activity streaks, and leaderboard rows. The
// server computes all of it; these records only carry it.
#include "data/models/misc.h"
#include "data/models/user.h"

namespace kp {

// Progress towards one badge.
struct BadgeProgress {
    Q_GADGET
    Q_PROPERTY(int current MEMBER current)
    Q_PROPERTY(int target MEMBER target)
    Q_PROPERTY(int percent MEMBER percent)
    Q_PROPERTY(double fraction READ fraction)
public:
    int current = 0;
    int target = 0;
    // Held within 0..100.
    int percent = 0;

    // Any value; a non-object reads as all zero.
    static BadgeProgress fromJson(const Json &value);

    // percent / 100, held within 0..1.
    double fraction() const;
};

// One badge.
struct BadgeItem {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString icon READ iconText)
    Q_PROPERTY(QString description READ descriptionText)
    Q_PROPERTY(int points MEMBER points)
    Q_PROPERTY(bool earned MEMBER earned)
    Q_PROPERTY(QDateTime earnedAt READ earnedAtValue)
    Q_PROPERTY(QString conditionType READ conditionTypeText)
    Q_PROPERTY(int conditionValue MEMBER conditionValue)
    Q_PROPERTY(QString conditionLabel READ conditionLabelText)
    Q_PROPERTY(QString unit READ unitText)
    Q_PROPERTY(QString tier READ tierText)
    Q_PROPERTY(QString tierLabel READ tierLabelText)
    Q_PROPERTY(QVariant progress READ progressVariant)
public:
    qint64 id = 0;
    QString name;
    // An icon name for the icon lookup.
    std::optional<QString> icon;
    std::optional<QString> description;
    int points = 0;
    bool earned = false;
    std::optional<QDateTime> earnedAt;
    std::optional<QString> conditionType;
    int conditionValue = 0;
    // The server's own wording of the condition.
    std::optional<QString> conditionLabel;
    std::optional<QString> unit;
    std::optional<QString> tier;
    std::optional<QString> tierLabel;
    std::optional<BadgeProgress> progress;

    static BadgeItem fromJson(const Json &obj);

    QString iconText() const { return icon.value_or(QString()); }
    QString descriptionText() const { return description.value_or(QString()); }
    QDateTime earnedAtValue() const { return earnedAt.value_or(QDateTime()); }
    QString conditionTypeText() const { return conditionType.value_or(QString()); }
    QString conditionLabelText() const { return conditionLabel.value_or(QString()); }
    QString unitText() const { return unit.value_or(QString()); }
    QString tierText() const { return tier.value_or(QString()); }
    QString tierLabelText() const { return tierLabel.value_or(QString()); }
    QVariant progressVariant() const { return progress ? QVariant::fromValue(*progress) : QVariant(); }
};

// A named group of badges.
struct BadgeGroup {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(int earnedCount READ earnedCount)
public:
    QString key;
    // Empty: the screen shows the key instead.
    QString label;
    QList<BadgeItem> badges;

    static BadgeGroup fromJson(const Json &obj);

    int earnedCount() const;
};

struct Achievements {
    Q_GADGET
    Q_PROPERTY(int points MEMBER points)
    Q_PROPERTY(int rank MEMBER rank)
    Q_PROPERTY(QVariant nextBadge READ nextBadgeVariant)
    Q_PROPERTY(int loginStreak MEMBER loginStreak)
    Q_PROPERTY(int bestLoginStreak MEMBER bestLoginStreak)
    Q_PROPERTY(int activeDays MEMBER activeDays)
    Q_PROPERTY(int total READ total)
    Q_PROPERTY(int earned READ earned)
public:
    int points = 0;
    // The learner's place on the leaderboard.
    int rank = 0;
    QList<BadgeItem> badges;
    // Kept as sent; the screen shows each one's "reason", "at" and "points".
    QList<Json> recentPoints;
    // Groups without badges are dropped.
    QList<BadgeGroup> groups;
    std::optional<BadgeItem> nextBadge;
    std::optional<int> earnedCount;
    int loginStreak = 0;
    int bestLoginStreak = 0;
    int activeDays = 0;

    // Any value; a non-object gives zero points and no badges. A badge,
    // group or recent-points entry that is not an object throws FormatError.
    static Achievements fromJson(const Json &value);

    // The groups' badges in order when there is a group, else the flat list.
    QList<BadgeItem> allBadges() const;
    int total() const { return int(allBadges().size()); }
    // The server's count when sent, else the earned badges of allBadges().
    int earned() const;

    QVariant nextBadgeVariant() const { return nextBadge ? QVariant::fromValue(*nextBadge) : QVariant(); }
};

// One row of the leaderboard.
struct LeaderEntry {
    Q_GADGET
    Q_PROPERTY(int rank MEMBER rank)
    Q_PROPERTY(int points MEMBER points)
    Q_PROPERTY(QVariant user READ userVariant)
    Q_PROPERTY(bool isMe MEMBER isMe)
public:
    int rank = 0;
    int points = 0;
    std::optional<AppUser> user;
    // The signed-in user's own row.
    bool isMe = false;

    static LeaderEntry fromJson(const Json &obj);

    QVariant userVariant() const { return user ? QVariant::fromValue(*user) : QVariant(); }
};

} // namespace kp
