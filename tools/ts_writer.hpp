/*
 * Turns C++ field types into TypeScript type text and writes export declarations into an internal
 * string stream. tsType picks a mapping by checking, in a fixed order, for a TsName entry, a few
 * special types, and then the container shapes, recursing into item types. TsWriter appends
 * enumerations and interfaces. The ORVEX_TS_RECORD macro drives one beginRecord, field and
 * endRecord sequence per type. The finished text is read back through text().
 */
#pragma once
// Maps C++ field types to TypeScript and writes interface/type declarations.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/analysis/records.hpp"
#include "core/economics/cost_catalog.hpp"
#include "core/previz/previz_records.hpp"

namespace orvex::tools {

// The TypeScript name of a record or enumeration; declared for each by the registry.
template <class T>
struct TsName {
    // tsType tests known before every other branch, so a named type is never expanded
    // structurally.
    static constexpr bool known = false;
};

// The argument's spelling becomes the TypeScript name, so pass the bare type name, not a qualified
// one.
#define ORVEX_TS_NAME(Type)                          \
    template <>                                      \
    struct TsName<Type> {                            \
        static constexpr bool known = true;          \
        static constexpr std::string_view name = #Type; \
    };

// Each trait below exposes Item, so tsType can recurse into the element type.
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using Item = T;
};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {
    using Item = T;
};
template <class T>
struct IsStringMap : std::false_type {};
template <class T>
struct IsStringMap<std::map<std::string, T>> : std::true_type {
    using Item = T;
};
template <class T>
struct IsOrNull : std::false_type {};
// OrNull<T> is written as T | null, the same text as an optional inside a container.
template <class T>
struct IsOrNull<core::OrNull<T>> : std::true_type {
    using Item = T;
};
// Maps keyed by department are written as objects keyed by the department's key.
template <class T>
struct IsDepartmentMap : std::false_type {};
template <class T>
struct IsDepartmentMap<std::map<core::Department, T>> : std::true_type {
    using Item = T;
};
// Per-methodology values map to Record<Methodology, X> with every key required, unlike the Partial
// used for department maps.
template <class T>
struct IsPerMethodology : std::false_type {};
template <class T>
struct IsPerMethodology<core::PerMethodology<T>> : std::true_type {
    using Item = T;
};

template <class T>
std::string tsType() {
    // Branch order matters here. The bool test comes before is_arithmetic, because bool is
    // arithmetic and would otherwise be written as number.
    if constexpr (TsName<T>::known) {
        return std::string(TsName<T>::name);
    } else if constexpr (std::is_same_v<T, core::PrevizPoint>) {
        return "[number, number, number]";
    } else if constexpr (std::is_same_v<T, core::PlanPoint>) {
        return "[number, number]";
    } else if constexpr (std::is_same_v<T, core::DepartmentImpacts>) {
        return "Partial<Record<Department, number>>";
    } else if constexpr (IsDepartmentMap<T>::value) {
        return "Partial<Record<Department, " + tsType<typename IsDepartmentMap<T>::Item>() + ">>";
    } else if constexpr (IsOrNull<T>::value) {
        return tsType<typename IsOrNull<T>::Item>() + " | null";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "string";
    } else if constexpr (std::is_same_v<T, bool>) {
        return "boolean";
    } else if constexpr (std::is_arithmetic_v<T>) {
        return "number";
    } else if constexpr (IsVector<T>::value) {
        const std::string item = tsType<typename IsVector<T>::Item>();
        // An item containing a space or a pipe is wrapped in Array<>. For example,
        // vector<optional<string>> gives Array<string | null>, while vector<int> gives number[].
        return item.find_first_of(" |") == std::string::npos ? item + "[]"
                                                             : "Array<" + item + ">";
    } else if constexpr (IsOptional<T>::value) {
        return tsType<typename IsOptional<T>::Item>() + " | null";
    } else if constexpr (IsStringMap<T>::value) {
        return "Record<string, " + tsType<typename IsStringMap<T>::Item>() + ">";
    } else if constexpr (IsPerMethodology<T>::value) {
        return "Record<Methodology, " + tsType<typename IsPerMethodology<T>::Item>() + ">";
    } else {
        // The condition depends on T, so it fires only when an unmapped type is actually used, and
        // the build then stops here.
        static_assert(sizeof(T) == 0, "no TypeScript mapping for this field type");
    }
}

class TsWriter {
  public:
    std::ostringstream& text() { return text_; }

    // Writes a union of the names, each between double quotes and each on its own line. The names
    // are not escaped.
    void enumeration(std::string_view name, std::span<const std::string_view> wireNames) {
        text_ << "\nexport type " << name << " =";
        for (const auto wire : wireNames) text_ << "\n  | \"" << wire << "\"";
        text_ << ";\n";
    }

    // Every beginRecord must be closed by endRecord, with the field calls in between.
    void beginRecord(std::string_view name) { text_ << "\nexport interface " << name << " {\n"; }
    void endRecord() { text_ << "}\n"; }

    // Optional fields are omitted when absent; `nullable` fields are written as null instead.
    template <class T>
    void field(std::string_view name, bool nullable = false) {
        // For std::optional<string> notes, nullable gives notes: string | null;, and otherwise
        // notes?: string;.
        if constexpr (IsOptional<T>::value) {
            const std::string item = tsType<typename IsOptional<T>::Item>();
            text_ << "  " << name << (nullable ? ": " : "?: ") << item
                  << (nullable ? " | null" : "") << ";\n";
        } else {
            // Types that are not optional ignore the nullable flag.
            text_ << "  " << name << ": " << tsType<T>() << ";\n";
        }
    }

  private:
    std::ostringstream text_;
};

// Writes Type's interface from its ORVEX_FIELDS_<Type> list.
#define ORVEX_TS_FIELD(name) out.field<decltype(Record::name)>(#name);
// The braces give each expansion its own Record alias. The macro needs a TsWriter named out in
// scope, and ORVEX_FIELDS_ must call its argument once per member name.
#define ORVEX_TS_RECORD(Type)                  \
    {                                          \
        using Record = Type;                   \
        out.beginRecord(#Type);                \
        ORVEX_FIELDS_##Type(ORVEX_TS_FIELD)    \
        out.endRecord();                       \
    }

}  // namespace orvex::tools
