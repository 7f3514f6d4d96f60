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

}  // namespace orvex::app::desktop
