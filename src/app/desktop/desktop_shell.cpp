#include "app/desktop/desktop_shell.hpp"

#include <gtk/gtk.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "app/assets/asset_table.hpp"
#include "app/desktop/gtk_save_dialog.hpp"
#include "app/desktop/page_scripts.hpp"
#include "bridge/common/command_call.hpp"
#include "bridge/common/command_queue.hpp"
#include "bridge/exports/export_commands.hpp"

namespace orvex::app::desktop {

namespace {

using bridge::Json;

constexpr const char* kScheme = "orvex";
constexpr const char* kOrigin = "orvex://app";
// Only these schemes ever leave the application. Any other address, such as file:, is dropped
// without a message.
constexpr std::array<const char*, 4> kExternalSchemes = {"http", "https", "mailto", "tel"};

// Lives on runDesktop's stack and is passed by address as signal data, so every handler that uses
// it must finish before runDesktop returns.
struct Shell {
    const AppContext* context = nullptr;
    std::unique_ptr<bridge::CommandQueue> queue;
    GtkWidget* window = nullptr;
    WebKitWebView* view = nullptr;
};

bool isOwnPage(const char* uri) {
    return uri != nullptr && g_str_has_prefix(uri, "orvex://app/");
}

bool isExternalScheme(const char* uri) {
    // A string without a valid scheme gives null here and is refused. The comparison ignores case,
    // so "HTTPS" passes.
    g_autofree char* scheme = g_uri_parse_scheme(uri);
    if (scheme == nullptr) return false;
    for (const char* allowed : kExternalSchemes) {
        if (g_ascii_strcasecmp(scheme, allowed) == 0) return true;
    }
    return false;
}

// Hands a web, mail or telephone address to the system's default handler.
void openExternally(Shell* shell, const char* uri) {
    if (!isExternalScheme(uri)) return;
    GError* error = nullptr;
    // A failure is only printed. The page gets no word of it.
    if (!gtk_show_uri_on_window(GTK_WINDOW(shell->window), uri, GDK_CURRENT_TIME, &error)) {
        std::cerr << "orvex-studio: cannot open " << uri << ": "
                  << (error ? error->message : "unknown error") << "\n";
        g_clear_error(&error);
    }
}

// ---- Embedded assets over the orvex:// scheme -------------------------------------------------

void finishWithBody(WebKitURISchemeRequest* request, std::string body, std::string_view mimeType) {
    // The body moves to the heap and the GBytes owns it. The free function deletes the string when
    // the last reference to the bytes goes, which can be after this function returns, because the
    // stream holds one.
    auto* owned = new std::string(std::move(body));
    GBytes* bytes = g_bytes_new_with_free_func(
        owned->data(), owned->size(), [](gpointer p) { delete static_cast<std::string*>(p); },
        owned);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    WebKitURISchemeResponse* response =
        webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
    const std::string type(mimeType);
    // The response's content type drops the parameters, so "text/javascript; charset=utf-8"
    // becomes "text/javascript". The full text goes into the Content-Type header.
    const std::string bareType = type.substr(0, type.find(';'));
    webkit_uri_scheme_response_set_content_type(response, bareType.c_str());
    webkit_uri_scheme_response_set_status(response, 200, nullptr);
    // The header set replaces the response's headers, so it names the type as well.
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Type", type.c_str());
    const std::string csp(assets::kContentSecurityPolicy);
    soup_message_headers_append(headers, "Content-Security-Policy", csp.c_str());
    soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
    webkit_uri_scheme_response_set_http_headers(response, headers);  // takes ownership
    webkit_uri_scheme_request_finish_with_response(request, response);
    // These three releases drop only the references taken in this function.
    g_object_unref(response);
    g_object_unref(stream);
    g_bytes_unref(bytes);
}

void onSchemeRequest(WebKitURISchemeRequest* request, gpointer) {
    const char* path = webkit_uri_scheme_request_get_path(request);
    // A request without a path is treated as the root.
    const std::string_view requested = path ? path : "/";
    if (requested == "/orvex-bridge.js") {
        // The bridge object is placed by a user script; the page's own tag needs no body here.
        finishWithBody(request, "/* bridge placed by the desktop host */\n",
                       "text/javascript; charset=utf-8");
        return;
    }
    const auto* asset = assets::resolveRequest(requested);
    std::optional<std::string> body = asset ? assets::decompress(*asset) : std::nullopt;
    // An unknown path and an asset that does not decompress both answer not found.
    if (!body) {
        GError* error = g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "Not found: %s",
                                    std::string(requested).c_str());
        webkit_uri_scheme_request_finish_error(request, error);
        g_error_free(error);
        return;
    }
    finishWithBody(request, std::move(*body), asset->mimeType);
}

// ---- The command bridge ------------------------------------------------------------------------

struct PendingReply {
    // Taken with an added reference in onBridgeMessage and released in deliverReply, because the
    // reply is given after the message handler has returned.
    WebKitScriptMessageReply* reply;
    JSCContext* js;
    bridge::Outcome outcome;
};

// Runs on the GTK thread: resolves the page's promise.
gboolean deliverReply(gpointer data) {
    // Owning the struct here frees it after its single delivery, and G_SOURCE_REMOVE keeps the
    // idle source from running again.
    std::unique_ptr<PendingReply> pending(static_cast<PendingReply*>(data));
    if (pending->outcome.ok) {
        // A successful value reaches the page as its JSON text in a string, not as a JavaScript
        // object.
        const std::string text = pending->outcome.value.dump();
        JSCValue* value = jsc_value_new_string(pending->js, text.c_str());
        webkit_script_message_reply_return_value(pending->reply, value);
        g_object_unref(value);
    } else {
        webkit_script_message_reply_return_error_message(pending->reply,
                                                         pending->outcome.error.c_str());
    }
    webkit_script_message_reply_unref(pending->reply);
    g_object_unref(pending->js);
    return G_SOURCE_REMOVE;
}

gboolean onBridgeMessage(WebKitUserContentManager*, JSCValue* message,
                         WebKitScriptMessageReply* reply, gpointer data) {
    auto* shell = static_cast<Shell*>(data);
    // The view's address is checked on every message, since the view may have moved. A refused
    // call never reaches the command queue.
    if (!isOwnPage(webkit_web_view_get_uri(shell->view))) {
        webkit_script_message_reply_return_error_message(
            reply, "The bridge answers only the application's own pages.");
        return TRUE;
    }
    g_autofree char* text = jsc_value_to_string(message);
    // A message that cannot be turned into text is passed on as empty text.
    bridge::ReadCall read = bridge::readCommandCall(text ? text : "");
    if (!read.call) {
        webkit_script_message_reply_return_error_message(reply, read.error.c_str());
        return TRUE;
    }
    // Returning TRUE below promises WebKit a reply later, which is why the reply and the JS
    // context are referenced here.
    auto* pending = new PendingReply{webkit_script_message_reply_ref(reply),
                                     JSC_CONTEXT(g_object_ref(jsc_value_get_context(message))),
                                     {}};
    shell->queue->post(std::move(read.call->command), std::move(read.call->args),
                       [pending](bridge::Outcome outcome) {
                           // From here on, `pending` belongs to the idle source that deliverReply
                           // runs.
                           pending->outcome = std::move(outcome);
                           // Back to the GTK thread; replies keep the order of the calls.
                           g_idle_add_full(G_PRIORITY_DEFAULT, deliverReply, pending, nullptr);
                       });
    return TRUE;
}

gboolean onOpenMessage(WebKitUserContentManager*, JSCValue* message,
                       WebKitScriptMessageReply* reply, gpointer data) {
    auto* shell = static_cast<Shell*>(data);
    // Like the bridge, the opener serves only the application's own pages.
    g_autofree char* uri = jsc_value_to_string(message);
    // The message is turned into text before the origin check, so it is freed on both paths.
    if (uri != nullptr && isOwnPage(webkit_web_view_get_uri(shell->view))) {
        openExternally(shell, uri);
    }
    // The page always receives undefined, whether the link was opened or refused.
    JSCValue* nothing = jsc_value_new_undefined(jsc_value_get_context(message));
    webkit_script_message_reply_return_value(reply, nothing);
    g_object_unref(nothing);
    return TRUE;
}

// Keeps the window on the application's own pages: a navigation elsewhere (or a request for a
// new window) goes to the system's default handler instead, so that no foreign page ever sees
// the command bridge.
gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                        WebKitPolicyDecisionType type, gpointer data) {
    auto* shell = static_cast<Shell*>(data);
    // Other decisions, such as responses, are left to WebKit's default handling.
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
        type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        return FALSE;
    }
    auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(navigation);
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    // Own pages may be navigated to, but a request for a new window is refused even for own pages,
    // so the interface stays in this one window.
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && isOwnPage(uri)) return FALSE;
    webkit_policy_decision_ignore(decision);
    // Only navigations the user started are handed on, so a redirect made by a script opens
    // nothing.
    if (webkit_navigation_action_is_user_gesture(action)) openExternally(shell, uri);
    return TRUE;
}

}  // namespace

