#pragma once
// "/tutors/detail": one tutor's profile with their open times, and reserving
// one of them.
#include "data/models/live_tutoring.h"
#include "data/repositories/booking_repository.h"
#include "data/repositories/tutor_repository.h"
#include "framework/controller.h"
#include "framework/lifetime.h"
#include "framework/load_state.h"
#include "framework/qml_types.h"

#include <QCoroTask>
#include <QJSValue>
#include <QQmlEngine>
#include <QVariant>

#include <optional>

namespace kp {

class AuthService;

class TutorDetailController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(qint64 tutorId READ tutorId CONSTANT)
    // The Tutor shown, or undefined.
    Q_PROPERTY(QVariant tutor READ tutorVariant NOTIFY tutorChanged)
    Q_PROPERTY(bool hasTutor READ hasTutor NOTIFY tutorChanged)
    // The About text with its tags removed; empty hides the section.
    Q_PROPERTY(QString about READ about NOTIFY tutorChanged)
    Q_PROPERTY(QString modeText READ modeText NOTIFY tutorChanged)
    // The tutor's open times (TutorSlot records), in the server's order.
    Q_PROPERTY(QVariantList openSlots READ openSlots NOTIFY tutorChanged)
    // Until a fetch has ended, the slots of a tutor handed in are not listed.
    Q_PROPERTY(bool slotsKnown READ slotsKnown NOTIFY slotsKnownChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    // The slot being reserved, or -1 (a JavaScript number).
    Q_PROPERTY(double bookingSlotId READ bookingSlotIdValue NOTIFY bookingSlotIdChanged)
    Q_PROPERTY(bool isMe READ isMe NOTIFY tutorChanged)
public:
    explicit TutorDetailController(QObject *parent = nullptr);

    qint64 tutorId() const { return m_id; }
    const std::optional<Tutor> &tutor() const { return m_tutor; }
    QVariant tutorVariant() const { return m_tutor ? QVariant::fromValue(*m_tutor) : QVariant(); }
    bool hasTutor() const { return m_tutor.has_value(); }
    QString about() const;
    QString modeText() const;
    QVariantList openSlots() const;
    bool slotsKnown() const { return m_loaded || !m_load.isLoading(); }
    bool isLoading() const { return m_load.isLoading(); }
    QString errorText() const { return m_load.errorText(); }
    const std::optional<qint64> &bookingSlotId() const { return m_bookingSlotId; }
    double bookingSlotIdValue() const { return double(m_bookingSlotId.value_or(-1)); }
    // The signed-in user is this tutor (who books no session with themselves).
    bool isMe() const;

    Q_INVOKABLE QJSValue reload() { return launchForQml(this, load()); }
    QCoro::Task<> load();
    // Reserves the tutor's slot of that id.
    Q_INVOKABLE void bookSlot(qint64 slotId);
    QCoro::Task<> book(TutorSlot slot);
    Q_INVOKABLE void openFullProfile();
    Q_INVOKABLE static void postRequest();

signals:
    void tutorChanged();
    void slotsKnownChanged();
    void loadingChanged();
    void errorChanged();
    void bookingSlotIdChanged();

protected:
    void onInit() override;

private:
    void setBookingSlotId(std::optional<qint64> id);

    AuthService *m_auth = nullptr;
    TutorRepository m_tutors;
    BookingRepository m_bookings;
    qint64 m_id = 0;
    std::optional<Tutor> m_tutor;
    bool m_loaded = false;
    std::optional<qint64> m_bookingSlotId;
    Generation m_generation;
    LoadState m_load{LoadState::FirstLoadOnly};
};

Controller *makeTutorDetailController(const Route &route);

} // namespace kp
