#pragma once
// The desktop smoke test's probe: a test port of the desktop shell that reports how the window
// starts (first painted frame, memory, the page's bridge, content-security policy and link
// opener), stands in for the person at the save dialog when given a path, writes a snapshot of
// the window and closes it.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/desktop/desktop_shell.hpp"

namespace orvex::app::smoke {

class StandInSaveDialog final : public workspace::SaveDialogPort {
  public:
    explicit StandInSaveDialog(std::optional<std::string> answer) : answer_(std::move(answer)) {}
    std::optional<std::string> chooseSavePath(const workspace::SaveDialogRequest&) override {
        return answer_;
    }

  private:
    std::optional<std::string> answer_;
};

struct SmokeOptions {
    std::string snapshotPath;
    // The path the stand-in "chooses" at the save dialog; the probe then saves one CSV export.
    std::optional<std::string> saveAnswer;
};

class SmokeProbe final : public desktop::DesktopTestPort {
  public:
    explicit SmokeProbe(SmokeOptions options)
        : options_(std::move(options)), saveDialog_(options_.saveAnswer) {}

    void prepare(GtkWindow* window, WebKitWebView* view,
                 WebKitUserContentManager* content) override;
    workspace::SaveDialogPort* saveDialog() override {
        return options_.saveAnswer ? &saveDialog_ : nullptr;
    }
    int exitStatus() const override { return exitStatus_; }

    // Used by the probe's signal handlers.
    void onMessage(const std::string& text);
    void onSnapshotWritten(cairo_surface_t* surface, GError* error);
    void onLoadFinished();
    void reportSize();

  private:
    SmokeOptions options_;
    StandInSaveDialog saveDialog_;
    GtkWindow* window_ = nullptr;
    WebKitWebView* view_ = nullptr;
    double loadFinishedMs_ = -1;
    double firstFrameMs_ = -1;
    double pageStartMs_ = -1;          // the page's navigation start, from the process's start
    nlohmann::ordered_json timeline_;  // the page's own start-up times, from its navigation start
    int exitStatus_ = 0;
};

}  // namespace orvex::app::smoke
