#pragma once
// Scripts the desktop shell places in its pages.

namespace orvex::app::desktop {

// Places the bridge object in the page's global scope. A call posts {command, args} as JSON text
// to the "orvex" channel; the reply is the result as JSON text, or the failure's message.
// `onPush` receives the workspace pushes.
inline constexpr const char* kBridgeScript = R"JS(
(function () {
  "use strict";
  var handlers = window.webkit && window.webkit.messageHandlers;
  var channel = handlers && handlers.orvex;
  if (!channel || window.__ORVEX__) return;
  function invoke(command, args) {
    var message = JSON.stringify({ command: String(command), args: args == null ? {} : args });
    return channel.postMessage(message).then(function (reply) {
      return typeof reply === "string" && reply !== "" ? JSON.parse(reply) : null;
    });
  }
  // The shell calls this with {"workspace", "revision"} on every workspace update; the page's
  // push receiver (window.__ORVEX_PUSH__) takes it from there.
  function onPush(message) {
    var receive = window.__ORVEX_PUSH__;
    if (typeof receive === "function") receive(message);
  }
  Object.defineProperty(window, "__ORVEX__", {
    value: Object.freeze({ shell: "desktop", invoke: invoke, onPush: onPush }),
    enumerable: false, configurable: false, writable: false
  });
})();
)JS";

// Hands web, mail and telephone links to the system's default handler: a primary-button click by
// the user (not one made by a script) without Meta or Alt on an anchor with an address, not
// already handled by the page, whose target is "_blank" or that was made with Ctrl or Shift held.
inline constexpr const char* kLinkOpenerScript = R"JS(
(function () {
  "use strict";
  var channel = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.orvexOpen;
  if (!channel) return;
  var SCHEMES = ["http:", "https:", "mailto:", "tel:"];
  window.addEventListener("click", function (event) {
    if (!event.isTrusted) return;
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    var path = event.composedPath ? event.composedPath() : [];
    var anchor = null;
    for (var i = 0; i < path.length; i++) {
      if (path[i] && path[i].tagName === "A") { anchor = path[i]; break; }
    }
    if (!anchor) return;
    var href = anchor.getAttribute("href");
    if (!href) return;
    if (!(anchor.target === "_blank" || event.ctrlKey || event.shiftKey)) return;
    var url;
    try { url = new URL(href, window.location.href); } catch (e) { return; }
    if (SCHEMES.indexOf(url.protocol) < 0) return;
    event.preventDefault();
    channel.postMessage(url.href);
  });
})();
)JS";

// Start-up probe (smoke test and benchmark only): waits for the frame's first painted frame,
// reports it, asks "app_info" and an unknown command through the page's bridge, reads the page's
// content-security policy and checks that it stops an inline script, then tests the link opener:
// a click made by a script on a target="_blank" link and one with Meta held are left alone; the
// host then clicks a target="_blank" link for real (a trusted click), which is handed to the
// system's handler. The window must stay where it was.
inline constexpr const char* kProbeScript = R"JS(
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
  // Only when the shell's test hook answers the save dialog by itself.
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
  function waitForFrame() {
    if (document.querySelector("[data-nav-path]")) {
      requestAnimationFrame(function () {
        requestAnimationFrame(function () { post({ event: "first-frame" }); ask(); });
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

}  // namespace orvex::app::desktop
