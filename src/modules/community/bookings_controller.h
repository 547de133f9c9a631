#pragma once
// "/bookings": a learner's private sessions in every status and the open
// times they can reserve; an instructor's sessions and published slots,
// which they publish and remove. One action at a time.
#include "data/models/live_tutoring.h"
#include "data/repositories/booking_repository.h"
#include "framework/controller.h"
#include "framework/lifetime.h"
#include "framework/load_state.h"
#include "framework/qml_types.h"
#include "modules/community/slot_form.h"

#include <QCoroTask>
#include <QJSValue>
#include <QQmlEngine>
#include <QVariant>

#include <functional>
#include <optional>

namespace kp {

class AuthService;

class BookingsController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(bool hasOverview READ hasOverview NOTIFY overviewChanged)
    // Booking and BookingSlot records, in the server's order.
    Q_PROPERTY(QVariantList bookings READ bookings NOTIFY overviewChanged)
    Q_PROPERTY(QVariantList openSlots READ openSlots NOTIFY overviewChanged)
    Q_PROPERTY(bool isStudent READ isStudent NOTIFY overviewChanged)
    Q_PROPERTY(bool isInstructor READ isInstructor NOTIFY overviewChanged)
    // The instructors a learner can filter by: {id, name} in the server's order.
    Q_PROPERTY(QVariantList instructors READ instructors NOTIFY overviewChanged)
    // The filter's place in that list, counted after "All instructors" (0),
    // which also stands for an instructor the list lacks.
    Q_PROPERTY(int instructorIndex READ instructorIndex NOTIFY instructorIdChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    // The key of the action running ("cancel-4"), empty when none.
    Q_PROPERTY(QString busyKey READ busyKey NOTIFY busyKeyChanged)
public:
    explicit BookingsController(QObject *parent = nullptr);

    const std::optional<BookingsOverview> &overview() const { return m_overview; }
    bool hasOverview() const { return m_overview.has_value(); }
    QVariantList bookings() const;
    QVariantList openSlots() const;
    bool isStudent() const { return m_overview && m_overview->isStudent; }
    bool isInstructor() const { return m_overview && m_overview->isInstructor; }
    QVariantList instructors() const;
    int instructorIndex() const;
    bool isLoading() const { return m_load.isLoading(); }
    QString errorText() const { return m_load.errorText(); }
    QString busyKey() const { return m_busy ? m_busyKey : QString(); }
    const std::optional<qint64> &instructorId() const { return m_instructorId; }

    // The signed-in user has this id.
    Q_INVOKABLE bool isMe(qint64 userId) const;

    Q_INVOKABLE QJSValue reload() { return launchForQml(this, load()); }
    QCoro::Task<> load();

    // Only this instructor's slots (none or null: every instructor's), read
    // again with the placeholder showing.
    Q_INVOKABLE void filter(const QVariant &instructorId);

    // The actions, by the id of the slot or booking on screen.
    Q_INVOKABLE void bookSlot(qint64 slotId);
    Q_INVOKABLE void removeSlotById(qint64 slotId);
    Q_INVOKABLE void cancelBooking(qint64 bookingId);
    Q_INVOKABLE void completeBooking(qint64 bookingId);
    Q_INVOKABLE void joinBooking(qint64 bookingId);
    Q_INVOKABLE void payBooking(qint64 bookingId);

    // The publish sheet, from the defaults; ends when it has closed.
    Q_INVOKABLE void openPublishSheet();
    // The form a publish sheet edits, sending through publish().
    SlotForm *newSlotForm();
    // Sends the slot with its times in UTC; none once accepted (its toast
    // shown, the list read again), else the academy's first error.
    QCoro::Task<std::optional<QString>> publish(SlotRequest slot);

    QCoro::Task<> book(BookingSlot slot);
    QCoro::Task<> removeSlot(BookingSlot slot);
    QCoro::Task<> cancel(Booking booking);
    QCoro::Task<> complete(Booking booking);
    QCoro::Task<> join(Booking booking);
    QCoro::Task<> pay(Booking booking);

signals:
    void overviewChanged();
    void loadingChanged();
    void errorChanged();
    void busyKeyChanged();
    void instructorIdChanged();

protected:
    void onInit() override;

private:
    // Runs `action` under `key` unless another action runs (then it is
    // dropped); a refusal's first error shows as a red toast.
    QCoro::Task<> run(QString key, std::function<QCoro::Task<>()> action);
    QCoro::Task<bool> confirm(QString message, QString action);
    // The order's payment, then the list again once this screen is current.
    QCoro::Task<> openPayment(qint64 orderId);
    void reloadWhenCurrent();
    QCoro::Task<> publishFor(QPointer<SlotForm> form, SlotRequest slot);
    QCoro::Task<> showPublishSheet(SlotForm *form);
    std::optional<Booking> bookingOf(qint64 id) const;

    AuthService *m_auth = nullptr;
    BookingRepository m_repository;
    std::optional<BookingsOverview> m_overview;
    std::optional<qint64> m_instructorId;
    bool m_busy = false;
    QString m_busyKey;
    // Set while a payment screen may still stand over this one.
    bool m_reloadWhenCurrent = false;
    QPointer<SlotForm> m_shownForm;
    Generation m_generation;
    LoadState m_load{LoadState::FirstLoadOnly};
};

Controller *makeBookingsController(const Route &route);

} // namespace kp
