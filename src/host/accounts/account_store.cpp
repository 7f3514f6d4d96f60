/*
 * Reads and writes the account files under the data folder R and makes each account's folders.
 * JSON conversion for the four record types is built from the field lists in the header. A missing
 * users.json or current_user.json reads as empty, and any other read or parse failure throws
 * AccountError with a readable text. The file also makes account ids, second-precision timestamps
 * and normalized names, which the account service uses before saving.
 */
#include "host/accounts/account_store.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/common/case_mapping.hpp"
#include "core/common/member_count.hpp"
#include "core/common/time_format.hpp"
#include "core/common/utf8.hpp"
#include "host/platform/data_root.hpp"
#include "host/platform/json_file.hpp"
#include "host/platform/private_files.hpp"
#include "host/platform/system_clock.hpp"
#include "workspace/account_port.hpp"

namespace orvex::host {

namespace fs = std::filesystem;
using core::getField;
using core::putField;
using workspace::AccountError;

ORVEX_CHECK_FIELDS(UserRecord, ORVEX_FIELDS_UserRecord);
ORVEX_RECORD_JSON(UserRecord, ORVEX_FIELDS_UserRecord)
ORVEX_CHECK_FIELDS(UsersFile, ORVEX_FIELDS_UsersFile);
ORVEX_RECORD_JSON(UsersFile, ORVEX_FIELDS_UsersFile)
ORVEX_CHECK_FIELDS(CurrentUserFile, ORVEX_FIELDS_CurrentUserFile);
ORVEX_RECORD_JSON(CurrentUserFile, ORVEX_FIELDS_CurrentUserFile)
ORVEX_CHECK_FIELDS(UserSettings, ORVEX_FIELDS_UserSettings);
ORVEX_RECORD_JSON(UserSettings, ORVEX_FIELDS_UserSettings)

namespace {

fs::path usersPath(const fs::path& root) {
    return root / "users.json";
}
fs::path currentUserPath(const fs::path& root) {
    return root / "current_user.json";
}

// The file's text, or nullopt when it does not exist. `what` names it in the failure text.
std::optional<std::string> readText(const fs::path& path, const std::string& what) {
    // errno is captured before fs::exists can change it. A path that is absent reads as nullopt.
    // Any other failure, including a failing exists check, throws with the open's error text.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        const int error = errno;
        std::error_code ec;
        if (!fs::exists(path, ec) && !ec) return std::nullopt;
        throw AccountError("Read " + what +
                           " failed: " + std::error_code(error, std::generic_category()).message());
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw AccountError("Read " + what + " failed: input/output error");
    return text.str();
}

template <class Record>
Record parseRecord(const std::string& text, const std::string& what) {
    try {
        // Any exception from parsing or from conversion into Record becomes an AccountError naming
        // the file.
        return Json::parse(text).get<Record>();
    } catch (const std::exception& e) {
        throw AccountError("Parse " + what + " failed: " + e.what());
    }
}

void createFolder(const fs::path& path, const char* what) {
    const std::error_code ec = makePrivateFolder(path);
    if (ec) throw AccountError(std::string(what) + " failed: " + ec.message());
}

}  // namespace

UsersFile loadUsersFile(const fs::path& root) {
    const auto text = readText(usersPath(root), "users.json");
    // No users.json yet means no accounts, with the current version string.
    if (!text) return UsersFile{};
    return parseRecord<UsersFile>(*text, "users.json");
}

void saveUsersFile(const fs::path& root, const UsersFile& file) {
    writeJsonFile(usersPath(root), file);
}

// settings.json is written only when it is absent, so the repeated calls at each sign-in keep its
// first createdAt.
void ensureUserDirs(const fs::path& root, const std::string& userId) {
    createFolder(userDir(root, userId), "Create user dir");
    createFolder(userProjectsDir(root, userId), "Create projects dir");
    createFolder(userDocumentsDir(root, userId), "Create documents dir");
    const fs::path settings = userDir(root, userId) / "settings.json";
    std::error_code ec;
    if (!fs::exists(settings, ec)) writeJsonFile(settings, UserSettings{nowIso(), userId});
}

void writeCurrentUser(const fs::path& root, const std::string& userId) {
    writeJsonFile(currentUserPath(root), CurrentUserFile{userId, nowIso()});
}

std::optional<std::string> readCurrentUserId(const fs::path& root) {
    const auto text = readText(currentUserPath(root), "current_user");
    if (!text) return std::nullopt;
    return parseRecord<CurrentUserFile>(*text, "current_user").userId;
}

void clearCurrentUser(const fs::path& root) {
    std::error_code ec;
    // fs::remove reports no error for a missing file, so having no current user is not a failure.
    fs::remove(currentUserPath(root), ec);
    if (ec) throw AccountError("Logout failed: " + ec.message());
}

// The id is the millisecond count in hex, then the low 32 bits of its product with the multiplier,
// in hex; for ms = 1 that gives "usr_1_9e3779b1".
std::string newUserId(std::int64_t epochMs) {
    const auto ms = static_cast<std::uint64_t>(epochMs);
    const auto mixed = static_cast<std::uint32_t>(ms * 2654435761ULL);
    std::ostringstream id;
    id << "usr_" << std::hex << ms << "_" << mixed;
    return id.str();
}

std::string newUserIdNow(const UsersFile& existing) {
    std::int64_t ms = SystemClock().nowMs();
    // On a clash the next millisecond is tried, so the id may run ahead of the clock. The loop
    // ends because `existing` is finite.
    for (;; ++ms) {
        std::string id = newUserId(ms);
        if (std::none_of(existing.users.begin(), existing.users.end(),
                         [&](const UserRecord& u) { return u.id == id; })) {
            return id;
        }
    }
}

std::string nowIso() {
    return isoSeconds(SystemClock().nowMs());
}

std::string isoSeconds(std::int64_t msSinceEpoch) {
    // "2026-07-01T12:00:00.000Z" without its milliseconds.
    return core::isoTimestamp(msSinceEpoch).substr(0, 19) + "Z";
}

workspace::PublicUser toPublic(const UserRecord& record) {
    return {record.id, record.username, record.displayName, record.createdAt};
}

// Used both for new names and when matching stored ones, so lookups ignore case and surrounding
// white space.
std::string normalizedUsername(const std::string& username) {
    return core::toLower(core::trimJs(username));
}

}  // namespace orvex::host
