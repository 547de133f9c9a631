/*
 * Drives the event list and the screen of a single event, including registration. The list sends
 * its upcoming choice with each load and replaces its rows with the reply. Registering has three
 * outcomes: success, which shows a toast and reloads the event; an order to pay, which opens the
 * payment route; and a refusal, which goes to refused(). After a payment was opened, a flag set
 * here and read by the route-change handler brings the event up to date.
 */
#include "modules/discovery/event_controller.h"

#include "core/network/api_exception.h"
#include "core/widgets/ui.h"
#include "data/models/json_readers.h"
#include "framework/route_args.h"
#include "framework/router.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"
#include "services/auth_service.h"

namespace kp {

namespace {

QString phrase(const char *text)
{
    return kp::tr(QString::fromUtf8(text));
}

} // namespace

QString eventTypeLabel(const std::optional<QString> &type)
{
    QString text = type ? *type : QStringLiteral("event");
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
    // Text made only of underscores or blanks comes back as it was given, so "__" stays "__". This
    // return also keeps the text[0] access below away from an empty string.
    if (text.trimmed().isEmpty())
        return type ? *type : text;
    // Lower case has to come before the capital: "LIVE_CLASS" is "LIVE CLASS" by now, then "live
    // class", then "Live class".
    text = text.toLower();
    text[0] = text[0].toUpper();
    return text;
}

Controller *makeEventsController(const Route &)
{
    return new EventsController;
}

Controller *makeEventDetailController(const Route &)
{
    return new EventDetailController;
}

// --- the list

EventsController::EventsController(QObject *parent) : PagedListController(parent, LoadState::EveryLoad)
{
    pageList(m_events);
}

QString EventsController::typeLabel(const QVariant &type)
{
    // Both undefined and null from QML count as no type and so give "Event".
    const bool none = !type.isValid() || type.isNull();
    return eventTypeLabel(none ? std::nullopt : std::optional<QString>(type.toString()));
}

void EventsController::choose(bool upcoming)
{
    // The choice is stored before the load starts, because readFirst() takes it from the member
    // rather than from a parameter.
    setIfChanged(m_upcoming, upcoming, &EventsController::upcomingChanged);
    launch(load());
}

QCoro::Task<> EventsController::readFirst(Generation::Ticket ticket)
{
    // A chip tapped meanwhile supersedes this reply.
    Paged<EventItem> paged = co_await kp::guard(this, ticket, m_repository.events(m_upcoming));
    m_events.reset(std::move(paged.items));
}

void EventsController::openEvent(int row)
{
    if (row < 0 || row >= m_events.count())
        return;
    if (Router *r = routerIfCurrent())
        r->open(QStringLiteral("/event"), m_events.at(row).slug);
}

// --- one event

EventDetailController::EventDetailController(QObject *parent)
    : SlugRecordController(QStringLiteral("This event could not be opened."), parent),
      m_auth(ServiceRegistry::find<AuthService>())
{
    connect(this, &Controller::currentRouteChanged, this, [this] {
        // The signal also matters when this screen stops being current, so the flag is kept until
        // the screen is current again. It is cleared before the load, which makes one payment
        // cause one reload and not one at each later route change.
        if (!m_reloadWhenCurrent || isClosed() || !isCurrentRoute())
            return;
        m_reloadWhenCurrent = false;
        launch(load());
    });
}

QCoro::Task<> EventDetailController::fetch(Generation::Ticket ticket)
{
    EventItem event = co_await kp::guard(this, ticket, m_repository.event(slug()));
    m_event = std::move(event);
    emit eventChanged();
}

namespace {

// The order a 402 carries at the top level of its body, if it does.
std::optional<Order> orderToPay(const ApiException &e)
{
    if (e.statusCode() != 402 || !e.body() || !e.body()->is_object())
        return std::nullopt;
    const auto order = e.body()->find("order");
    if (order == e.body()->end() || !order->is_object())
        return std::nullopt;
    return Order::fromJson(*order);
}

} // namespace

QCoro::Task<> EventDetailController::registerForEvent()
{
    // The second test ends a repeated tap while a registration is still running; runAction below
    // is given the flag for that time.
    if (!m_event || m_registering)
        co_return;
    // The service is looked up once, in the constructor. As a QPointer it turns null if the
    // service is deleted, hence the test on each use.
    if (!m_auth || !m_auth->requireLogin(phrase("Sign in to register")))
        co_return;
    // The id is copied so that the action keeps to the event it began with, even if a reload
    // replaces m_event meanwhile.
    const qint64 id = m_event->id;
    // The coroutine reaches its captures through the lambda object, so that object has to live
    // until the task ends; it is moved into runAction below.
    auto send = [this, id]() -> QCoro::Task<> {
        std::optional<Order> order;
        try {
            co_await kp::guard(this, m_repository.registerEvent(id));
        } catch (const ApiException &e) {
            // C++ does not allow co_await inside a catch handler, so the handler only stores the
            // order and the payment is awaited further down. An error without an order, such as a
            // 402 that names just a page, is thrown on and ends in refused().
            order = orderToPay(e);
            if (!order)
                throw;
        }
        if (!order) {
            showToast(phrase("You are registered!"));
            co_await load();
            co_return;
        }
        Router *r = routerIfCurrent();
        if (!r)
            co_return;
        // The pay flow may replace the payment screen, or clear back past
        // this one: the reload waits for this screen to be current again.
        m_reloadWhenCurrent = true;
        co_await kp::guard(this, r->openForResult(QStringLiteral("/pay-order"), QVariant::fromValue(*order)));
    };
    co_await runAction(flag(m_registering, &EventDetailController::registeringChanged), std::move(send),
                       [this](const ApiException &e) { refused(e); });
}

void EventDetailController::refused(const ApiException &e)
{
    if (e.statusCode() == 402 && e.body() && e.body()->is_object()) {
        const auto url = e.body()->find("url");
        if (url != e.body()->end() && !url->is_null() && Ui::openLink(textForm(*url)))
            return;
    }
    showToast(e.firstError(), true);
}

void EventDetailController::joinMeeting()
{
    // The address is optional and may also be empty; in both cases the call does nothing.
    if (m_event && m_event->meetingUrl && !m_event->meetingUrl->isEmpty())
        Ui::openLink(*m_event->meetingUrl);
}

} // namespace kp
