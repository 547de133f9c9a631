#pragma once
// "/membership": the plans on sale and the learner's active one, a plan
// bought through the cart and checkout; "/membership/mine": the learner's
// own membership, its automatic renewal and the renewal page.
#include "core/models/record_list_model.h"
#include "data/models/commerce.h"
#include "data/models/course.h"
#include "data/repositories/catalog_repository.h"
#include "data/repositories/commerce_repository.h"
#include "framework/controller.h"
#include "framework/load_state.h"
#include "framework/qml_types.h"

#include <QCoroTask>
#include <QQmlEngine>
#include <QVariant>

#include <optional>

namespace kp {

class MembershipController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // MembershipPlan records, in the server's order.
    Q_PROPERTY(kp::RecordListModelBase *plans READ plansModel CONSTANT)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    // The active membership of the plans answer.
    Q_PROPERTY(bool hasCurrent READ hasCurrent NOTIFY currentChanged)
    Q_PROPERTY(QString currentName READ currentName NOTIFY currentChanged)
    // Its plan's id, undefined without a plan.
    Q_PROPERTY(QVariant currentPlanId READ currentPlanId NOTIFY currentChanged)
    // Its end date, undefined for a lifetime one.
    Q_PROPERTY(QVariant currentEndsAt READ currentEndsAt NOTIFY currentChanged)
    // The slug of the plan being put in the cart, empty when none.
    Q_PROPERTY(QString choosing READ choosing NOTIFY choosingChanged)
public:
    explicit MembershipController(QObject *parent = nullptr);

    const QList<MembershipPlan> &plans() const { return m_plans.rows(); }
    RecordListModelBase *plansModel() { return &m_plans; }
    bool isLoading() const { return m_load.isLoading(); }
    QString errorText() const { return m_load.errorText(); }
    bool hasCurrent() const { return m_current.has_value(); }
    QString currentName() const;
    QVariant currentPlanId() const;
    QVariant currentEndsAt() const;
    QString choosing() const { return m_choosing; }

    Q_INVOKABLE QJSValue reload() { return launchForQml(this, load()); }
    // Puts that row's plan in the cart and opens checkout.
    Q_INVOKABLE void choose(int row);
    Q_INVOKABLE void manage();

    QCoro::Task<> load();
    QCoro::Task<> runChoose(MembershipPlan plan);

signals:
    void loadingChanged();
    void errorChanged();
    void currentChanged();
    void choosingChanged();

protected:
    void onInit() override;

private:
    void setChoosing(const QString &slug);

    CatalogRepository m_catalog;
    CommerceRepository m_commerce;
    RecordListModel<MembershipPlan> m_plans{this};
    LoadState m_load{LoadState::FirstLoadOnly};
    std::optional<Json> m_current;
    QString m_choosing;
};

class MyMembershipController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    Q_PROPERTY(bool hasMembership READ hasMembership NOTIFY membershipChanged)
    // The MyMembership shown; an empty one when the learner has none.
    Q_PROPERTY(QVariant membership READ membershipVariant NOTIFY membershipChanged)
    Q_PROPERTY(bool saving READ isSaving NOTIFY savingChanged)
public:
    explicit MyMembershipController(QObject *parent = nullptr);

    bool isLoading() const { return m_load.isLoading(); }
    QString errorText() const { return m_load.errorText(); }
    const std::optional<MyMembership> &membership() const { return m_membership; }
    bool hasMembership() const { return m_membership.has_value(); }
    QVariant membershipVariant() const { return QVariant::fromValue(m_membership.value_or(MyMembership{})); }
    bool isSaving() const { return m_saving; }

    Q_INVOKABLE QJSValue reload() { return launchForQml(this, load()); }
    // The switch shows the new value at once; a refusal puts it back.
    Q_INVOKABLE void toggleAutoRenew(bool enabled) { launch(runToggleAutoRenew(enabled)); }
    // The renewal page in the browser; the membership is read again after.
    Q_INVOKABLE void renewNow() { launch(runRenewNow()); }
    // The plans, in place of this screen.
    Q_INVOKABLE void seePlans();

    QCoro::Task<> load();
    QCoro::Task<> runToggleAutoRenew(bool enabled);
    QCoro::Task<> runRenewNow();

signals:
    void loadingChanged();
    void errorChanged();
    void membershipChanged();
    void savingChanged();

protected:
    void onInit() override;

private:
    void setMembership(std::optional<MyMembership> membership);

    CommerceRepository m_repository;
    LoadState m_load{LoadState::FirstLoadOnly};
    std::optional<MyMembership> m_membership;
    bool m_saving = false;
};

Controller *makeMembershipController(const Route &route);
Controller *makeMyMembershipController(const Route &route);

} // namespace kp
