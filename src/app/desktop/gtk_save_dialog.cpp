/*
 * Shows the system save dialog and returns the chosen path, whether the caller is on the GTK main
 * thread or another thread. On the thread that owns the default main context the dialog runs at
 * once. From any other thread a Job is queued on the main loop, and the caller polls its future
 * every 100 ms. A shared closed flag, set when the window closes, makes queued and waiting
 * requests answer nullopt. The shared_ptr keeps the Job alive even if the caller stops waiting
 * first.
 */
#include "app/desktop/gtk_save_dialog.hpp"

#include <chrono>
#include <future>

namespace orvex::app::desktop {

namespace {

// On the main thread: shows the dialog modally and returns the chosen path.
std::optional<std::string> showDialog(GtkWindow* parent,
                                      const workspace::SaveDialogRequest& request) {
    GtkFileChooserNative* native = gtk_file_chooser_native_new(
        nullptr, parent, GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(native);
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(native), TRUE);
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    gtk_file_chooser_set_current_name(chooser, request.suggestedName.c_str());

    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, request.filterName.c_str());
    for (const std::string& ext : request.filterExts)
        gtk_file_filter_add_pattern(filter, ("*." + ext).c_str());
    gtk_file_chooser_add_filter(chooser, filter);
    GtkFileFilter* all = gtk_file_filter_new();
    gtk_file_filter_set_name(all, "All files");
    gtk_file_filter_add_pattern(all, "*");
    gtk_file_chooser_add_filter(chooser, all);
    // The request's own filter starts selected, with "All files" offered as the second choice.
    gtk_file_chooser_set_filter(chooser, filter);

    const gint response = gtk_native_dialog_run(GTK_NATIVE_DIALOG(native));

    std::optional<std::string> chosen;
    // Cancel, or an accepted choice with no local filename, gives nullopt.
    if (response == GTK_RESPONSE_ACCEPT) {
        g_autofree char* path = gtk_file_chooser_get_filename(chooser);
        if (path) chosen = path;
    }
    gtk_native_dialog_destroy(GTK_NATIVE_DIALOG(native));
    g_object_unref(native);
    return chosen;
}

struct Job {
    GtkWindow* parent = nullptr;
    workspace::SaveDialogRequest request;
    std::shared_ptr<std::atomic<bool>> closed;
    std::promise<std::optional<std::string>> done;
};

gboolean runJob(gpointer data) {
    // Takes ownership of the heap copy of the shared_ptr made in chooseSavePath and frees it on
    // return; the Job lives on while the caller's copy does.
    const std::unique_ptr<std::shared_ptr<Job>> holder(static_cast<std::shared_ptr<Job>*>(data));
    Job& job = **holder;
    // The promise is set on both paths, and a closed window skips the dialog.
    job.done.set_value(job.closed->load() ? std::nullopt : showDialog(job.parent, job.request));
    return G_SOURCE_REMOVE;
}

}  // namespace

std::optional<std::string> GtkSaveDialog::chooseSavePath(
    const workspace::SaveDialogRequest& request) {
    if (closed_->load()) return std::nullopt;
    if (g_main_context_is_owner(g_main_context_default())) return showDialog(parent_, request);
    auto job = std::make_shared<Job>();
    job->parent = parent_;
    job->request = request;
    job->closed = closed_;
    std::future<std::optional<std::string>> answer = job->done.get_future();
    // A null context means the default one, the one the owner check above tests.
    g_main_context_invoke(nullptr, runJob, new std::shared_ptr<Job>(job));
    // The main loop may end (window closed) before it gets to the dialog: stop waiting then.
    while (answer.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
        if (closed_->load()) return std::nullopt;
    }
    return answer.get();
}

}  // namespace orvex::app::desktop
