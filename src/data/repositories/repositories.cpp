#include "data/repositories/repositories.h"

#include "framework/service_registry.h"

#include <QUrl>

#include "core/network/api_client.h"

namespace kp::repo {

ApiClient &api()
{
    auto *client = ServiceRegistry::find<ApiClient>();
    if (!client)
        throw std::logic_error("no ApiClient registered");
    return *client;
}

QString segment(const QString &text)
{
    // "." and ".." would climb the path, and QUrl decodes "%2E" back to a
    // dot, so their percent signs are escaped too: the request stays inside
    // its collection and the server answers "not found".
    if (text == QLatin1String(".") || text == QLatin1String(".."))
        return QString(text.size() == 1 ? QStringLiteral("%252E") : QStringLiteral("%252E%252E"));
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace kp::repo
