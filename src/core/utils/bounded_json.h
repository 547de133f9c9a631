#pragma once
// JSON from outside (replies, stored files) read with a nesting limit. The
// parser itself does not recurse, but copying, comparing, writing and the
// readers of the value do, one stack frame per level: a value nested a
// hundred thousand deep ends the process. Nothing real comes near the limit.
#include <nlohmann/json.hpp>

#include <cstddef>

namespace kp::json {

constexpr int kMaxDepth = 128;

enum class ParseResult { Ok, Invalid, TooDeep };

// Parses [begin, end) into `out`; on Invalid or TooDeep `out` is null.
ParseResult parse(const char *begin, const char *end, nlohmann::ordered_json &out, int maxDepth = kMaxDepth);

} // namespace kp::json
