#pragma once
// The built-in demo screenplay ("Load demo"), a nine-scene teaser; tests/data holds the same
// text as the engines' shared fixture.

#include <string_view>

namespace orvex::core {

inline constexpr std::string_view kDemoFileName = "ledger-of-the-sea.fountain";
inline constexpr std::string_view kDemoTitle = "The Ledger of the Sea";

// The demo text, exactly (its trailing line break included).
std::string_view demoScreenplay();

// True when the text is the demo text, whatever its line endings (LF, CR LF or CR).
bool isDemoScreenplay(std::string_view text);

}  // namespace orvex::core
