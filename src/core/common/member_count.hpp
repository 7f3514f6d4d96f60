#pragma once
// The number of members of an aggregate, found at compile time: the largest N for which the type
// can be brace-initialised from N values that convert to anything. A record's field list is
// checked against it (ORVEX_CHECK_FIELDS), so a member left out of the list fails the build
// instead of dropping silently out of the JSON and the interface's types.

#include <cstddef>
#include <utility>

namespace orvex::core {

namespace member_count_detail {

struct AnyValue {
    template <class U>
    operator U() const;
};

template <class T, std::size_t... I>
constexpr bool initializableFrom(std::index_sequence<I...>) {
    return requires {
        T{(void(I), AnyValue{})...};
    };
}

template <class T, std::size_t N = 0>
constexpr std::size_t count() {
    if constexpr (N >= 128 || !initializableFrom<T>(std::make_index_sequence<N + 1>{})) {
        return N;
    } else {
        return count<T, N + 1>();
    }
}

}  // namespace member_count_detail

// Members of aggregate T (without base classes or C arrays).
template <class T>
inline constexpr std::size_t kMemberCount = member_count_detail::count<T>();

}  // namespace orvex::core

// Fails the build when FIELDS (a field list, FIELDS(F) applying F to each member's name) does not
// name every member of the record Type once.
#define ORVEX_COUNT_FIELD(name) +1
#define ORVEX_CHECK_FIELDS(Type, FIELDS)                                              \
    static_assert(::orvex::core::kMemberCount<Type> == (0 FIELDS(ORVEX_COUNT_FIELD)), \
                  "the field list of " #Type " must name every member once")
