#include "app/serve/socket_calls.hpp"

#include <charconv>
#include <cstdint>

namespace orvex::app::serve {

namespace {

using bridge::Json;

// A call refused before it was parsed (nested too deep) still answers under its id when the text
// leads with it, as the page writes its calls: {"id":123,...
Json leadingId(std::string_view text) {
    constexpr std::string_view kLead = R"({"id":)";
    if (!text.starts_with(kLead)) return nullptr;
    text.remove_prefix(kLead.size());
    std::uint64_t id = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (ec != std::errc() || end == text.data() + text.size() || *end != ',') return nullptr;
    return id;
}

// Ids are echoed only when they are small values: a number or a short text.
Json echoable(Json id) {
    if (id.is_number_integer() || id.is_number_unsigned()) return id;
    if (id.is_string() && id.get_ref<const std::string&>().size() <= 64) return id;
    return nullptr;
}

Json replyObject(Json reply, bridge::Outcome outcome) {
    reply["ok"] = outcome.ok;
    if (outcome.ok) {
        reply["value"] = std::move(outcome.value);
    } else {
        reply["error"] = std::move(outcome.error);
    }
    return reply;
}

}  // namespace

SocketCall readSocketCall(std::string_view text) {
    bridge::ReadCall read = bridge::readCommandCall(text);
    Json id = read.id.is_null() ? leadingId(text) : echoable(std::move(read.id));
    return {std::move(id), std::move(read.call), std::move(read.error)};
}

std::string invokeReply(bridge::Outcome outcome) {
    return replyObject(Json::object(), std::move(outcome))
        .dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string socketReply(const Json& id, bridge::Outcome outcome) {
    return replyObject(Json{{"id", id}}, std::move(outcome))
        .dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string socketPush(std::string_view message) {
    std::string text = R"({"push":)";
    text += message;
    text += '}';
    return text;
}

}  // namespace orvex::app::serve
