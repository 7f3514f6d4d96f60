#pragma once
// The bridge object the serve shell places in its pages (/orvex-bridge.js).
//
// It picks the token up from the address (keeping it for the tab and taking it out of the
// visible address) and opens one WebSocket to /__orvex/socket, offering the protocols "orvex" and
// "orvex-token.<token>". Calls go out as {"id", "command", "args"} and are settled by the answer
// with the same id; pushes ({"push": message}) go to window.__ORVEX_PUSH__, as the desktop
// shell's do. A closed socket is opened again after a growing pause (a quarter second, doubling
// to five seconds); a call made meanwhile opens it at once and waits for it. When the socket
// cannot be opened, the waiting calls fail with the server's own refusal, asked for over plain
// HTTP (a refused WebSocket carries no text), or with a text saying the server does not answer.

namespace orvex::app::serve {

inline constexpr const char* kBridgeScript = R"JS((function () {
  "use strict";
  if (window.__ORVEX__) return;
  var KEY = "orvex-studio:serve-token";
  var PATH = "/__orvex/socket";
  var UNREACHABLE =
    "ORVEX-Studio does not answer: check that orvex-studio serve is still running, then reload this page.";
  var LOST = "The connection to ORVEX-Studio closed before the answer came. Try again.";
  var params = new URLSearchParams(window.location.search);
  var token = params.get("token");
  if (token) {
    try { window.sessionStorage.setItem(KEY, token); } catch (e) {}
    params.delete("token");
    var query = params.toString();
    window.history.replaceState(window.history.state, "",
      window.location.pathname + (query ? "?" + query : "") + window.location.hash);
  } else {
    try { token = window.sessionStorage.getItem(KEY); } catch (e) {}
  }
  var socket = null;     // the open socket
  var connecting = null; // the socket being opened
  var retryMs = 250;
  var retryTimer = 0;
  var nextId = 1;
  var sent = new Map();  // id -> call, for calls sent on the open socket
  var waiting = [];      // calls made while no socket was open

  function connect() {
    if (socket || connecting) return;
    window.clearTimeout(retryTimer);
    retryTimer = 0;
    var scheme = window.location.protocol === "https:" ? "wss://" : "ws://";
    var ws;
    try {
      ws = new WebSocket(scheme + window.location.host + PATH, ["orvex", "orvex-token." + (token || "")]);
    } catch (e) {
      failWaiting();
      return;
    }
    connecting = ws;
    ws.onopen = function () {
      connecting = null;
      socket = ws;
      retryMs = 250;
      var calls = waiting;
      waiting = [];
      calls.forEach(send);
    };
    ws.onmessage = function (event) {
      var message;
      try { message = JSON.parse(event.data); } catch (e) { return; }
      if (message === null || typeof message !== "object") return;
      if (message.push) {
        var receiver = window.__ORVEX_PUSH__;
        if (typeof receiver === "function") receiver(message.push);
        return;
      }
      var call = sent.get(message.id);
      if (!call) return;
      sent.delete(message.id);
      if (message.ok) call.resolve(message.value);
      else call.reject(new Error(message.error));
    };
    ws.onclose = function () {
      var opened = socket === ws;
      if (opened) socket = null;
      if (connecting === ws) connecting = null;
      var lost = Array.from(sent.values());
      sent.clear();
      lost.forEach(function (call) { call.reject(new Error(LOST)); });
      if (!opened) failWaiting();
      schedule();
    };
  }

  // The socket could not be opened: the same check over plain HTTP says why.
  function failWaiting() {
    var calls = waiting;
    waiting = [];
    if (!calls.length) return;
    fetch(PATH, { headers: { "X-Orvex-Token": token || "" }, cache: "no-store" })
      .then(function (response) {
        if (response.status === 426) return UNREACHABLE;
        return response.json().then(function (body) { return body.error || UNREACHABLE; });
      })
      .catch(function () { return UNREACHABLE; })
      .then(function (text) {
        calls.forEach(function (call) { call.reject(new Error(text)); });
      });
  }

  function schedule() {
    if (retryTimer) return;
    retryTimer = window.setTimeout(function () { retryTimer = 0; connect(); }, retryMs);
    retryMs = Math.min(retryMs * 2, 5000);
  }

  function send(call) {
    sent.set(call.id, call);
    socket.send(call.text);
  }

  function invoke(command, args) {
    return new Promise(function (resolve, reject) {
      var id = nextId++;
      var text = JSON.stringify({ id: id, command: String(command), args: args == null ? {} : args });
      var call = { id: id, text: text, resolve: resolve, reject: reject };
      if (socket && socket.readyState === WebSocket.OPEN) {
        send(call);
      } else {
        waiting.push(call);
        connect();
      }
    });
  }

  Object.defineProperty(window, "__ORVEX__", {
    value: Object.freeze({ shell: "serve", invoke: invoke }),
    enumerable: false, configurable: false, writable: false
  });
  connect();
})();
)JS";

}  // namespace orvex::app::serve
