#pragma once
// Text or the failure text that took its place.

#include <string>
#include <utility>

namespace orvex::host {

struct TextOutcome {
    bool ok = false;
    std::string text;   // when ok
    std::string error;  // when not

    static TextOutcome success(std::string t) { return {true, std::move(t), {}}; }
    static TextOutcome failure(std::string e) { return {false, {}, std::move(e)}; }
};

}  // namespace orvex::host
