/*
 * Runs external programs and asks the desktop file manager to show a file, using GLib process
 * spawning and a session D-Bus call. Two private helpers do the shared work. One builds the
 * null-terminated argv that GLib wants from a vector of strings. The other turns a GError into
 * message text and frees it. Failures come back as message text or as false, never as exceptions.
 */
#include <gio/gio.h>
#include <sys/wait.h>

#include <system_error>

#include "host/lazy/extras.hpp"

namespace orvex::host::extras {

namespace {

// The pointers borrow the strings' buffers, so `argv` must stay alive and unchanged until the
// spawn call returns; the trailing nullptr ends the list as g_spawn requires.
std::vector<gchar*> argvOf(const std::vector<std::string>& argv) {
    std::vector<gchar*> out;
    out.reserve(argv.size() + 1);
    for (const std::string& a : argv) out.push_back(const_cast<gchar*>(a.c_str()));
    out.push_back(nullptr);
    return out;
}

// Takes ownership of `error` and frees it. A null error, or one without a message, yields "unknown
// error".
std::string takeMessage(GError* error) {
    std::string text = error && error->message ? error->message : "unknown error";
    if (error) g_error_free(error);
    return text;
}

}  // namespace

bool showItemInFileManager(const std::filesystem::path& file) {
    GError* error = nullptr;
    // If the session bus cannot be reached, the call returns false and the error text is dropped.
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        g_clear_error(&error);
        return false;
    }
    // g_filename_to_uri accepts only an absolute filename, so a relative path fails here and
    // returns false.
    gchar* uri = g_filename_to_uri(file.c_str(), nullptr, nullptr);
    if (!uri) {
        g_object_unref(bus);
        return false;
    }
    const gchar* uris[] = {uri, nullptr};
    // "(^ass)" packs the URI array as the item list plus an empty startup id. The floating variant
    // is consumed by the call, and the call times out after 5000 ms.
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
        "org.freedesktop.FileManager1", "ShowItems", g_variant_new("(^ass)", uris, ""), nullptr,
        G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error);
    // The URI and bus are released before the reply is checked, so both the success path and the
    // failure path free them.
    g_free(uri);
    g_object_unref(bus);
    if (!reply) {
        g_clear_error(&error);
        return false;
    }
    g_variant_unref(reply);
    return true;
}

std::optional<std::string> spawnDetached(const std::vector<std::string>& argv) {
    std::vector<gchar*> args = argvOf(argv);
    GError* error = nullptr;
    // Without DO_NOT_REAP_CHILD the child is detached and reaped by GLib.
    if (!g_spawn_async(nullptr, args.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr,
                       nullptr, &error)) {
        return takeMessage(error);
    }
    return std::nullopt;
}

RunResult runAndWait(const std::vector<std::string>& argv) {
    std::vector<gchar*> args = argvOf(argv);
    GError* error = nullptr;
    gint status = 0;
    RunResult result;
    // Blocks until the child exits, looks the program up on PATH and discards its stdout and
    // stderr.
    if (!g_spawn_sync(nullptr, args.data(), nullptr,
                      static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL |
                                               G_SPAWN_STDERR_TO_DEV_NULL),
                      nullptr, nullptr, nullptr, nullptr, &status, &error)) {
        result.error = takeMessage(error);
        return result;
    }
    result.started = true;
    // A normal exit(3) gives 3; a child ended by a signal gives -1.
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace orvex::host::extras
