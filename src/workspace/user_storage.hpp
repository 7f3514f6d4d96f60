#pragma once
// Which key-value store holds a user's data: one per user scope (the user id, or "anonymous").

#include <string_view>

#include "workspace/key_value_store.hpp"

namespace orvex::workspace {

// The user's storage: one key-value store per user scope (the user id, or "anonymous").
class UserStorage {
  public:
    virtual ~UserStorage() = default;
    virtual KeyValueStore& forScope(std::string_view scope) = 0;
};

// Every scope shares one store (keys carry the scope anyway): tests and the command line.
class SharedUserStorage final : public UserStorage {
  public:
    explicit SharedUserStorage(KeyValueStore& store) : store_(store) {}
    KeyValueStore& forScope(std::string_view) override { return store_; }

  private:
    KeyValueStore& store_;
};

}  // namespace orvex::workspace
