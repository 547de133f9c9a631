/*
 * Loads one record by the slug in its route. Init settles the slug first, then either shows the
 * missing-record text or launches the load, which hands the subclass's fetch a fresh ticket.
 */
#include "modules/common/slug_record_controller.h"

#include "framework/route_args.h"
#include "framework/translation_table.h"

namespace kp {

SlugRecordController::SlugRecordController(QString missing, QObject *parent)
    : Controller(parent), m_missing(std::move(missing))
{
    m_load.forward(this, &SlugRecordController::loadingChanged, &SlugRecordController::errorChanged);
}

void SlugRecordController::onInit()
{
    // No argument at all names no record (its text form would be "null").
    const QVariant &argument = route().arguments;
    if (argument.isValid() && !argument.isNull())
        m_slug = routeargs::textForm(argument).trimmed();
    // A slug of spaces is empty after trimming and ends here too. Loading is switched off by hand
    // because no load will run to end it.
    if (m_slug.isEmpty()) {
        m_load.setError(kp::tr(m_missing));
        m_load.setLoading(false);
        return;
    }
    launch(load());
}

QCoro::Task<> SlugRecordController::load()
{
    // Keeps a retry from QML from asking for a record with an empty slug.
    if (m_slug.isEmpty())
        co_return;
    const Generation::Ticket ticket = m_generation.next();
    auto step = [this, ticket] { return fetch(ticket); };
    co_await runLoad(m_load, ticket, std::move(step));
}

} // namespace kp
