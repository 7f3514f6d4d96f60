#pragma once
// The messages of a page socket. The page sends one call per text message,
//   {"id": 7, "command": "app_info", "args": {}}
// and gets its answer under the same id, {"id": 7, "ok": true, "value": ...} or
// {"id": 7, "ok": false, "error": "..."}. Pushes come as {"push": {"workspace": ..., "revision":
// n}}. The command endpoint answers the same {"ok": ...} object without the id.

#include <optional>
#include <string>
#include <string_view>

#include "bridge/common/command_call.hpp"
#include "bridge/common/command_table.hpp"

namespace orvex::app::serve {

struct SocketCall {
    bridge::Json id;  // echoed in the answer: a number or a text, else null
    std::optional<bridge::CommandCall> call;
    std::string error;  // set when `call` is empty
};

SocketCall readSocketCall(std::string_view text);

// {"ok":true,"value":...} or {"ok":false,"error":"..."}
std::string invokeReply(bridge::Outcome outcome);
// The same, led by the call's id.
std::string socketReply(const bridge::Json& id, bridge::Outcome outcome);
// {"push":<message>}
std::string socketPush(std::string_view message);

}  // namespace orvex::app::serve
