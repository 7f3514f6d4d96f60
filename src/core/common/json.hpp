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

// Record serialisation: each record lists its fields once, in wire order, and writers and
// readers share that list. Doubles are written as JavaScript writes them; optionals are omitted
// when absent; readers require every written key (optionals excepted) and ignore unknown keys.
template <class T>
void putField(Json& j, const char* key, const T& value) {
    j[key] = value;
}
inline void putField(Json& j, const char* key, double value) {
    j[key] = jsonNumber(value);
}
template <class T>
void putField(Json& j, const char* key, const std::optional<T>& value) {
    if (value) putField(j, key, *value);
}
template <class T>
void getField(const Json& j, const char* key, T& value) {
    j.at(key).get_to(value);
}
template <class T>
void getField(const Json& j, const char* key, std::optional<T>& value) {
    getOptional(j, key, value);
}

#define ORVEX_JSON_PUT_FIELD(name) putField(j, #name, v.name);
#define ORVEX_JSON_GET_FIELD(name) getField(j, #name, v.name);
// Defines to_json/from_json for Type from FIELDS(F), a macro that applies F to each field name.
#define ORVEX_RECORD_JSON(Type, FIELDS)      \
    void to_json(Json& j, const Type& v) {   \
        j = Json::object();                  \
        FIELDS(ORVEX_JSON_PUT_FIELD)         \
    }                                        \
    void from_json(const Json& j, Type& v) { \
        FIELDS(ORVEX_JSON_GET_FIELD)         \
    }

// Pretty text with two-space indentation; invalid UTF-8 in strings is replaced, never thrown on.
inline std::string dumpPretty(const Json& j) {
    return j.dump(2, ' ', false, Json::error_handler_t::replace);
}
inline std::string dumpCompact(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace orvex::core
