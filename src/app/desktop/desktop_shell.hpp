#pragma once
// The desktop shell: one GTK window ("main") with a WebKit view of the embedded interface.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "app/common/app_context.hpp"
#include "app/common/program.hpp"
#include "workspace/save_dialog_port.hpp"

namespace orvex::app::desktop {

// What a test harness may add to the window (the desktop smoke test and the start-up benchmark
// use it); the program's own window runs without one, so nothing here is reachable from a
// release run.
class DesktopTestPort {
  public:
    virtual ~DesktopTestPort() = default;
    // Called once the window and the view exist, before the page loads: may add scripts and
    // message channels (addPageScript, addPageChannel) and follow the view's signals.
    virtual void prepare(GtkWindow* window, WebKitWebView* view,
                         WebKitUserContentManager* content) = 0;
    // Stands in for the person at the save dialog; nothing means the real dialog.
    virtual workspace::SaveDialogPort* saveDialog() = 0;
    // The process's exit status once the window has closed.
    virtual int exitStatus() const = 0;
};

// Opens the display; false when there is none (the caller then starts the serve shell).
bool openDisplay(int& argc, char**& argv);

// Runs the window until it is closed; returns the process exit status (0, or the test port's).
int runDesktop(const AppContext& context, Program& program, DesktopTestPort* testPort);

// A script placed in the application's own pages only, at `when`.
void addPageScript(WebKitUserContentManager* manager, const char* source,
                   WebKitUserScriptInjectionTime when);
// A message channel `name` of the application's own pages, answered by `handler` (a
// "script-message-with-reply-received" handler) with `data`.
void addPageChannel(WebKitUserContentManager* manager, const char* name, GCallback handler,
                    gpointer data);

}  // namespace orvex::app::desktop

// The desktop shell lives in a module of its own (orvex-studio-desktop.so) that the program loads
// only to open the window, so that the command line and the serve shell never load GTK and
// WebKit. These are the module's entry points.
extern "C" {
// openDisplay.
bool orvexDesktopOpenDisplay(int* argc, char*** argv);
// runDesktop, with no test port.
int orvexDesktopRun(const orvex::app::AppContext* context, orvex::app::Program* program);
}
