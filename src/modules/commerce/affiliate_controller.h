#pragma once
// "/affiliate": the referral programme: joining it, then the learner's link
// and code to copy or share, the four counters and the people referred.
#include "data/models/affiliate.h"
#include "data/repositories/social_repository.h"
#include "framework/controller.h"
#include "framework/load_state.h"
#include "framework/qml_types.h"

#include <QCoroTask>
#include <QJSValue>
#include <QQmlEngine>
#include <QVariant>

#include <optional>

namespace kp {

class AffiliateController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // The Affiliate record, or undefined before one has been read.
    Q_PROPERTY(QVariant affiliate READ affiliateVariant NOTIFY affiliateChanged)
    Q_PROPERTY(bool hasAffiliate READ hasAffiliate NOTIFY affiliateChanged)
    Q_PROPERTY(bool joined READ isJoined NOTIFY affiliateChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    Q_PROPERTY(bool joining READ isJoining NOTIFY joiningChanged)
public:
    explicit AffiliateController(QObject *parent = nullptr);

    const std::optional<Affiliate> &affiliate() const { return m_affiliate; }
    QVariant affiliateVariant() const { return m_affiliate ? QVariant::fromValue(*m_affiliate) : QVariant(); }
    bool hasAffiliate() const { return m_affiliate.has_value(); }
    bool isJoined() const { return m_affiliate && m_affiliate->joined; }
    bool isLoading() const { return m_load.isLoading(); }
    QString errorText() const { return m_load.errorText(); }
    bool isJoining() const { return m_joining; }

    Q_INVOKABLE QJSValue reload() { return launchForQml(this, load()); }
    Q_INVOKABLE void join() { launch(runJoin()); }
    // The link on the clipboard, an empty one too.
    Q_INVOKABLE void copyLink() const;
    Q_INVOKABLE void shareLink() const;
    // A referral's state word as its badge shows it: first letter upper
    // case, the rest lower case, translated.
    Q_INVOKABLE static QString statusLabel(const QString &status);
    // Approved and paid commissions are the settled ones.
    Q_INVOKABLE static bool isSettled(const QString &status);

    QCoro::Task<> load();
    QCoro::Task<> runJoin();

signals:
    void affiliateChanged();
    void loadingChanged();
    void errorChanged();
    void joiningChanged();

protected:
    void onInit() override;

private:
    SocialRepository m_repository;
    std::optional<Affiliate> m_affiliate;
    Generation m_generation;
    LoadState m_load{LoadState::FirstLoadOnly};
    bool m_joining = false;
};

Controller *makeAffiliateController(const Route &route);

} // namespace kp
