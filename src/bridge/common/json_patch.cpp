/*
 * Turns the difference between two JSON values into patch operations appended to a shared array.
 * escapePointerToken makes each object key a safe pointer segment, operation builds one
 * {"op","path","value"?} entry, and appendJsonDiff recurses down objects and equal-length arrays,
 * extending the pointer one segment per level.
 */
#include "bridge/common/json_patch.hpp"

namespace orvex::bridge {

// Works one character at a time, so an escape's own "~" is never escaped again: "a/~b" becomes
// "a~1~0b".
std::string escapePointerToken(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (const char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

namespace {

// A null `value` leaves out the "value" member, which is how "remove" entries are built.
void operation(Json& patches, const char* op, const std::string& path, const Json* value) {
    Json entry = Json::object();
    entry["op"] = op;
    entry["path"] = path;
    if (value) entry["value"] = *value;
    patches.push_back(std::move(entry));
}

}  // namespace

void appendJsonDiff(const Json& before, const Json& after, const std::string& pointer,
                    Json& patches) {
    // Values of different kinds (an object becoming a string, say) cannot be diffed inside, so the
    // whole value is replaced.
    if (before.type() != after.type()) {
        operation(patches, "replace", pointer, &after);
        return;
    }
    if (before.is_object()) {
        // Within one object, removals of vanished keys come before the adds and nested changes.
        for (const auto& [key, value] : before.items()) {
            if (!after.contains(key))
                operation(patches, "remove", pointer + "/" + escapePointerToken(key), nullptr);
        }
        for (const auto& [key, value] : after.items()) {
            const std::string path = pointer + "/" + escapePointerToken(key);
            const auto old = before.find(key);
            if (old == before.end()) {
                operation(patches, "add", path, &value);
            } else {
                appendJsonDiff(*old, value, path, patches);
            }
        }
        return;
    }
    if (before.is_array()) {
        // Arrays are not aligned by content: [1,2] to [1,2,3] gives one "replace" of the whole
        // array.
        if (before.size() != after.size()) {
            operation(patches, "replace", pointer, &after);
            return;
        }
        for (std::size_t i = 0; i < before.size(); ++i)
            appendJsonDiff(before[i], after[i], pointer + "/" + std::to_string(i), patches);
        return;
    }
    // Scalars of the same type produce an operation only when their values differ.
    if (before != after) operation(patches, "replace", pointer, &after);
}

}  // namespace orvex::bridge
