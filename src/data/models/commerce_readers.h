#pragma once
// Small readings shared by the commerce, store and earnings records, built on
// the lenient readers of misc.h.
#include "data/models/misc.h"

#include <algorithm>

namespace kp::rd {

// The text form when present and not empty (not trimmed); none otherwise.
inline std::optional<QString> nonEmptyS(const Json &o, std::string_view key)
{
    auto t = optS(o, key);
    if (t && t->isEmpty())
        return std::nullopt;
    return t;
}

// A quantity: 1 when missing, else i() held within [1, 2^20].
inline int quantity(const Json &o, std::string_view key)
{
    const Json &v = get(o, key);
    if (missing(v))
        return 1;
    return std::clamp(i(v), 1, 1 << 20);
}

// The value itself when it is an object; none otherwise.
inline std::optional<Json> objectOr(const Json &o, std::string_view key)
{
    const Json &v = get(o, key);
    if (!v.is_object())
        return std::nullopt;
    return v;
}

// reader(value) when the value is an object; none otherwise.
template <typename F> auto recordOr(const Json &o, std::string_view key, F &&reader)
    -> std::optional<std::decay_t<std::invoke_result_t<F &, const Json &>>>
{
    const Json &v = get(o, key);
    if (!v.is_object())
        return std::nullopt;
    return reader(v);
}

} // namespace kp::rd
