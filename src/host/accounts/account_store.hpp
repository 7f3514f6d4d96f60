#pragma once
// The on-disk account store: R/users.json (the accounts), R/current_user.json (who is signed
// in) and the per-account folders.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/common/json.hpp"
#include "workspace/account_records.hpp"

namespace orvex::host {

using Json = core::Json;

inline constexpr const char* kUsersFileVersion = "auth-1.0.0";
inline constexpr const char* kSettingsVersion = "settings-1.0.0";

struct UserRecord {
    std::string id;
    std::string username;
    std::string displayName;
    std::string passwordHash;
    std::string createdAt;
    std::string updatedAt;
};
#define ORVEX_FIELDS_UserRecord(F) \
    F(id) F(username) F(displayName) F(passwordHash) F(createdAt) F(updatedAt)

struct UsersFile {
    std::string version = kUsersFileVersion;
    std::vector<UserRecord> users;
};
#define ORVEX_FIELDS_UsersFile(F) F(version) F(users)

struct CurrentUserFile {
    std::string userId;
    std::string loggedInAt;
};
#define ORVEX_FIELDS_CurrentUserFile(F) F(userId) F(loggedInAt)

struct UserSettings {
    std::string createdAt;
    std::string userId;
    std::string version = kSettingsVersion;
};
#define ORVEX_FIELDS_UserSettings(F) F(createdAt) F(userId) F(version)

void to_json(Json& j, const UserRecord& v);
void from_json(const Json& j, UserRecord& v);
void to_json(Json& j, const UsersFile& v);
void from_json(const Json& j, UsersFile& v);
void to_json(Json& j, const CurrentUserFile& v);
void from_json(const Json& j, CurrentUserFile& v);
void to_json(Json& j, const UserSettings& v);
void from_json(const Json& j, UserSettings& v);

// Failures throw workspace::AccountError with the text to show.
UsersFile loadUsersFile(const std::filesystem::path& root);
void saveUsersFile(const std::filesystem::path& root, const UsersFile& file);
// Creates the account's projects and documents folders and, once, its settings.json.
void ensureUserDirs(const std::filesystem::path& root, const std::string& userId);
void writeCurrentUser(const std::filesystem::path& root, const std::string& userId);
std::optional<std::string> readCurrentUserId(const std::filesystem::path& root);
// Removes current_user.json; succeeds when there is none.
void clearCurrentUser(const std::filesystem::path& root);

// "usr_" + hex(ms) + "_" + hex(low 32 bits of ms × 0x9E3779B1).
std::string newUserId(std::int64_t epochMs);
// An id from the current time that no account in `existing` has yet (two registrations within
// one millisecond would otherwise share an id and a folder).
std::string newUserIdNow(const UsersFile& existing);
// The system clock's UTC time to the second, "%Y-%m-%dT%H:%M:%SZ" as the accounts file holds it.
std::string nowIso();
// `msSinceEpoch` in that form ("2026-07-01T12:00:00Z").
std::string isoSeconds(std::int64_t msSinceEpoch);

workspace::PublicUser toPublic(const UserRecord& record);
// Surrounding white space removed, lower-cased.
std::string normalizedUsername(const std::string& username);

}  // namespace orvex::host
