#pragma once
// Typed decoding of named command arguments.
//
//   table.add("documents_rename", fn, required<std::string>("path"),
//             required<std::string>("newFileName"));
//   table.add("auth_register", fn, required<std::string>("username"),
//             required<std::string>("password"), optional<std::string>("displayName"));
//
// Supported value types: std::string, bool, integral and floating-point numbers, `Bytes` (a JSON
// array of integers 0-255), std::vector<T> of a supported type, Json (any value), and any record
// type with a from_json overload.

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "bridge/messages.hpp"

namespace orvex::bridge {

using Json = nlohmann::ordered_json;

// Raw bytes travelling as a JSON array of integers 0-255.
struct Bytes {
    std::vector<std::uint8_t> data;
};

// A call whose arguments cannot be decoded; thrown before the command's own code runs.
class ArgumentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

namespace detail {

// Converts one JSON value to T; returns false (leaving `out` untouched) on a type mismatch.
template <typename T>
struct Decode;

template <>
struct Decode<std::string> {
    static constexpr std::string_view expected = "a string";
    static bool from(const Json& j, std::string& out) {
        if (!j.is_string()) return false;
        out = j.get<std::string>();
        return true;
    }
};

template <>
struct Decode<bool> {
    static constexpr std::string_view expected = "a boolean";
    static bool from(const Json& j, bool& out) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
        return true;
    }
};

template <>
struct Decode<Json> {
    static constexpr std::string_view expected = "a JSON value";
    static bool from(const Json& j, Json& out) {
        out = j;
        return true;
    }
};

template <>
struct Decode<Bytes> {
    static constexpr std::string_view expected = "an array of bytes (integers 0-255)";
    static bool from(const Json& j, Bytes& out) {
        if (!j.is_array()) return false;
        std::vector<std::uint8_t> bytes;
        bytes.reserve(j.size());
        for (const auto& e : j) {
            if (!e.is_number_integer()) return false;
            const auto v = e.get<std::int64_t>();
            if (v < 0 || v > 255) return false;
            bytes.push_back(static_cast<std::uint8_t>(v));
        }
        out.data = std::move(bytes);
        return true;
    }
};

template <typename T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct Decode<T> {
    static constexpr std::string_view expected = "an integer";
    static bool from(const Json& j, T& out) {
        if (j.is_number_unsigned()) {
            const auto v = j.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
            out = static_cast<T>(v);
            return true;
        }
        if (!j.is_number_integer()) return false;
        const auto v = j.get<std::int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            if (v < 0) return false;
            if (static_cast<std::uint64_t>(v) > std::numeric_limits<T>::max()) return false;
        } else {
            if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
                return false;
        }
        out = static_cast<T>(v);
        return true;
    }
};

template <typename T>
requires std::is_floating_point_v<T>
struct Decode<T> {
    static constexpr std::string_view expected = "a number";
    static bool from(const Json& j, T& out) {
        if (!j.is_number()) return false;
        out = j.get<T>();
        return true;
    }
};

template <typename T>
struct Decode<std::vector<T>> {
    static constexpr std::string_view expected = "an array";
    static bool from(const Json& j, std::vector<T>& out) {
        if (!j.is_array()) return false;
        std::vector<T> items;
        items.reserve(j.size());
        for (const auto& e : j) {
            T item{};
            if (!Decode<T>::from(e, item)) return false;
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    }
};

// Records: anything nlohmann can read through its from_json overload.
template <typename T>
struct Decode {
    static constexpr std::string_view expected = "an object of the expected shape";
    static bool from(const Json& j, T& out) {
        try {
            out = j.get<T>();
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
};

// The JSON type name used in decoding messages.
std::string_view typeName(const Json& j);

// Decodes a present value of an argument, or fails the call naming the type it should have.
template <typename T>
T decodePresent(std::string_view command, const char* key, const Json& value) {
    T out{};
    if (!Decode<T>::from(value, out)) {
        throw ArgumentError(
            messages::mistypedArgument(command, key, typeName(value), Decode<T>::expected));
    }
    return out;
}

}  // namespace detail

// A required argument: absent, null or mistyped fails the call.
template <typename T>
struct Required {
    using Value = T;
    const char* key;

    T decode(std::string_view command, const Json& args) const {
        const auto it = args.find(key);
        if (it == args.end() || it->is_null()) {
            throw ArgumentError(messages::missingArgument(command, key));
        }
        return detail::decodePresent<T>(command, key, *it);
    }
};

// An optional argument: absent or null gives std::nullopt; a present value must have the type.
template <typename T>
struct Optional {
    using Value = std::optional<T>;
    const char* key;

    std::optional<T> decode(std::string_view command, const Json& args) const {
        const auto it = args.find(key);
        if (it == args.end() || it->is_null()) return std::nullopt;
        return detail::decodePresent<T>(command, key, *it);
    }
};

template <typename T>
Required<T> required(const char* key) {
    return Required<T>{key};
}

template <typename T>
Optional<T> optional(const char* key) {
    return Optional<T>{key};
}

}  // namespace orvex::bridge
