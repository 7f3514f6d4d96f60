/*
 * Holds the named command handlers and dispatches calls to them, turning every result or thrown
 * exception into an Outcome. Each name can be registered once through addRaw. An optional sign-in
 * check, set by requireSignIn, gates every command outside the open set. Dispatch checks that the
 * name exists, then the sign-in rule, then that the arguments are an object, and only then runs
 * the handler.
 */
#include "bridge/common/command_table.hpp"

#include "bridge/common/messages.hpp"

namespace orvex::bridge {

namespace detail {

std::string describe(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            // A boolean is named by its value, so a message reads "it is true".
            return j.get<bool>() ? "true" : "false";
        case Json::value_t::string:
            return "a text";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "a whole number";
        case Json::value_t::number_float:
            return "a fractional number";
        default:
            return "another kind of value";
    }
}

std::string inItem(std::size_t index, std::size_t count, const std::string& problem) {
    const std::string item = "item " + std::to_string(index + 1) + " of " + std::to_string(count);
    // The problem "it is a text" at index 1 of 3 becomes "item 2 of 3 is a text"; any other
    // problem follows a colon.
    if (problem.starts_with("it ")) return item + problem.substr(2);
    return item + ": " + problem;
}

}  // namespace detail

void CommandTable::addRaw(std::string name, Handler handler) {
    const auto [it, inserted] = commands_.try_emplace(std::move(name), std::move(handler));
    if (!inserted) {
        // A duplicate name throws and leaves the first handler in place.
        throw std::logic_error("command registered twice: " + it->first);
    }
}

bool CommandTable::contains(std::string_view name) const {
    return commands_.find(name) != commands_.end();
}

std::vector<std::string> CommandTable::names() const {
    std::vector<std::string> out;
    out.reserve(commands_.size());
    for (const auto& [name, handler] : commands_) out.push_back(name);
    return out;
}

void CommandTable::requireSignIn(std::function<bool()> signedIn,
                                 std::set<std::string, std::less<>> open) {
    signedIn_ = std::move(signedIn);
    open_ = std::move(open);
}

bool CommandTable::answersSignedOut(std::string_view name) const {
    // Until requireSignIn is called, signedIn_ is empty and every command answers.
    return !signedIn_ || open_.contains(name);
}

Outcome CommandTable::dispatch(std::string_view name, const Json& args) const {
    const auto it = commands_.find(name);
    if (it == commands_.end()) return Outcome::failure(messages::unknownCommand(name));
    if (!answersSignedOut(name) && !signedIn_()) return Outcome::failure(messages::notSignedIn());
    // A call without arguments may send nothing at all; anything else must be an object.
    static const Json kNoArguments = Json::object();
    // Absent arguments arrive as null and are read as an empty object.
    const Json& named = args.is_null() ? kNoArguments : args;
    if (!named.is_object()) return Outcome::failure(messages::argumentsNotAnObject(name));
    try {
        return Outcome::success(it->second(named));
    } catch (const ArgumentError& e) {
        return Outcome::failure(e.what());
    } catch (const std::exception& e) {
        const std::string text = e.what();
        return Outcome::failure(text.empty() ? messages::unexpectedFailure(name) : text);
    } catch (...) {
        return Outcome::failure(messages::unexpectedFailure(name));
    }
}

}  // namespace orvex::bridge
