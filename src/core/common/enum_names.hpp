#pragma once
// Text names of enumerations. Every enumeration (numbered 0, 1, 2, ... without gaps) has a name
// table indexed by the enumerator, reached through an overload namesOf(E) found beside the
// enumeration; enumName and enumFromName read it, and ORVEX_CHECK_NAME_TABLE fails the build when
// a table does not have exactly one name per enumerator.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace orvex::core {

namespace enum_detail {

// The compiler writes a valid enumerator's name into the signature and a cast such as
// "(Color)7" for a value that names none.
template <auto V>
constexpr std::string_view signature() {
    return __PRETTY_FUNCTION__;
}

template <class E, std::size_t I>
constexpr bool isEnumerator() {
    constexpr std::string_view s = signature<static_cast<E>(I)>();
    constexpr std::size_t at = s.find("V = ");
    return at != std::string_view::npos && s[at + 4] != '(';
}

template <class E, std::size_t I = 0>
constexpr std::size_t countEnumerators() {
    if constexpr (I >= 256 || !isEnumerator<E, I>()) {
        return I;
    } else {
        return countEnumerators<E, I + 1>();
    }
}

}  // namespace enum_detail

// Number of enumerators of an enumeration numbered from 0 without gaps.
template <class E>
inline constexpr std::size_t kEnumeratorCount = enum_detail::countEnumerators<E>();

#define ORVEX_CHECK_NAME_TABLE(E, table)                                  \
    static_assert(std::size(table) == ::orvex::core::kEnumeratorCount<E>, \
                  "the name table of " #E " must name every enumerator once")

// The enumerator's name; empty for a value outside the enumeration.
template <class E>
std::string_view enumName(E v) {
    const std::span<const std::string_view> names = namesOf(v);
    const auto i = static_cast<std::size_t>(v);
    return i < names.size() ? names[i] : std::string_view{};
}

template <class E>
std::optional<E> enumFromString(std::string_view text) {
    const std::span<const std::string_view> names = namesOf(E{});
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == text) return static_cast<E>(i);
    return std::nullopt;
}

}  // namespace orvex::core
