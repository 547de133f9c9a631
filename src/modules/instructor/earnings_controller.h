#pragma once
// "/instructor/earnings": what the academy owes the instructor and has paid,
// the payout requests and the recent sales. "Request payout" fetches the
// payout methods once (kept until a request succeeds, so the next sheet
// starts from the method and details the server then has on record) and
// opens the request sheet over a PayoutRequestForm.
#include "data/models/earnings.h"
#include "data/repositories/instructor_repository.h"
#include "framework/controller.h"
#include "framework/qml_types.h"

#include <QCoroTask>
#include <QQmlEngine>

namespace kp {

class ApiException;

class InstructorEarningsController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    Q_PROPERTY(bool hasEarnings READ hasEarnings NOTIFY earningsChanged)
    // The InstructorEarnings shown; empty ones before the first arrived.
    Q_PROPERTY(QVariant earnings READ earningsVariant NOTIFY earningsChanged)
    // The payout methods are being fetched.
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
public:
    explicit InstructorEarningsController(QObject *parent = nullptr);

    bool isLoading() const { return m_load.isLoading(); }
    QString errorText() const { return m_load.errorText(); }
    const std::optional<InstructorEarnings> &earnings() const { return m_earnings; }
    bool hasEarnings() const { return m_earnings.has_value(); }
    QVariant earningsVariant() const { return QVariant::fromValue(m_earnings.value_or(InstructorEarnings{})); }
    bool isBusy() const { return m_busy; }
    const std::optional<PayoutMethods> &methods() const { return m_methods; }

    Q_INVOKABLE QJSValue reload() { return launchForQml(this, load()); }
    // The banner's button: the methods, then the request sheet.
    Q_INVOKABLE void requestPayout() { launch(request()); }

    QCoro::Task<> load();
    // The kept methods, else fetched; none when the fetch failed (its toast
    // already shown).
    QCoro::Task<std::optional<PayoutMethods>> loadMethods();
    // Sends a payout request: none once it was accepted (the earnings
    // reloaded by then), else the refusal for the sheet to show.
    QCoro::Task<std::optional<ApiException>> submit(Json body);
    QCoro::Task<> request();

signals:
    void loadingChanged();
    void errorChanged();
    void earningsChanged();
    void busyChanged();

protected:
    void onInit() override { launch(load()); }

private:
    InstructorRepository m_repository;
    LoadState m_load{LoadState::FirstLoadOnly};
    std::optional<InstructorEarnings> m_earnings;
    std::optional<PayoutMethods> m_methods;
    bool m_busy = false;
};

Controller *makeInstructorEarningsController(const Route &route);

} // namespace kp
