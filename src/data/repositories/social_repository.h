#pragma once
// Forums, topics and replies; in-app notifications; achievements, the
// leaderboard and the affiliate programme. Stateless: create one wherever
// needed. Each member makes one request and catches nothing: server and
// network failures arrive as ApiException, malformed data as FormatError.
#include "data/models/achievements.h"
#include "data/models/community.h"
#include "data/models/misc.h"

#include <QCoroTask>

namespace kp {

class SocialRepository {
public:
    // Forums and topics. Slugs go into the path as one segment.
    QCoro::Task<QList<Forum>> forums();
    QCoro::Task<Paged<Topic>> topics(QString forumSlug, int page = 1);
    QCoro::Task<Topic> topic(QString topicSlug);
    QCoro::Task<Topic> createTopic(QString forumSlug, QString title, QString content);
    QCoro::Task<Topic> updateTopic(QString topicSlug, QString title, QString content);
    QCoro::Task<Answer> reply(QString topicSlug, QString text);
    QCoro::Task<Answer> updateReply(qint64 replyId, QString text);

    // Notifications; ids are texts. The answers of the last three are not read.
    QCoro::Task<Paged<AppNotification>> notifications(int page = 1);
    QCoro::Task<Json> markRead(QString notificationId);
    QCoro::Task<Json> readAll();
    QCoro::Task<Json> deleteNotification(QString notificationId);

    // Gamification and referrals.
    QCoro::Task<Achievements> achievements();
    // The data object as sent: "leaders" (rows for LeaderEntry) and "me".
    QCoro::Task<Json> leaderboard();
    // The data object as sent: "joined", "code", "link", "stats", "referrals"...
    QCoro::Task<Json> affiliate();
    QCoro::Task<Json> joinAffiliate();
};

} // namespace kp
