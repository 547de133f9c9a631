/*
 * Loads and dismisses the checklist; fetch hands the reply straight to fromJson, without
 * strict::object, and leaves it to the parser to answer none.
 */
#include "data/repositories/getting_started_repository.h"

#include "core/network/api_client.h"
#include "data/repositories/repositories.h"

namespace kp {

QCoro::Task<std::optional<GettingStartedList>> GettingStartedRepository::fetch()
{
    const Json data = co_await repo::api().get(QStringLiteral("/getting-started"));
    co_return GettingStartedList::fromJson(data);
}

QCoro::Task<Json> GettingStartedRepository::dismiss()
{
    co_return co_await repo::api().post(QStringLiteral("/getting-started/dismiss"));
}

} // namespace kp
