#pragma once
// The storage port: a small key-value store of JSON texts. The host provides the persistent
// implementation (one database per user); tests and the anonymous scope use the in-memory one.
//
// Failures never reach the caller: a store that cannot read answers "no value", and a write that
// cannot land is dropped. Callers treat an unreadable value as the default.

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace orvex::workspace {

class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;
    virtual std::optional<std::string> get(const std::string& key) = 0;
    virtual void put(const std::string& key, const std::string& value) = 0;
    // A write that tells whether it landed (the project's "saved" mark depends on it). Stores
    // that cannot fail keep this default.
    virtual bool tryPut(const std::string& key, const std::string& value) {
        put(key, value);
        return true;
    }
};

class InMemoryKeyValueStore final : public KeyValueStore {
  public:
    std::optional<std::string> get(const std::string& key) override;
    void put(const std::string& key, const std::string& value) override;
    std::size_t size() const { return values_.size(); }

  private:
    std::map<std::string, std::string> values_;
};

// Storage-key prefixes.
inline constexpr std::string_view kProducerBudgetPrefix = "orvex-studio:producer-budget";
inline constexpr std::string_view kCostOptPrefix = "orvex-studio:cost-opt";

// The user scope of storage keys: the signed-in user's id, or "anonymous" when nobody is.
inline constexpr std::string_view kAnonymousScope = "anonymous";

// prefix, scope (user id or "anonymous" when empty) and the further parts, joined by ":".
// scopedKey("orvex-studio:producer-budget", "usr_7", {"prj_abc"})
//   == "orvex-studio:producer-budget:usr_7:prj_abc"
std::string scopedKey(std::string_view prefix, std::string_view userId,
                      std::initializer_list<std::string_view> parts = {});

}  // namespace orvex::workspace
