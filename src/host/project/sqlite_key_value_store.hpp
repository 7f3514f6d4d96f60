#pragma once
// The storage port on SQLite: one database file per user. The database runs in write-ahead-log
// mode and every write is one transaction, so a process killed in the middle of a write leaves
// the previous values intact. A database that cannot be opened, read or written throws
// StorageError naming its folder.

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "workspace/key_value_store.hpp"
#include "workspace/user_storage.hpp"

struct sqlite3;

namespace orvex::host {

class SqliteKeyValueStore final : public workspace::KeyValueStore {
  public:
    // Opens (creating it and its folder when missing) the database at `file`.
    explicit SqliteKeyValueStore(const std::filesystem::path& file);
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    bool isOpen() const { return db_ != nullptr; }
    std::optional<std::string> get(const std::string& key) override;
    void write(const std::vector<workspace::KeyWrite>& writes) override;

  private:
    std::string failure(std::string_view what, std::string_view why) const;

    std::filesystem::path folder_;
    std::string openError_;
    std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

// One database per user scope, at <root>/users/<scope>/projects/storage.sqlite3. A scope that is
// not a plain identifier (letters, digits, "_" and "-") is never turned into a path: it gets an
// in-memory store for the life of the process.
class SqliteUserStorage final : public workspace::UserStorage {
  public:
    explicit SqliteUserStorage(std::filesystem::path root) : root_(std::move(root)) {}
    workspace::KeyValueStore& forScope(std::string_view scope) override;
    static std::filesystem::path databasePath(const std::filesystem::path& root,
                                              std::string_view scope);

  private:
    std::filesystem::path root_;
    std::map<std::string, std::unique_ptr<workspace::KeyValueStore>, std::less<>> stores_;
};

}  // namespace orvex::host
