#pragma once
// Enumerations written by wire name: each enumeration E has a table
// `std::span<const std::string_view> namesOf(E)` indexed by the enumerator's value, found by
// argument-dependent lookup (see enum_names.hpp). These helpers turn the table into toString and
// JSON functions.

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/common/enum_names.hpp"
#include "core/common/json.hpp"

namespace orvex::core {

template <class E>
std::string_view wireName(E v) {
    return enumName(v);
}

// Reads a wire name; an unknown name throws std::invalid_argument naming the kind of value.
template <class E>
void wireNameFromJson(const Json& j, E& v, std::string_view what) {
    const auto text = j.get<std::string>();
    const auto parsed = enumFromString<E>(text);
    if (!parsed) throw std::invalid_argument("Unknown " + std::string(what) + ": " + text);
    v = *parsed;
}

}  // namespace orvex::core

// Declares the name table, toString and the JSON functions of E (in the enumeration's namespace).
#define ORVEX_DECLARE_WIRE_ENUM(E)                \
    std::span<const std::string_view> namesOf(E); \
    std::string_view toString(E v);               \
    void to_json(Json& j, E v);                   \
    void from_json(const Json& j, E& v);

// Defines them from NAMES, an array of wire names indexed by the enumerator's value (checked to
// name every enumerator once); WHAT names the kind of value in the error for an unknown name.
#define ORVEX_WIRE_ENUM_FUNCTIONS(E, NAMES, WHAT)  \
    ORVEX_CHECK_NAME_TABLE(E, NAMES);              \
    std::span<const std::string_view> namesOf(E) { \
        return NAMES;                              \
    }                                              \
    std::string_view toString(E v) {               \
        return wireName(v);                        \
    }                                              \
    void to_json(Json& j, E v) {                   \
        j = std::string(wireName(v));              \
    }                                              \
    void from_json(const Json& j, E& v) {          \
        wireNameFromJson(j, v, WHAT);              \
    }