// Scripts go into the application's own pages only.
void addPageScript(WebKitUserContentManager* manager, const char* source,
                   WebKitUserScriptInjectionTime when) {
    // WebKit needs the list of allowed address patterns to end with nullptr.
    static const char* const kOwnPages[] = {"orvex://app/*", nullptr};
    WebKitUserScript* script = webkit_user_script_new(source, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      when, kOwnPages, nullptr);
    webkit_user_content_manager_add_script(manager, script);
    webkit_user_script_unref(script);
}

void addPageChannel(WebKitUserContentManager* manager, const char* name, GCallback handler,
                    gpointer data) {
    // Using the channel name as the signal detail means each handler sees only its own channel's
    // messages.
    const std::string signal = std::string("script-message-with-reply-received::") + name;
    g_signal_connect(manager, signal.c_str(), handler, data);
    // nullptr registers the handler in the page's default script world, where the injected scripts
    // run.
    webkit_user_content_manager_register_script_message_handler_with_reply(manager, name, nullptr);
}

namespace {

// Per-user web storage (the interface keeps its ledger and choices there).
WebKitWebContext* createWebContext() {
    // Web storage and cache sit in their own folders under the user's data and cache directories,
    // so they persist between runs.
    g_autofree char* data =
        g_build_filename(g_get_user_data_dir(), "ORVEX-Studio", "webview", nullptr);
    g_autofree char* cache =
        g_build_filename(g_get_user_cache_dir(), "ORVEX-Studio", "webview", nullptr);
    WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
        "base-data-directory", data, "base-cache-directory", cache, nullptr);
    WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(manager);
    g_object_unref(manager);
    webkit_web_context_register_uri_scheme(context, kScheme, onSchemeRequest, nullptr, nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, kScheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kScheme);
    return context;
}

}  // namespace

