/*
 * Drives the desktop window from a test harness. prepare injects a page script and a message
 * channel, and the script reports through that channel as the page starts up. Each message passes
 * through onProbeMessage to onMessage, which either records the first frame's timings, clicks at a
 * point the page asks for, or prints the final report and requests a snapshot. onSnapshot hands
 * the image to onSnapshotWritten, which asks the window to shrink; after a timer, reportSize
 * prints the resulting size and destroys the window. Reports are printed as one JSON line each,
 * and exitStatus_ becomes 1 when the bridge report or the snapshot fails.
 */
#include "smoke_probe.hpp"

#include <unistd.h>

#include <iostream>
#include <nlohmann/json.hpp>

#include "bridge/common/app_commands.hpp"
#include "startup_measures.hpp"

namespace orvex::app::smoke {

namespace {

using Json = nlohmann::ordered_json;

// The probe in the page: waits for the frame's first painted frame,
// reports it, asks "app_info" and an unknown command through the page's bridge, reads the page's
// content-security policy and checks that it stops an inline script, then tests the link opener:
// a click made by a script on a target="_blank" link and one with Meta held are left alone; the
// host then clicks a target="_blank" link for real (a trusted click), which is handed to the
// system's handler. The window must stay where it was.
constexpr const char* kProbeScript = R"JS(
(function () {
  "use strict";
  var channel = window.webkit.messageHandlers.orvexProbe;
  function post(m) { return channel.postMessage(JSON.stringify(m)); }
  var deadline = Date.now() + 30000;
  function failureText(e) { return String(e && e.message !== undefined ? e.message : e); }
  function ask() {
    var report = { event: "bridge", path: window.location.pathname, title: document.title,
                   navItems: document.querySelectorAll("[data-nav-path]").length };
    window.__ORVEX__.invoke("app_info", {}).then(function (info) {
      report.appInfo = info;
      return window.__ORVEX__.invoke("no_such_command", {});
    }).then(function () { report.unknownCommand = "answered"; },
            function (e) { report.unknownCommand = failureText(e); })
      .then(function () { return fetch(window.location.origin + "/index.html"); })
      .then(function (response) { report.csp = response.headers.get("Content-Security-Policy"); },
            function (e) { report.csp = failureText(e); })
      .then(function () { return inlineScriptBlocked(); })
      .then(function (blocked) { report.inlineScriptBlocked = blocked; })
      .then(function () { return clickLinks(report); })
      .then(function () { return window.__orvexProbeSave ? saveExport(report) : null; })
      .then(function () { post(report); });
  }
  // Only when the harness stands in for the person at the save dialog.
  function saveExport(report) {
    return window.__ORVEX__.invoke("save_text_export", { defaultFilename: "probe.csv", contents: "a,b",
                                                         filterName: "CSV spreadsheet", filterExts: ["csv"] })
      .then(function (path) { report.savedExport = path; },
            function (e) { report.savedExport = "failed: " + failureText(e); });
  }
  function inlineScriptBlocked() {
    return new Promise(function (resolve) {
      window.__orvexInlineRan = false;
      var violated = false;
      document.addEventListener("securitypolicyviolation", function () { violated = true; }, { once: true });
      var script = document.createElement("script");
      script.textContent = "window.__orvexInlineRan = true;";
      document.head.appendChild(script);
      script.remove();
      setTimeout(function () { resolve(violated && window.__orvexInlineRan === false); }, 200);
    });
  }
  function link(href) {
    var a = document.createElement("a");
    a.href = href;
    a.target = "_blank";
    a.textContent = href;
    a.style.cssText = "position:fixed;left:0;top:0;width:200px;height:40px;z-index:2147483647;display:block;background:#fff";
    document.body.appendChild(a);
    return a;
  }
  function clickLinks(report) {
    var before = window.location.href;
    var scripted = link("https://example.org/orvex-smoke-scripted");
    scripted.dispatchEvent(new MouseEvent("click", { bubbles: true, cancelable: true, button: 0 }));
    scripted.remove();
    var meta = link("https://example.org/orvex-smoke-meta");
    meta.dispatchEvent(new MouseEvent("click", { bubbles: true, cancelable: true, button: 0, metaKey: true }));
    meta.remove();
    var real = link("https://example.org/orvex-smoke-trusted");
    var box = real.getBoundingClientRect();
    var seen = new Promise(function (resolve) {
      real.addEventListener("click", function (e) { resolve(e.isTrusted); }, { once: true });
      setTimeout(function () { resolve("no click arrived"); }, 5000);
    });
    return post({ event: "click-at", x: box.left + 20, y: box.top + 20 })
      .then(function () { return seen; })
      .then(function (trusted) {
        report.trustedClick = trusted;
        real.remove();
        report.stayedAfterLinks = window.location.href === before;
      });
  }
  // Where the page's start-up went, in milliseconds from the page's navigation start: the
  // document, the bundle's files, the application's own marks (bundle running, session read,
  // first states, first page's code) and the painted frame.
  function timeline() {
    var t = {};
    var nav = performance.getEntriesByType("navigation")[0];
    if (nav) {
      t.documentLoaded = nav.responseEnd;
      t.domContentLoaded = nav.domContentLoadedEventEnd;
      t.loadEvent = nav.loadEventEnd;
    }
    performance.getEntriesByType("resource").forEach(function (r) {
      t["file " + r.name.split("/").pop()] = r.responseEnd;
    });
    performance.getEntriesByType("mark").forEach(function (m) {
      if (m.name.indexOf("orvex:") === 0) t[m.name.slice(6)] = m.startTime;
    });
    performance.getEntriesByType("paint").forEach(function (p) { t[p.name] = p.startTime; });
    t.firstFrame = performance.now();
    return t;
  }
  function waitForFrame() {
    if (document.querySelector("[data-nav-path]")) {
      performance.mark("orvex:frame-in-document");
      requestAnimationFrame(function () {
        performance.mark("orvex:frame-next-animation-frame");
        requestAnimationFrame(function () {
          post({ event: "first-frame", now: performance.now(), timeline: timeline() });
          ask();
        });
      });
    } else if (Date.now() < deadline) {
      requestAnimationFrame(waitForFrame);
    } else {
      post({ event: "timeout" });
    }
  }
  waitForFrame();
})();
)JS";

// A primary-button click at a point of the view, as the user's pointer would make it: the page
// sees a trusted click.
void clickAt(GtkWidget* view, double x, double y) {
    GdkWindow* window = gtk_widget_get_window(view);
    GdkDevice* pointer =
        gdk_seat_get_pointer(gdk_display_get_default_seat(gtk_widget_get_display(view)));
    // A press followed by a release at the same point makes one click. Both events carry the
    // seat's pointer, so GTK handles them as pointer input.
    for (const GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE}) {
        GdkEvent* event = gdk_event_new(type);
        // The event holds its own reference to the window, which gdk_event_free drops. That is why
        // a reference is taken here.
        event->button.window = GDK_WINDOW(g_object_ref(window));
        event->button.send_event = TRUE;
        event->button.time = GDK_CURRENT_TIME;
        event->button.x = x;
        event->button.y = y;
        event->button.button = 1;
        gdk_event_set_device(event, pointer);
        // The event is dispatched at once through GTK's main handler, so the view receives it as
        // input from the toolkit rather than from page script.
        gtk_main_do_event(event);
        gdk_event_free(event);
    }
}

