// Any bytes through the usability test and the screenplay normaliser.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/common/utf8.hpp"
#include "host/intake/script_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)orvex::host::is_usable_script_text(text);
    const std::string out = orvex::host::normalize_screenplay_text(text);
    // Always one final line feed, never four in a row, never a carriage return, always UTF-8.
    if (out.empty() || out.back() != '\n') __builtin_trap();
    if (out.size() >= 2 && out[out.size() - 2] == '\n') __builtin_trap();
    if (out.find("\n\n\n\n") != std::string::npos) __builtin_trap();
    if (out.find('\r') != std::string::npos) __builtin_trap();
    if (!orvex::core::isValidUtf8(out)) __builtin_trap();
    return 0;
}