namespace {

// A machine without a GPU render node can only draw GL with a software rasteriser (llvmpipe under
// Xvfb or a remote display). There, GTK's GL probe while the display opens costs a few hundred
// milliseconds and WebKit's composited drawing makes the first frame wait 0.3 s on a quiet machine
// and several seconds on a busy one, while the page (WebGL previz included) draws correctly without
// it. So without a render node the window draws without GL, unless the person already chose how
// GTK or WebKit should draw.
bool hasGpuRenderNode() {
    std::error_code error;
    // The error_code form yields no entries when /dev/dri is missing, which counts as having no
    // render node.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().starts_with("renderD")) return true;
    }
    return false;
}

void drawWithoutGlOnSoftwareOnlyMachines() {
    // An earlier choice in either variable wins, and nothing is changed.
    if (std::getenv("GDK_GL") != nullptr ||
        std::getenv("WEBKIT_DISABLE_COMPOSITING_MODE") != nullptr)
        return;
    // The overwrite flag 0 keeps any value that appeared in the meantime.
    if (!hasGpuRenderNode()) setenv("GDK_GL", "disable", 0);
}

}  // namespace

// This must run before gtk_init_check, because the GL choice is read when the display opens. It
// returns false when no display can be opened.
bool openDisplay(int& argc, char**& argv) {
    drawWithoutGlOnSoftwareOnlyMachines();
    return gtk_init_check(&argc, &argv);
}

// Runs on the GTK thread: hands one push to the page.
gboolean deliverPush(gpointer data) {
    // This takes ownership of the pair allocated in the push subscriber, so each push is freed
    // once it is delivered.
    std::unique_ptr<std::pair<WebKitWebView*, std::string>> push(
        static_cast<std::pair<WebKitWebView*, std::string>*>(data));
    // The guard drops a push that arrives before the bridge script has defined window.__ORVEX__.
    // The message text is inserted as the call's argument exactly as it is.
    const std::string script = "window.__ORVEX__ && window.__ORVEX__.onPush(" + push->second + ");";
    webkit_web_view_evaluate_javascript(push->first, script.c_str(), -1, nullptr, nullptr, nullptr,
                                        nullptr, nullptr);
    return G_SOURCE_REMOVE;
}

