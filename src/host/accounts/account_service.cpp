/*
 * Carries out bootstrap, registration, sign-in and sign-out directly against the files in the data
 * folder R. Each call first makes sure R exists, then reads users.json afresh and checks the typed
 * values. It then writes the account list, the account folders and current_user.json. Sign-in asks
 * the throttle before any password is checked. Bootstrap tries the legacy import only while the
 * account list is empty.
 */
#include "host/accounts/account_service.hpp"

#include <algorithm>

#include "core/common/utf8.hpp"
#include "host/accounts/account_rules.hpp"
#include "host/accounts/account_store.hpp"
#include "host/accounts/legacy_migration.hpp"
#include "host/accounts/password_hash.hpp"
#include "host/platform/data_root.hpp"

namespace orvex::host {

namespace fs = std::filesystem;
using workspace::AccountError;
using workspace::AuthBootstrap;
using workspace::AuthSession;
using workspace::PublicUser;

namespace {

// The same text is given for an unknown name and for a wrong password, so the answer does not
// reveal which names exist.
constexpr const char* kInvalidCredentials = "Invalid username or password.";

// Each stored name is normalized before it is compared, so a record saved with other case or
// spacing still matches. `name` must already be normalized. The pointer points into `file`.
const UserRecord* findByName(const UsersFile& file, const std::string& name) {
    const auto it = std::find_if(file.users.begin(), file.users.end(), [&](const UserRecord& u) {
        return normalizedUsername(u.username) == name;
    });
    return it == file.users.end() ? nullptr : &*it;
}

const UserRecord* findById(const UsersFile& file, const std::string& id) {
    const auto it = std::find_if(file.users.begin(), file.users.end(),
                                 [&](const UserRecord& u) { return u.id == id; });
    return it == file.users.end() ? nullptr : &*it;
}

AuthSession sessionOf(const fs::path& root, const UserRecord& record) {
    return {toPublic(record), root.string(), userDocumentsDir(root, record.id).string()};
}

void refuseIf(const std::string& failure) {
    if (!failure.empty()) throw AccountError(failure);
}

}  // namespace

HostAccounts::HostAccounts(fs::path root, const core::Clock& clock, std::ostream& log)
    : root_(std::move(root)), throttle_(root_ / "sign_in_attempts.json", clock), log_(log) {}

// R, with R and R/users made: every operation starts here.
fs::path HostAccounts::preparedRoot() const {
    ensureAppDirs(root_);
    return root_;
}

AuthBootstrap HostAccounts::bootstrap() {
    const fs::path root = preparedRoot();
    AuthBootstrap boot;
    boot.dataRoot = root.string();
    // The import is only tried while there are no accounts; once any account exists, it is not
    // tried again.
    if (loadUsersFile(root).users.empty()) {
        boot.migrated = migrateLegacyDocuments(root, userDocumentsFolder(), log_);
    }
    // The file is read again after the import, so an account the import created appears in the
    // list.
    const UsersFile file = loadUsersFile(root);
    for (const auto& u : file.users) boot.users.push_back(toPublic(u));
    // A remembered id whose account is gone is ignored: currentUser stays empty and the file is
    // left as it is.
    if (const auto id = readCurrentUserId(root)) {
        if (const UserRecord* record = findById(file, *id)) {
            ensureUserDirs(root, record->id);
            boot.currentUser = toPublic(*record);
        }
    }
    return boot;
}

AuthSession HostAccounts::registerUser(const std::string& username, const std::string& password,
                                       const std::optional<std::string>& displayName) {
    const fs::path root = preparedRoot();
    const std::string name = normalizedUsername(username);
    refuseIf(usernameRuleFailure(name));
    refuseIf(passwordRuleFailure(password));
    UsersFile file = loadUsersFile(root);
    if (findByName(file, name)) throw AccountError("That username is already taken.");

    UserRecord record;
    record.id = newUserIdNow(file);
    record.createdAt = nowIso();
    record.updatedAt = record.createdAt;
    record.username = name;
    // A missing or blank display name falls back to the normalized user name. That fallback must
    // then pass the display-name rules too.
    const std::string shown = displayName ? std::string(core::trimJs(*displayName)) : std::string();
    record.displayName = shown.empty() ? name : shown;
    refuseIf(displayNameRuleFailure(record.displayName));
    record.passwordHash = hashPassword(password);

    // If making the folders throws, the record is never saved, so a saved account has its folders.
    ensureUserDirs(root, record.id);
    file.users.push_back(record);
    saveUsersFile(root, file);
    writeCurrentUser(root, record.id);
    return sessionOf(root, record);
}

AuthSession HostAccounts::login(const std::string& username, const std::string& password) {
    const fs::path root = preparedRoot();
    const std::string name = normalizedUsername(username);
    if (name.empty() || password.empty()) {
        throw AccountError("Username and password are required.");
    }
    // While the name must wait, the password is not even looked at.
    if (auto wait = throttle_.refusal(name)) throw AccountError(*wait);
    const UsersFile file = loadUsersFile(root);
    const UserRecord* record = findByName(file, name);
    // An unknown name counts as a failure for that name, just as a wrong password does, so
    // guessing names is slowed too.
    if (!record || !verifyPassword(record->passwordHash, password)) {
        throttle_.recordFailure(name);
        throw AccountError(kInvalidCredentials);
    }
    throttle_.recordSuccess(name);
    ensureUserDirs(root, record->id);
    writeCurrentUser(root, record->id);
    return sessionOf(root, *record);
}

void HostAccounts::logout() {
    // Logging out without a remembered sign-in succeeds, because a missing file is not a removal
    // error.
    clearCurrentUser(preparedRoot());
}

}  // namespace orvex::host