// The reply is returned before the message is handled, so the page's postMessage promise resolves
// whatever onMessage does. clickLinks relies on this before it waits for the click. Returning TRUE
// tells WebKit that the reply was dealt with.
gboolean onProbeMessage(WebKitUserContentManager*, JSCValue* message,
                        WebKitScriptMessageReply* reply, gpointer data) {
    // g_autofree frees the text at the end of this scope. A null string becomes empty, and
    // onMessage then drops it as not an object.
    g_autofree char* text = jsc_value_to_string(message);
    JSCValue* nothing = jsc_value_new_undefined(jsc_value_get_context(message));
    webkit_script_message_reply_return_value(reply, nothing);
    g_object_unref(nothing);
    static_cast<SmokeProbe*>(data)->onMessage(text ? text : "");
    return TRUE;
}

void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    // Only the finished state matters; the earlier load events are ignored.
    if (event == WEBKIT_LOAD_FINISHED) static_cast<SmokeProbe*>(data)->onLoadFinished();
}

void onSnapshot(GObject* source, GAsyncResult* result, gpointer data) {
    GError* error = nullptr;
    // On failure the surface is null and error is set.
    cairo_surface_t* surface =
        webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &error);
    static_cast<SmokeProbe*>(data)->onSnapshotWritten(surface, error);
    // The surface and the error are released right after onSnapshotWritten returns, so that method
    // must not keep either.
    if (surface) cairo_surface_destroy(surface);
    g_clear_error(&error);
}

}  // namespace

