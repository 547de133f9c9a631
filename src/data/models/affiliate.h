#pragma once
// The learner's place in the referral programme, as GET "/affiliate" sends
// it: whether they joined, their link and code, the counters and the people
// they referred. Values the screen shows as sent are kept as their text.
#include "data/models/json_readers.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace kp {

// One person who signed up through the learner's link.
struct AffiliateReferral {
    Q_GADGET
    Q_PROPERTY(QVariant user READ userVariant CONSTANT)
    Q_PROPERTY(QVariant createdAt READ createdAtVariant CONSTANT)
    Q_PROPERTY(QString commission MEMBER commission CONSTANT)
    Q_PROPERTY(QString status MEMBER status CONSTANT)
public:
    std::optional<QString> user; // a display name
    std::optional<QDateTime> createdAt;
    QString commission;
    QString status;

    static AffiliateReferral fromJson(const Json &obj);

    QVariant userVariant() const { return optVariant(user); }
    QVariant createdAtVariant() const { return optVariant(createdAt); }
};

struct Affiliate {
    Q_GADGET
    Q_PROPERTY(bool joined MEMBER joined CONSTANT)
    Q_PROPERTY(QString commissionRate MEMBER commissionRate CONSTANT)
    Q_PROPERTY(QString link MEMBER link CONSTANT)
    Q_PROPERTY(QString code MEMBER code CONSTANT)
    Q_PROPERTY(QString referralCount MEMBER referralCount CONSTANT)
    Q_PROPERTY(QString converted MEMBER converted CONSTANT)
    Q_PROPERTY(QString earnings MEMBER earnings CONSTANT)
    Q_PROPERTY(QString pending MEMBER pending CONSTANT)
    Q_PROPERTY(QList<kp::AffiliateReferral> referrals MEMBER referrals CONSTANT)
public:
    // Only a JSON true counts.
    bool joined = false;
    QString commissionRate;
    QString link;
    QString code;
    // The four counters of "stats", "0" for one it does not hold.
    QString referralCount = QStringLiteral("0");
    QString converted = QStringLiteral("0");
    QString earnings = QStringLiteral("0");
    QString pending = QStringLiteral("0");
    // Not a list, or entries that are not objects: nothing to show of them.
    QList<AffiliateReferral> referrals;

    static Affiliate fromJson(const Json &obj);
};

} // namespace kp
