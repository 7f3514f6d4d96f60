#pragma once
// Byte arguments travelling as base64 text (standard alphabet, padding optional):
//   table.add("extract_pdf_text_bytes", fn, required<Base64Bytes>("data"));

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "bridge/arguments.hpp"

namespace orvex::bridge {

struct Base64Bytes {
    std::vector<std::uint8_t> data;
};

// The decoded bytes, or nullopt when the text is not base64.
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text);

namespace detail {

template <>
struct Decode<Base64Bytes> {
    static constexpr std::string_view expected = "base64 text";
    static bool from(const Json& j, Base64Bytes& out) {
        if (!j.is_string()) return false;
        auto bytes = decodeBase64(j.get_ref<const std::string&>());
        if (!bytes) return false;
        out.data = std::move(*bytes);
        return true;
    }
};

}  // namespace detail

}  // namespace orvex::bridge
