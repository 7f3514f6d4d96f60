/*
 * Keeps the interface's session state in step with the account port. bootstrap reads the
 * remembered user, login and registerUser sign in, and logout signs out. Each change of user
 * passes through switchUser, which records the scope and calls the hook, so bootstrap can skip the
 * hook when the same user comes back. Sign-in and registration record failures in the state and
 * rethrow them as AccountError, while bootstrap and logout only record them. SessionStatus is
 * written to JSON as one of four lowercase names, in enum order.
 */
#include "workspace/auth_session.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "core/common/member_count.hpp"

namespace orvex::workspace {

using core::getField;
using core::putField;

namespace {

// Indexed by the SessionStatus value, so the order must match the enum: Booting is index 0 and
// Error is index 3.
constexpr std::array<std::string_view, 4> kSessionStatusNames{"booting", "logged_out", "logged_in",
                                                              "error"};

// Runs `step`; on failure records the text, clears busy and rethrows it as an AccountError.
template <class Step>
void recordingFailure(SessionState& state, Step step) {
    try {
        step();
    } catch (const std::exception& failure) {
        // busy is cleared here because login and registerUser set it before the step, and only
        // signedIn clears it on success.
        state.busy = false;
        state.error = std::string(failure.what());
        // Only std::exception is caught; the original exception type is lost and only its text
        // carries over.
        throw AccountError(failure.what());
    }
}

}  // namespace

std::span<const std::string_view> namesOf(SessionStatus) {
    return kSessionStatusNames;
}

void to_json(Json& j, SessionStatus v) {
    // Casts the enum straight to an index, so it relies on the enum values running from 0 to 3.
    j = std::string(kSessionStatusNames[static_cast<std::size_t>(v)]);
}

void from_json(const Json& j, SessionStatus& v) {
    const auto text = j.get<std::string>();
    const auto it = std::find(kSessionStatusNames.begin(), kSessionStatusNames.end(), text);
    if (it == kSessionStatusNames.end()) {
        // An unknown name fails like any other JSON conversion error and carries the offending
        // text.
        throw Json::other_error::create(501, "unknown value \"" + text + "\"", &j);
    }
    // The position in the table is the enum value; for example, "logged_in" at index 2 gives
    // LoggedIn.
    v = static_cast<SessionStatus>(it - kSessionStatusNames.begin());
}

ORVEX_CHECK_FIELDS(SessionState, ORVEX_FIELDS_SessionState);
ORVEX_RECORD_JSON(SessionState, ORVEX_FIELDS_SessionState)

AuthSessionStore::AuthSessionStore(AccountPort& accounts, UserChangeHook onUserChange)
    : accounts_(accounts), onUserChange_(std::move(onUserChange)) {}

std::optional<std::string> AuthSessionStore::signedInUserId() const {
    // Booting, LoggedOut and Error all yield nothing, even if a user record is still in the state.
    if (state_.status != SessionStatus::LoggedIn || !state_.user) return std::nullopt;
    return state_.user->id;
}

void AuthSessionStore::switchUser(const std::optional<std::string>& userId) {
    // scope_ becomes engaged even for nullopt, so a later bootstrap with no user sees an unchanged
    // scope and skips the hook.
    scope_ = userId;
    if (onUserChange_) onUserChange_(userId);
}

void AuthSessionStore::bootstrap() {
    state_.status = SessionStatus::Booting;
    state_.error.reset();
    try {
        AuthBootstrap boot = accounts_.bootstrap();
        std::optional<std::string> userId;
        if (boot.currentUser) userId = boot.currentUser->id;
        // A repeated start-up (the interface reloaded) with the same user keeps that user's
        // stores; any other user gets fresh ones.
        if (!scope_ || *scope_ != userId) switchUser(userId);
        // Status follows the remembered user: an id means LoggedIn, and none means LoggedOut.
        state_.status = userId ? SessionStatus::LoggedIn : SessionStatus::LoggedOut;
        state_.user = std::move(boot.currentUser);
        state_.users = std::move(boot.users);
        state_.dataRoot = std::move(boot.dataRoot);
        state_.migrated = boot.migrated;
        state_.error.reset();
    } catch (const std::exception& failure) {
        // On failure the previous user, account list and roots stay in the state; only status and
        // error change.
        state_.status = SessionStatus::Error;
        state_.error = std::string(failure.what());
    }
}

void AuthSessionStore::signedIn(const AuthSession& session) {
    // Unlike bootstrap, sign-in always calls the hook, even when the same user signs in again.
    switchUser(session.user.id);
    state_.status = SessionStatus::LoggedIn;
    state_.user = session.user;
    state_.documentsRoot = session.documentsRoot;
    state_.dataRoot = session.dataRoot;
    state_.busy = false;
}

void AuthSessionStore::login(const std::string& username, const std::string& password) {
    state_.busy = true;
    state_.error.reset();
    recordingFailure(state_, [&] {
        signedIn(accounts_.login(username, password));
        // A second bootstrap refreshes the account list. If it throws, the user is already signed
        // in, but the failure is still recorded and rethrown.
        state_.users = accounts_.bootstrap().users;
    });
}

void AuthSessionStore::registerUser(const std::string& username, const std::string& password,
                                    const std::optional<std::string>& displayName) {
    state_.busy = true;
    state_.error.reset();
    recordingFailure(state_, [&] {
        const AuthSession session = accounts_.registerUser(username, password, displayName);
        signedIn(session);
        // Removes any entry with the same id before appending, so the list never holds the new
        // user twice.
        std::erase_if(state_.users, [&](const PublicUser& u) { return u.id == session.user.id; });
        state_.users.push_back(session.user);
    });
}

void AuthSessionStore::logout() {
    state_.busy = true;
    state_.error.reset();
    try {
        // If the host refuses, the user stays signed in, and only busy and error change.
        accounts_.logout();
    } catch (const std::exception& failure) {
        state_.busy = false;
        state_.error = std::string(failure.what());
        return;
    }
    switchUser(std::nullopt);
    state_.status = SessionStatus::LoggedOut;
    state_.user.reset();
    state_.documentsRoot.reset();
    state_.busy = false;
    state_.migrated = false;
    try {
        AuthBootstrap boot = accounts_.bootstrap();
        state_.users = std::move(boot.users);
        state_.dataRoot = std::move(boot.dataRoot);
    } catch (const std::exception&) {
        // The list of accounts stays as it was; signing out itself succeeded.
    }
}

}  // namespace orvex::workspace