void SmokeProbe::prepare(GtkWindow* window, WebKitWebView* view,
                         WebKitUserContentManager* content) {
    window_ = window;
    view_ = view;
    // The channel name must match the messageHandlers name the page script posts to.
    desktop::addPageChannel(content, "orvexProbe", G_CALLBACK(onProbeMessage), this);
    desktop::addPageScript(content, kProbeScript, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END);
    // The flag is injected at document start, so it is already set when the probe script, injected
    // at document end, checks it in ask.
    if (options_.saveAnswer) {
        desktop::addPageScript(content, "window.__orvexProbeSave = true;",
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START);
    }
    g_signal_connect(view, "load-changed", G_CALLBACK(onLoadChanged), this);
}

void SmokeProbe::onLoadFinished() {
    // The value is set only while it is negative, so a later load does not overwrite the first
    // recorded time.
    if (loadFinishedMs_ < 0) loadFinishedMs_ = millisecondsSinceProcessStart();
}

void SmokeProbe::onMessage(const std::string& text) {
    // The text is parsed without exceptions: malformed text yields a discarded value, which is not
    // an object and is ignored.
    Json report = Json::parse(text, nullptr, false);
    if (!report.is_object()) return;
    const std::string event = report.value("event", "");
    if (event == "first-frame") {
        firstFrameMs_ = millisecondsSinceProcessStart();
        // The page's start in process time is the host's time minus the page's own clock. For
        // example, a first frame at 1500 ms after process start with the page at 900 ms gives 600
        // ms.
        pageStartMs_ = firstFrameMs_ - report.value("now", 0.0);
        timeline_ = report.value("timeline", Json::object());
        return;
    }
    if (event == "click-at") {
        // The page asks for this click and waits for it, since a click dispatched by script is not
        // the kind it needs to test.
        clickAt(GTK_WIDGET(view_), report.value("x", 0.0), report.value("y", 0.0));
        return;
    }
    // Any other event, such as the bridge report or a timeout, is the final report. The stored
    // timings and the memory use of this process alone and with its children are added to it.
    report["loadFinishedMs"] = loadFinishedMs_;
    report["firstFrameMs"] = firstFrameMs_;
    report["pageStartMs"] = pageStartMs_;
    report["timeline"] = timeline_;
    report["rssKiB"] = residentKiB(getpid());
    report["rssWithWebProcessesKiB"] = residentKiBWithChildren(getpid());
    std::cout << report.dump() << std::endl;
    // Only a bridge report whose appInfo equals productVersion() passes. A timeout or a mismatch
    // sets status 1, and the snapshot is still taken.
    if (event != "bridge" ||
        report.value("appInfo", Json()) != Json(orvex::bridge::productVersion())) {
        exitStatus_ = 1;
    }
    // The visible region is captured, and onSnapshot receives this probe back as its data.
    webkit_web_view_get_snapshot(view_, WEBKIT_SNAPSHOT_REGION_VISIBLE,
                                 WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr, onSnapshot, this);
}

void SmokeProbe::onSnapshotWritten(cairo_surface_t* surface, GError* error) {
    Json report = {{"event", "snapshot"}, {"path", options_.snapshotPath}};
    if (surface == nullptr || cairo_surface_write_to_png(surface, options_.snapshotPath.c_str()) !=
                                  CAIRO_STATUS_SUCCESS) {
        // WebKit's own message is used when it gave one; otherwise the failure was in writing the
        // PNG.
        report["error"] = error ? error->message : "cannot write the snapshot";
        exitStatus_ = 1;
    }
    std::cout << report.dump() << std::endl;
    // Last, ask for a window far below the minimum size and report what it became.
    gtk_window_resize(window_, 400, 300);
    // The 600 ms wait gives the window manager time to apply the resize before the size is read.
    // Returning G_SOURCE_REMOVE runs the callback once.
    g_timeout_add(
        600,
        [](gpointer data) -> gboolean {
            static_cast<SmokeProbe*>(data)->reportSize();
            return G_SOURCE_REMOVE;
        },
        this);
}

void SmokeProbe::reportSize() {
    int width = 0, height = 0;
    gtk_window_get_size(window_, &width, &height);
    std::cout << Json{{"event", "shrunk"}, {"width", width}, {"height", height}}.dump()
              << std::endl;
    // Destroying the window is the probe's last step; no report follows it.
    gtk_widget_destroy(GTK_WIDGET(window_));
}

}  // namespace orvex::app::smoke
