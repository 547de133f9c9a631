#pragma once
// The ApiClient every repository member calls and the one way outside text
// goes into a request path. Replies are read with data/models/json_readers.h
// (strict::object, strict::objectList).
#include "data/models/misc.h"

namespace kp {
class ApiClient;

namespace repo {

// The ApiClient of the service registry, taken afresh at each call.
// Throws std::logic_error when none is registered (a start-up fault).
ApiClient &api();

// Text from outside (a slug, an id from a link) as ONE path segment:
// percent-encoded so '/', '?', '#', '%' and spaces cannot change the path;
// ordinary slugs (letters, digits, '-', '_', '.', '~') go out unchanged.
// Non-ASCII letters are sent as UTF-8 percent escapes. A bare "." or ".."
// is escaped twice (QUrl would decode "%2E"), so it cannot climb the path.
QString segment(const QString &text);
// An integer id in decimal.
inline QString segment(qint64 id)
{
    return QString::number(id);
}

} // namespace repo
} // namespace kp
