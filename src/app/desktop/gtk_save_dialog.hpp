#pragma once
// The system save-file dialog of the desktop window (GtkFileChooserNative). Export commands run
// on the command thread; the dialog is shown on the GTK main thread and the command waits for it.

#include <gtk/gtk.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "workspace/save_dialog_port.hpp"

namespace orvex::app::desktop {

class GtkSaveDialog final : public workspace::SaveDialogPort {
  public:
    explicit GtkSaveDialog(GtkWindow* parent) : parent_(parent) {}
    std::optional<std::string> chooseSavePath(const workspace::SaveDialogRequest& request) override;
    // The window is closing: a waiting or later request answers as cancelled.
    void close() { closed_->store(true); }

  private:
    GtkWindow* parent_;
    std::shared_ptr<std::atomic<bool>> closed_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace orvex::app::desktop
