/*
 * Implements the in-memory store over an ordered map, and builds scoped storage keys.
 */
#include "workspace/key_value_store.hpp"

namespace orvex::workspace {

std::optional<std::string> InMemoryKeyValueStore::get(const std::string& key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void InMemoryKeyValueStore::write(const std::vector<KeyWrite>& writes) {
    for (const KeyWrite& w : writes) {
        // Writes apply in order, so a later entry for the same key wins; an entry with no value
        // erases the key.
        if (w.value)
            values_[w.key] = *w.value;
        else
            values_.erase(w.key);
    }
}

std::string scopedKey(std::string_view prefix, std::string_view userId,
                      std::initializer_list<std::string_view> parts) {
    std::string key(prefix);
    key += ':';
    // An empty userId maps to the anonymous scope, so "" and "anonymous" produce the same key.
    key += userId.empty() ? kAnonymousScope : userId;
    for (const auto part : parts) {
        key += ':';
        key += part;
    }
    return key;
}

}  // namespace orvex::workspace
