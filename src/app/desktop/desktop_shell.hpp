#pragma once
// The desktop shell: one GTK window ("main") with a WebKit view of the embedded interface.

#include "app/common/app_context.hpp"
#include "app/common/program.hpp"

namespace orvex::app::desktop {

// Opens the display; false when there is none (the caller then starts the serve shell).
bool openDisplay(int& argc, char**& argv);

// Runs the window until it is closed; returns the process exit status.
// With ORVEX_SMOKE_SNAPSHOT=FILE.png in the environment the window runs a start-up probe:
// it waits for the first painted frame, asks "app_info" through the page's bridge, writes a
// snapshot to FILE.png, prints one JSON line with the findings and closes.
int runDesktop(const AppContext& context, Program& program);

}  // namespace orvex::app::desktop

// The desktop shell lives in a module of its own (orvex-studio-desktop.so) that the program loads
// only to open the window, so that the command line and the serve shell never load GTK and
// WebKit. These are the module's entry points.
extern "C" {
// openDisplay.
bool orvexDesktopOpenDisplay(int* argc, char*** argv);
// runDesktop.
int orvexDesktopRun(const orvex::app::AppContext* context, orvex::app::Program* program);
}

namespace orvex::app::desktop {}  // namespace orvex::app::desktop
