#pragma once
// The storage port: a small key-value store of JSON texts. The host provides the persistent
// implementation (one database per user); tests and the anonymous scope use the in-memory one.
//
// Failures reach the caller: a store that cannot be read or written throws StorageError with a
// text that says what failed and where, so that nothing is shown as empty because it could not
// be read and nothing is acknowledged that did not land.

#include <initializer_list>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::workspace {

// A storage failure, in words the person can act on.
class StorageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One change of a write: a value to store, or none to remove the key.
struct KeyWrite {
    std::string key;
    std::optional<std::string> value;
};

class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;
    // The value, or none when the key holds none. Throws StorageError when it cannot be read.
    virtual std::optional<std::string> get(const std::string& key) = 0;
    // Applies every change as one transaction: all land or none does. Throws StorageError.
    virtual void write(const std::vector<KeyWrite>& writes) = 0;

    void put(const std::string& key, const std::string& value) { write({{key, value}}); }
    void remove(const std::string& key) { write({{key, std::nullopt}}); }
};

class InMemoryKeyValueStore final : public KeyValueStore {
  public:
    std::optional<std::string> get(const std::string& key) override;
    void write(const std::vector<KeyWrite>& writes) override;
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
