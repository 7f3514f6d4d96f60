#pragma once
// Ordered JSON (key order as written) and the small helpers the record serialisers share.

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace orvex::core {

using Json = nlohmann::ordered_json;

// A number as JavaScript would write it: integral values without a fraction (10, not 10.0).
inline Json jsonNumber(double v) {
    if (std::isfinite(v) && std::floor(v) == v && std::fabs(v) < 9.0e15) {
        return Json(static_cast<std::int64_t>(v));
    }
    if (!std::isfinite(v)) return Json(nullptr);  // JSON has no NaN/Infinity
    return Json(v);
}

// Writes the key only when the value is present.
template <class T>
void putOptional(Json& j, const char* key, const std::optional<T>& value) {
    if (value) j[key] = *value;
}

// Reads the key when present and not null; otherwise leaves the value absent.
template <class T>
void getOptional(const Json& j, const char* key, std::optional<T>& value) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) {
        value.reset();
    } else {
        value = it->template get<T>();
    }
}

// Pretty text with two-space indentation; invalid UTF-8 in strings is replaced, never thrown on.
inline std::string dumpPretty(const Json& j) {
    return j.dump(2, ' ', false, Json::error_handler_t::replace);
}
inline std::string dumpCompact(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace orvex::core
