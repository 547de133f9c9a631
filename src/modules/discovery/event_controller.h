#pragma once
// "/events": the academy's events, upcoming ones or all, first page only;
// "/event": one event and its registration. A paid event hands over to the
// payment of the order the server made for it, or to an outside page.
#include "core/models/record_list_model.h"
#include "data/models/catalog.h"
#include "data/models/commerce.h"
#include "data/repositories/catalog_repository.h"
#include "framework/controller.h"
#include "framework/load_state.h"
#include "framework/qml_types.h"
#include "modules/common/paged_list_controller.h"
#include "modules/common/slug_record_controller.h"

#include <QCoroTask>
#include <QPointer>
#include <QQmlEngine>
#include <QVariant>

#include <optional>

namespace kp {

class ApiException;
class AuthService;

class EventsController : public kp::PagedListController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // EventItem records, in the server's order; every load shows loading.
    Q_PROPERTY(kp::RecordListModelBase *events READ eventsModel CONSTANT)
    Q_PROPERTY(bool upcoming READ isUpcoming NOTIFY upcomingChanged)
public:
    explicit EventsController(QObject *parent = nullptr);

    const QList<EventItem> &events() const { return m_events.rows(); }
    RecordListModelBase *eventsModel() { return &m_events; }
    bool isUpcoming() const { return m_upcoming; }

    // A chip: sets the choice and loads, the chip already selected too.
    Q_INVOKABLE void choose(bool upcoming);
    // "/event" with the slug of that row.
    Q_INVOKABLE void openEvent(int row);
    // eventTypeLabel() of an event's type (undefined for none).
    Q_INVOKABLE static QString typeLabel(const QVariant &type);

signals:
    void upcomingChanged();

protected:
    // The first page only: the list does not page.
    QCoro::Task<> readFirst(Generation::Ticket ticket) override;

private:
    CatalogRepository m_repository;
    RecordListModel<EventItem> m_events{this};
    bool m_upcoming = true;
};

class EventDetailController : public kp::SlugRecordController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // The EventItem loaded, or undefined.
    Q_PROPERTY(QVariant event READ eventVariant NOTIFY eventChanged)
    Q_PROPERTY(bool hasEvent READ hasEvent NOTIFY eventChanged)
    Q_PROPERTY(bool registering READ isRegistering NOTIFY registeringChanged)
public:
    explicit EventDetailController(QObject *parent = nullptr);

    const std::optional<EventItem> &event() const { return m_event; }
    QVariant eventVariant() const { return m_event ? QVariant::fromValue(*m_event) : QVariant(); }
    bool hasEvent() const { return m_event.has_value(); }
    bool isRegistering() const { return m_registering; }

    Q_INVOKABLE void registerNow() { launch(registerForEvent()); }
    // The meeting address in the browser.
    Q_INVOKABLE void joinMeeting();
    Q_INVOKABLE static QString typeLabel(const QVariant &type) { return EventsController::typeLabel(type); }

    QCoro::Task<> registerForEvent();

signals:
    void eventChanged();
    void registeringChanged();

protected:
    QCoro::Task<> fetch(Generation::Ticket ticket) override;

private:
    // A refusal that is not an order to pay: an outside payment page when
    // the server named one the browser takes, else a red toast.
    void refused(const ApiException &e);

    CatalogRepository m_repository;
    QPointer<AuthService> m_auth;
    std::optional<EventItem> m_event;
    bool m_registering = false;
    // The payment of an order was opened: the event reloads once this
    // screen is current again, however the payment ended.
    bool m_reloadWhenCurrent = false;
};

// The event type as a badge shows it, before translation: "_" as blanks,
// the first letter in capitals and the rest in lower case; "Event" for none.
QString eventTypeLabel(const std::optional<QString> &type);

Controller *makeEventsController(const Route &route);
Controller *makeEventDetailController(const Route &route);

} // namespace kp
