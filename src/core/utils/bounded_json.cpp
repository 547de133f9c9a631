#include "core/utils/bounded_json.h"

namespace kp::json {

namespace {

// The deepest nesting of brackets outside strings, stopping once past
// `limit`. One pass, no allocation; the parser judges everything else.
bool deeperThan(const char *begin, const char *end, int limit)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char *c = begin; c != end; ++c) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (*c == '\\')
                escaped = true;
            else if (*c == '"')
                inString = false;
            continue;
        }
        switch (*c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > limit)
                return true;
            break;
        case ']':
        case '}':
            --depth;
            break;
        default:
            break;
        }
    }
    return false;
}

} // namespace

ParseResult parse(const char *begin, const char *end, nlohmann::ordered_json &out, int maxDepth)
{
    using Json = nlohmann::ordered_json;
    // Refused before anything is built: nothing deep is ever made.
    if (deeperThan(begin, end, maxDepth)) {
        out = Json();
        return ParseResult::TooDeep;
    }
    out = Json::parse(begin, end, nullptr, false);
    if (out.is_discarded()) {
        out = Json();
        return ParseResult::Invalid;
    }
    return ParseResult::Ok;
}

} // namespace kp::json
