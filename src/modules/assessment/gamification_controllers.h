#pragma once
// "/achievements": the learner's points, rank, streaks, badges (in the
// server's groups when it groups them) and latest point awards.
// "/leaderboard": the academy's ranked learners, the first three on a podium.
// The server computes every figure; these controllers load and word them.
#include "core/models/record_list_model.h"
#include "data/models/achievements.h"
#include "data/repositories/social_repository.h"
#include "framework/controller.h"
#include "framework/load_state.h"
#include "framework/qml_types.h"

#include <QCoroTask>
#include <QQmlEngine>
#include <QVariant>

#include <optional>

namespace kp {

class AchievementsController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    Q_PROPERTY(bool hasRecord READ hasRecord NOTIFY recordChanged)
    // The Achievements record, or undefined.
    Q_PROPERTY(QVariant record READ recordVariant NOTIFY recordChanged)
    // "@n point" / "@n points".
    Q_PROPERTY(QString pointsText READ pointsText NOTIFY recordChanged)
    Q_PROPERTY(QString rankText READ rankText NOTIFY recordChanged)
    // "earned/total".
    Q_PROPERTY(QString badgesValue READ badgesValue NOTIFY recordChanged)
    Q_PROPERTY(QString streakValue READ streakValue NOTIFY recordChanged)
    Q_PROPERTY(QString streakLabel READ streakLabel NOTIFY recordChanged)
    // Maps of {title, count, badges (BadgeItem list)}, one per group; empty
    // when the record has no group.
    Q_PROPERTY(QVariantList groups READ groups NOTIFY recordChanged)
    // The flat list's badges, only when there is no group.
    Q_PROPERTY(QVariantList flatBadges READ flatBadges NOTIFY recordChanged)
    // Maps of {title, ago, points}.
    Q_PROPERTY(QVariantList recent READ recent NOTIFY recordChanged)
public:
    explicit AchievementsController(QObject *parent = nullptr);

    const std::optional<Achievements> &achievements() const { return m_record; }
    bool isLoading() const { return m_load.isLoading(); }
    QString errorText() const { return m_load.errorText(); }
    bool hasRecord() const { return m_record.has_value(); }
    QVariant recordVariant() const { return m_record ? QVariant::fromValue(*m_record) : QVariant(); }
    QString pointsText() const;
    QString rankText() const;
    QString badgesValue() const;
    QString streakValue() const;
    QString streakLabel() const;
    QVariantList groups() const;
    QVariantList flatBadges() const;
    QVariantList recent() const;

    Q_INVOKABLE QJSValue reload() { return launchForQml(this, load()); }
    // The details sheet of that BadgeItem.
    Q_INVOKABLE void showBadge(const QVariant &badge);
    Q_INVOKABLE void openLeaderboard();

    QCoro::Task<> load();

signals:
    void loadingChanged();
    void errorChanged();
    void recordChanged();

protected:
    void onInit() override;

private:
    SocialRepository m_repository;
    std::optional<Achievements> m_record;
    LoadState m_load{LoadState::FirstLoadOnly};
};

// One leaderboard row as the screen shows it.
struct LeaderLine {
    Q_GADGET
    Q_PROPERTY(int rank MEMBER rank CONSTANT)
    Q_PROPERTY(int points MEMBER points CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString firstName MEMBER firstName CONSTANT)
    Q_PROPERTY(QString avatar MEMBER avatar CONSTANT)
    Q_PROPERTY(bool isMe MEMBER isMe CONSTANT)
public:
    int rank = 0;
    int points = 0;
    // Empty when the entry has no user or the user no name.
    QString name;
    // The text before the first space.
    QString firstName;
    QString avatar;
    bool isMe = false;

    static LeaderLine of(const LeaderEntry &entry);
};

class LeaderboardController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    // LeaderLine rows, in the server's order.
    Q_PROPERTY(kp::RecordListModelBase *leaders READ leadersModel CONSTANT)
    // Maps of {row, height, line (LeaderLine)} in reading order.
    Q_PROPERTY(QVariantList podium READ podium NOTIFY boardChanged)
    // The learner's own points, or undefined.
    Q_PROPERTY(QVariant myPoints READ myPointsVariant NOTIFY boardChanged)
    // The learner's points are known and no row is theirs.
    Q_PROPERTY(bool showsOwnPoints READ showsOwnPoints NOTIFY boardChanged)
public:
    explicit LeaderboardController(QObject *parent = nullptr);

    const QList<LeaderLine> &leaders() const { return m_leaders.rows(); }
    RecordListModelBase *leadersModel() { return &m_leaders; }
    const std::optional<int> &myPoints() const { return m_myPoints; }
    QVariant myPointsVariant() const { return m_myPoints ? QVariant(*m_myPoints) : QVariant(); }
    bool showsOwnPoints() const;
    QVariantList podium() const;
    bool isLoading() const { return m_load.isLoading(); }
    QString errorText() const { return m_load.errorText(); }

    Q_INVOKABLE QJSValue reload() { return launchForQml(this, load()); }

    QCoro::Task<> load();

signals:
    void loadingChanged();
    void errorChanged();
    void boardChanged();

protected:
    void onInit() override;

private:
    SocialRepository m_repository;
    RecordListModel<LeaderLine> m_leaders{this};
    std::optional<int> m_myPoints;
    LoadState m_load{LoadState::FirstLoadOnly};
};

Controller *makeAchievementsController(const Route &route);
Controller *makeLeaderboardController(const Route &route);

} // namespace kp
