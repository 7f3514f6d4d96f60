#pragma once
// Typed decoding of named command arguments.
//
//   table.add("documents_rename", fn, required<std::string>("path"),
//             required<std::string>("newFileName"));
//   table.add("auth_register", fn, required<std::string>("username"),
//             required<std::string>("password"), optional<std::string>("displayName"));
//
// Supported value types: std::string, bool, integral and floating-point numbers, `Bytes` (base64
// text), std::vector<T> of a supported type, Json (any value), and any record type with a
// from_json overload. A value that does not decode fails the call with a message saying what the
// argument must be and what it was ("must be a whole number from 0 to 255, got -1").

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "bridge/common/base64.hpp"
#include "bridge/common/messages.hpp"

namespace orvex::bridge {

using Json = nlohmann::ordered_json;

// Raw bytes (a PDF, an image): sent as base64 text, decoded before the command runs.
struct Bytes {
    std::vector<std::uint8_t> data;
};

// A call whose arguments cannot be decoded; thrown before the command's own code runs.
class ArgumentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

namespace detail {

// The kind of a JSON value in words ("a text", "a whole number").
std::string describe(const Json& j);

// Converts one JSON value to T. Each decoder says what one value must be (`expected`) and what a
// list of them must hold (`many`); `from` returns an empty text on success, or what was wrong as
// a clause ("it is a text"), leaving `out` untouched.
template <typename T>
struct Decode;

// The usual problem: the value is of another kind altogether.
inline std::string got(const Json& j) {
    return "it is " + describe(j);
}

template <>
struct Decode<std::string> {
    static std::string expected() { return "a text"; }
    static std::string many() { return "texts"; }
    static std::string from(const Json& j, std::string& out) {
        if (!j.is_string()) return got(j);
        out = j.get<std::string>();
        return {};
    }
};

template <>
struct Decode<bool> {
    static std::string expected() { return "true or false"; }
    static std::string many() { return "true or false values"; }
    static std::string from(const Json& j, bool& out) {
        if (!j.is_boolean()) return got(j);
        out = j.get<bool>();
        return {};
    }
};

template <>
struct Decode<Json> {
    static std::string expected() { return "a JSON value"; }
    static std::string many() { return "JSON values"; }
    static std::string from(const Json& j, Json& out) {
        out = j;
        return {};
    }
};

template <>
struct Decode<Bytes> {
    static std::string expected() { return "base64 text"; }
    static std::string many() { return "base64 texts"; }
    static std::string from(const Json& j, Bytes& out) {
        if (!j.is_string()) return got(j);
        Base64Result decoded = decodeBase64(j.get_ref<const std::string&>());
        if (!decoded.problem.empty()) return decoded.problem;
        out.data = std::move(decoded.bytes);
        return {};
    }
};

template <typename T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct Decode<T> {
    static std::string range() {
        return "from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
               std::to_string(std::numeric_limits<T>::max());
    }
    static std::string expected() { return "a whole number " + range(); }
    static std::string many() { return "whole numbers " + range(); }
    static std::string from(const Json& j, T& out) {
        if (j.is_number_unsigned()) {
            const auto v = j.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                return "it is " + std::to_string(v);
            out = static_cast<T>(v);
            return {};
        }
        if (!j.is_number_integer()) return got(j);
        const auto v = j.get<std::int64_t>();
        bool inRange;
        if constexpr (std::is_unsigned_v<T>) {
            inRange = v >= 0 && static_cast<std::uint64_t>(v) <= std::numeric_limits<T>::max();
        } else {
            inRange = v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max();
        }
        if (!inRange) return "it is " + std::to_string(v);
        out = static_cast<T>(v);
        return {};
    }
};

template <typename T>
requires std::is_floating_point_v<T>
struct Decode<T> {
    static std::string expected() { return "a number"; }
    static std::string many() { return "numbers"; }
    static std::string from(const Json& j, T& out) {
        if (!j.is_number()) return got(j);
        out = j.get<T>();
        return {};
    }
};

// Enumerations travel as their wire names ("fountain", "PRACTICAL", "ordinary-interior").
template <typename T>
requires std::is_enum_v<T>
struct Decode<T> {
    static std::string expected() { return "one of the known names"; }
    static std::string many() { return "known names"; }
    static std::string from(const Json& j, T& out) {
        if (!j.is_string()) return got(j);
        try {
            out = j.get<T>();
            return {};
        } catch (const std::exception&) {
            return "\"" + j.get<std::string>() + "\" is not one of them";
        }
    }
};

// Names the item of a list that failed in its decoder's problem ("it is ..." -> "item 2 of 3 is").
std::string inItem(std::size_t index, std::size_t count, const std::string& problem);

template <typename T>
struct Decode<std::vector<T>> {
    static std::string expected() { return "a list of " + Decode<T>::many(); }
    static std::string many() { return "lists of " + Decode<T>::many(); }
    static std::string from(const Json& j, std::vector<T>& out) {
        if (!j.is_array()) return got(j);
        std::vector<T> items;
        items.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            T item{};
            const std::string problem = Decode<T>::from(j[i], item);
            if (!problem.empty()) return inItem(i, j.size(), problem);
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return {};
    }
};

// Records: anything nlohmann can read through its from_json overload.
template <typename T>
struct Decode {
    static std::string expected() { return "an object of the expected shape"; }
    static std::string many() { return "objects of the expected shape"; }
    static std::string from(const Json& j, T& out) {
        if (!j.is_object()) return got(j);
        try {
            out = j.get<T>();
            return {};
        } catch (const std::exception& e) {
            return e.what();
        }
    }
};

// Decodes a present value of an argument, or fails the call saying what was wrong.
template <typename T>
T decodePresent(std::string_view command, const char* key, const Json& value) {
    T out{};
    const std::string problem = Decode<T>::from(value, out);
    if (!problem.empty()) {
        throw ArgumentError(
            messages::mistypedArgument(command, key, Decode<T>::expected(), problem));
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
