#pragma once
// The one table of named commands the interface can call, and its dispatcher.
//
// Every subsystem registers its commands here with typed arguments. A call carries a command
// name and one JSON object of named arguments; the dispatcher finds the command, decodes every
// argument by key (a missing required argument or one of the wrong JSON type fails the call before
// the command's own code runs), runs it and hands back either the JSON result or one message text.

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "bridge/common/arguments.hpp"

namespace orvex::bridge {

using Json = nlohmann::ordered_json;

// A command's own failure: one human-readable text, shown to the user as it is.
class CommandError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The outcome of one call: a JSON result (null for "nothing") or a failure text.
struct Outcome {
    bool ok = false;
    Json value;
    std::string error;

    static Outcome success(Json v) { return {true, std::move(v), {}}; }
    static Outcome failure(std::string text) { return {false, nullptr, std::move(text)}; }
};

class CommandTable {
  public:
    using Handler = std::function<Json(const Json& args)>;

    // Registers `name`; `fn` receives the decoded arguments in the order of `specs`.
    // `fn` may return void (the call resolves with null) or anything convertible to Json.
    template <typename Fn, typename... Specs>
    void add(std::string name, Fn fn, Specs... specs) {
        std::string label = name;
        addRaw(std::move(name), [label, fn = std::move(fn), specs...](const Json& args) -> Json {
            // Decode everything first, so that no command code runs on a bad call.
            // (A braced list is evaluated left to right: arguments decode in order.)
            std::tuple<typename Specs::Value...> decoded{specs.decode(label, args)...};
            using Result = std::invoke_result_t<Fn, typename Specs::Value...>;
            if constexpr (std::is_void_v<Result>) {
                std::apply(fn, std::move(decoded));
                return nullptr;
            } else {
                return Json(std::apply(fn, std::move(decoded)));
            }
        });
    }

    // Registers a handler that decodes its own arguments (it must throw ArgumentError on a bad
    // call before it changes anything).
    void addRaw(std::string name, Handler handler);

    bool contains(std::string_view name) const;
    std::vector<std::string> names() const;

    // From now on every command except those in `open` answers only while `signedIn()` holds,
    // and otherwise fails with "Not signed in" before its arguments are read.
    void requireSignIn(std::function<bool()> signedIn, std::set<std::string, std::less<>> open);
    // Whether `name` answers when nobody is signed in.
    bool answersSignedOut(std::string_view name) const;

    // Looks the command up, decodes the arguments and runs it. Never throws.
    Outcome dispatch(std::string_view name, const Json& args) const;

  private:
    std::map<std::string, Handler, std::less<>> commands_;
    std::function<bool()> signedIn_;
    std::set<std::string, std::less<>> open_;
};

}  // namespace orvex::bridge
