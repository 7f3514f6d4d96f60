/*
 * Stores text values under text keys in a per-user SQLite database and gives callers one store per
 * scope. The constructor makes the database and its side files owner-only, then opens the
 * database, sets a busy timeout and applies the schema. On failure it keeps the message in
 * openError_ and leaves db_ null, so get and write throw StorageError later instead of the
 * constructor throwing. get and write hold the mutex and run prepared statements through
 * runStatement, and write applies its whole batch in one transaction. SqliteUserStorage caches
 * stores by scope and creates each on first request.
 */
#include "host/project/sqlite_key_value_store.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "host/platform/private_files.hpp"

namespace orvex::host {

namespace {

// WAL lets readers proceed while a write is in progress, and synchronous=FULL flushes at each
// commit; WITHOUT ROWID keeps rows in the primary-key index, since the key is the only lookup.
constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) "
    "WITHOUT ROWID;";

// Runs one prepared statement with the given text parameters; calls `row` for each result row.
template <class Row>
bool runStatement(sqlite3* db, const char* sql, std::initializer_list<std::string_view> params,
                  Row&& row) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return false;
    int index = 1;
    for (const std::string_view p : params) {
        // Parameters are numbered from 1; SQLITE_TRANSIENT makes SQLite copy each string because
        // the views need not outlive the call.
        sqlite3_bind_text(stmt, index++, p.data(), static_cast<int>(p.size()), SQLITE_TRANSIENT);
    }
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) row(stmt);
    sqlite3_finalize(stmt);
    // Only a run that steps through to SQLITE_DONE counts as success; an error partway through
    // returns false after the statement is finalized.
    return rc == SQLITE_DONE;
}

// The database, its write-ahead log and its shared-memory index are the user's alone. SQLite
// gives the two side files the database's own mode, so the database is made 0600 before SQLite
// opens it; side files left by an earlier run are made private too. Returns the failure to make
// the folder, empty on success.
std::error_code keepDatabasePrivate(const std::filesystem::path& file) {
    const std::error_code folder = makePrivateFolder(file.parent_path());
    const int fd = openPrivateFile(file, O_RDWR);
    if (fd >= 0) ::close(fd);
    // lstat together with S_ISREG skips anything that is not a plain file, so a symbolic link
    // named like a side file is never chmodded.
    for (const char* side : {"-wal", "-shm"}) {
        const std::string path = file.string() + side;
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0)
            ::chmod(path.c_str(), kPrivateFileMode);
    }
    return folder;
}

}  // namespace

SqliteKeyValueStore::SqliteKeyValueStore(const std::filesystem::path& file)
    : folder_(file.parent_path()) {
    const std::error_code ec = keepDatabasePrivate(file);
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        openError_ = db ? sqlite3_errmsg(db) : "out of memory";
        // When the folder could not be made, that error replaces SQLite's message because it is
        // the earlier cause.
        if (ec) openError_ = ec.message();
        sqlite3_close(db);
        return;
    }
    // Waits up to 2000 ms for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db, 2000);
    if (sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        openError_ = sqlite3_errmsg(db);
        sqlite3_close(db);
        return;
    }
    db_ = db;
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    if (db_) sqlite3_close(db_);
}

std::string SqliteKeyValueStore::failure(std::string_view what, std::string_view why) const {
    return std::string(what) + " failed: " + std::string(why) + " (" + folder_.string() + ")";
}

std::optional<std::string> SqliteKeyValueStore::get(const std::string& key) {
    std::lock_guard lock(mutex_);
    if (!db_) throw workspace::StorageError(failure("Reading the project folder", openError_));
    std::optional<std::string> value;
    const bool done =
        runStatement(db_, "SELECT value FROM kv WHERE key = ?1", {key}, [&](sqlite3_stmt* stmt) {
            // The length comes from sqlite3_column_bytes, so a value containing NUL bytes is kept
            // whole; a null text pointer becomes an empty string.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            value = std::string(text ? text : "",
                                static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        });
    if (!done)
        throw workspace::StorageError(failure("Reading the project folder", sqlite3_errmsg(db_)));
    return value;
}

void SqliteKeyValueStore::write(const std::vector<workspace::KeyWrite>& writes) {
    std::lock_guard lock(mutex_);
    if (!db_) throw workspace::StorageError(failure("Saving", openError_));
    // fail reads the message before ROLLBACK, which could replace it, then throws; a failed BEGIN
    // also ends up here, with nothing for the rollback to undo.
    const auto fail = [&] {
        const std::string why = sqlite3_errmsg(db_);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw workspace::StorageError(failure("Saving", why));
    };
    // IMMEDIATE takes the write lock at the start, so lock waits happen here rather than in the
    // middle of the batch.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) fail();
    for (const workspace::KeyWrite& w : writes) {
        // A write with a value inserts the key or replaces its value; a write without one deletes
        // the key, and deleting a missing key is not an error.
        const bool ok =
            w.value
                ? runStatement(db_,
                               "INSERT INTO kv (key, value) VALUES (?1, ?2) "
                               "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                               {w.key, *w.value}, [](sqlite3_stmt*) {})
                : runStatement(db_, "DELETE FROM kv WHERE key = ?1", {w.key}, [](sqlite3_stmt*) {});
        if (!ok) fail();
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) fail();
}

namespace {

bool isPlainIdentifier(std::string_view scope) {
    return !scope.empty() && scope.size() <= 128 &&
           std::all_of(scope.begin(), scope.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '-';
           });
}

}  // namespace

std::filesystem::path SqliteUserStorage::databasePath(const std::filesystem::path& root,
                                                      std::string_view scope) {
    return root / "users" / std::string(scope) / "projects" / "storage.sqlite3";
}

workspace::KeyValueStore& SqliteUserStorage::forScope(std::string_view scope) {
    // stores_ compares with std::less<>, so a string_view finds a string key without building a
    // string.
    if (const auto it = stores_.find(scope); it != stores_.end()) return *it->second;
    std::unique_ptr<workspace::KeyValueStore> store;
    // Only a scope of 1 to 128 letters, digits, "_" or "-" becomes a path, so a scope such as ".."
    // or one containing "/" can never lead outside the users folder.
    if (isPlainIdentifier(scope)) {
        store = std::make_unique<SqliteKeyValueStore>(databasePath(root_, scope));
    } else {
        store = std::make_unique<workspace::InMemoryKeyValueStore>();  // never a path
    }
    // The reference is taken before the move; the object stays at the same address inside its
    // unique_ptr, so ref still points to what the map holds.
    auto& ref = *store;
    stores_.emplace(std::string(scope), std::move(store));
    return ref;
}

}  // namespace orvex::host