int runDesktop(const AppContext& context, Program& program, DesktopTestPort* testPort) {
    Shell shell;
    shell.context = &context;
    // The queue runs commands from the program's table, and the attachment routes the store's
    // timers onto that same queue.
    shell.queue = std::make_unique<bridge::CommandQueue>(program.commands);
    auto attachment = std::make_unique<QueueAttachment>(program, *shell.queue);

    WebKitWebContext* web = createWebContext();
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    addPageChannel(content, "orvex", G_CALLBACK(onBridgeMessage), &shell);
    addPageChannel(content, "orvexOpen", G_CALLBACK(onOpenMessage), &shell);
    addPageScript(content, kBridgeScript, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START);
    addPageScript(content, kLinkOpenerScript, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START);

    GtkWidget* viewWidget = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web,
                                                    "user-content-manager", content, nullptr));
    shell.view = WEBKIT_WEB_VIEW(viewWidget);
    WebKitSettings* settings = webkit_web_view_get_settings(shell.view);
    // Developer tools and console output are on only when ORVEX_DEVTOOLS or ORVEX_CONSOLE is set,
    // whatever its value.
    webkit_settings_set_enable_developer_extras(settings, std::getenv("ORVEX_DEVTOOLS") != nullptr);
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
    webkit_settings_set_enable_write_console_messages_to_stdout(
        settings, std::getenv("ORVEX_CONSOLE") != nullptr);
    g_signal_connect(shell.view, "decide-policy", G_CALLBACK(onDecidePolicy), &shell);

    const WindowConfig& cfg = context.window;
    shell.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_widget_set_name(shell.window, cfg.label.c_str());
    gtk_window_set_role(GTK_WINDOW(shell.window), cfg.label.c_str());
    gtk_window_set_title(GTK_WINDOW(shell.window), cfg.title.c_str());
    gtk_window_set_default_size(GTK_WINDOW(shell.window), cfg.width, cfg.height);
    GdkGeometry limits{};
    limits.min_width = cfg.minWidth;
    limits.min_height = cfg.minHeight;
    // Only the minimum size is enforced. The default size above is just the starting size.
    gtk_window_set_geometry_hints(GTK_WINDOW(shell.window), nullptr, &limits, GDK_HINT_MIN_SIZE);
    gtk_container_add(GTK_CONTAINER(shell.window), viewWidget);
    // Closing the window ends gtk_main, and control continues with the teardown below.
    g_signal_connect(shell.window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    // The test port sees the window, view and content manager before the first page loads.
    if (testPort) testPort->prepare(GTK_WINDOW(shell.window), shell.view, content);

    // "/" answers the entry document and lets the interface route from there.
    const std::string entry = std::string(kOrigin) + "/";
    webkit_web_view_load_uri(shell.view, entry.c_str());
    gtk_widget_show_all(shell.window);
    GtkSaveDialog saveDialog(GTK_WINDOW(shell.window));
    workspace::SaveDialogPort* standIn = testPort ? testPort->saveDialog() : nullptr;
    bridge::setSaveDialog(standIn ? standIn : &saveDialog);
    // Push messages can arrive off the GTK thread, so each one is copied into a heap pair and
    // handed to deliverPush through an idle callback.
    const int pushes = program.push.subscribe([view = shell.view](const std::string& message) {
        g_idle_add(deliverPush, new std::pair<WebKitWebView*, std::string>(view, message));
    });
    gtk_main();

    // Teardown runs in reverse: pushes stop first, and the global dialog pointer is cleared before
    // the dialog it points at is closed and destroyed.
    program.push.unsubscribe(pushes);
    bridge::setSaveDialog(nullptr);
    saveDialog.close();
    // The timers detach from the queue before the queue is destroyed.
    attachment.reset();
    shell.queue.reset();  // finish the running command before the table goes away
    g_object_unref(content);
    g_object_unref(web);
    // Without a test port, a closed window always means exit status 0.
    return testPort ? testPort->exitStatus() : 0;
}

}  // namespace orvex::app::desktop

// An entry point with plain pointer arguments that forwards to openDisplay.
bool orvexDesktopOpenDisplay(int* argc, char*** argv) {
    return orvex::app::desktop::openDisplay(*argc, *argv);
}

// An entry point with plain pointer arguments that runs the desktop without a test port.
int orvexDesktopRun(const orvex::app::AppContext* context, orvex::app::Program* program) {
    return orvex::app::desktop::runDesktop(*context, *program, nullptr);
}
