#pragma once
// How achievements and the leaderboard are drawn from what the server sends:
// a badge's condition text, its tier's colours and the last line of its tile;
// the podium's places and the colours of ranks. Pure functions, shared by the
// controllers and, through the BadgeRules singleton, by the screens.
#include "data/models/achievements.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariant>

#include <optional>

namespace kp {

// The server's label when it sent one; else "@n points", "@n lessons
// completed" or "@n courses completed" for those types (translated); else
// the value and the unit, or the type with spaces for "_" (as sent).
QString badgeCondition(const BadgeItem &badge);

// A tier's pair: the light colour tops an earned medal's fill, the dark one
// ends it and marks the tier everywhere else. Tiers match exactly; any other
// value, or none, gives amber and orange.
struct TierColors {
    QColor light;
    QColor dark;
};
TierColors badgeTierColors(const std::optional<QString> &tier);

// What the bottom of a badge's tile shows.
enum class BadgeLastLine {
    Earned,    // "Earned @date", or the points when the date is unknown
    Progress,  // the compact progress bar
    Condition, // the condition text
};
BadgeLastLine badgeLastLine(const BadgeItem &badge);
// The text of an earned tile's last line (empty for the other kinds).
QString badgeEarnedLine(const BadgeItem &badge);

// One place of the podium: the entry's position in the list and its pillar.
struct PodiumPlace {
    int index = 0;
    int height = 0;
    bool operator==(const PodiumPlace &) const = default;
};
// The first three of `count` entries in reading order: the second, the
// first, the third; pillars by position (130, 105, 90).
QList<PodiumPlace> podiumPlaces(int count);
// The podium ring of a rank: amber, slate, bronze, else `other`.
QColor podiumRingColor(int rank, const QColor &other);
// A list row's rank is drawn amber at 3 and below (0 and below included).
bool rankIsHighlighted(int rank);

class BadgeRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit BadgeRules(QObject *parent = nullptr) : QObject(parent) {}

    // `badge` is a BadgeItem; anything else reads as an empty badge.
    Q_INVOKABLE static QString condition(const QVariant &badge);
    Q_INVOKABLE static QString earnedLine(const QVariant &badge);
    // "earned", "progress" or "condition".
    Q_INVOKABLE static QString lastLine(const QVariant &badge);
    // An empty tier counts as none.
    Q_INVOKABLE static QColor tierLight(const QString &tier);
    Q_INVOKABLE static QColor tierDark(const QString &tier);
    // A copy of `badge` with only its id, name, icon and tier, marked earned:
    // the next badge shows in its tier's colours.
    Q_INVOKABLE static QVariant asEarned(const QVariant &badge);
    Q_INVOKABLE static QColor ringColor(int rank, const QColor &other) { return podiumRingColor(rank, other); }
    Q_INVOKABLE static bool highRank(int rank) { return rankIsHighlighted(rank); }
};

} // namespace kp
