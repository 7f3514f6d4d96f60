#pragma once
// The desktop shell: one GTK window ("main") with a WebKit view of the embedded interface.

#include "app/common/app_context.hpp"
#include "bridge/command_table.hpp"

namespace orvex::app::desktop {

// Opens the display; false when there is none (the caller then starts the serve shell).
bool openDisplay(int& argc, char**& argv);

// Runs the window until it is closed; returns the process exit status.
// With ORVEX_SMOKE_SNAPSHOT=FILE.png in the environment the window runs a start-up probe:
// it waits for the first painted frame, asks "app_info" through the page's bridge, writes a
// snapshot to FILE.png, prints one JSON line with the findings and closes.
int runDesktop(const AppContext& context, const bridge::CommandTable& commands);

}  // namespace orvex::app::desktop
