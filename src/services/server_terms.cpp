/*
 * Asks the server for one language's terms, naming the cached version, and sorts the reply into
 * nothing usable, unchanged, or a full new set. A failed request is not caught here and reaches
 * whoever awaits the task.
 */
#include "services/server_terms.h"

#include "core/network/api_client.h"
#include "data/models/misc.h"
#include "data/repositories/repositories.h"
#include "framework/service_registry.h"

namespace kp {

QCoro::Task<std::optional<AppTranslations::ServerTerms>> fetchServerTerms(QString locale, Json cachedVersion)
{
    auto *client = ServiceRegistry::find<ApiClient>();
    if (!client)
        co_return std::nullopt;
    Json query = Json::object();
    // A server that numbers its versions gets the number's digits back, so a
    // numeric version never stops later refreshes.
    if (cachedVersion.is_string() || cachedVersion.is_number())
        query["version"] = textForm(cachedVersion).toStdString();
    const Json reply = co_await client->get(QStringLiteral("/translations/") + repo::segment(locale), std::move(query));
    if (!reply.is_object())
        co_return std::nullopt;
    AppTranslations::ServerTerms answer;
    // Only a JSON true counts as unchanged; a 1 or the text "true" goes on to the terms below.
    const Json &unchanged = lenient::field(reply, "unchanged");
    answer.unchanged = unchanged.is_boolean() && unchanged.get<bool>();
    if (answer.unchanged)
        co_return answer;
    const Json &terms = lenient::field(reply, "terms");
    if (!terms.is_object())
        co_return std::nullopt;
    answer.terms = Json::object();
    for (auto it = terms.begin(); it != terms.end(); ++it)
        answer.terms[it.key()] = textForm(it.value()).toStdString();
    // Kept in the type the server used, unlike the terms; it becomes text only when sent as a
    // query.
    answer.version = lenient::field(reply, "version");
    co_return answer;
}

} // namespace kp
