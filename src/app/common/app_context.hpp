#pragma once
// What a shell needs before it can show anything: the window configuration and the embedded
// interface, checked once at start-up.

#include <string>
#include <variant>

namespace orvex::app {

struct WindowConfig {
    std::string label = "main";
    std::string title = "ORVEX-Studio – Methodology Intelligence";
    int width = 1440;
    int height = 900;
    int minWidth = 1100;
    int minHeight = 700;
};

struct AppContext {
    WindowConfig window;
    std::string entryDocument;  // request path of the interface's entry document
};

// Builds the context on a start-up thread with an 8 MiB stack and waits for it. Returns the
// context, or the reason it could not be built.
std::variant<AppContext, std::string> buildAppContext();

// Exit status of a process whose context could not be built.
inline constexpr int kContextBuildFailedStatus = 101;

}  // namespace orvex::app
