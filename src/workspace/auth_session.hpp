#pragma once
// The session state of the interface: who is signed in, which accounts the sign-in screen offers,
// and the last failure. Every change of user (sign-in, registration, sign-out) goes through one
// hook, which the application uses to switch the storage-key scope and empty the stores that hold
// the previous user's data.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "workspace/account_port.hpp"
#include "workspace/account_records.hpp"

namespace orvex::workspace {

enum class SessionStatus { Booting, LoggedOut, LoggedIn, Error };
std::span<const std::string_view> namesOf(SessionStatus);
void to_json(Json& j, SessionStatus v);
void from_json(const Json& j, SessionStatus& v);

struct SessionState {
    SessionStatus status = SessionStatus::Booting;
    Nullable<PublicUser> user;
    std::vector<PublicUser> users;
    Nullable<std::string> dataRoot;
    Nullable<std::string> documentsRoot;
    bool migrated = false;
    Nullable<std::string> error;
    bool busy = false;
};
#define ORVEX_FIELDS_SessionState(F) \
    F(status) F(user) F(users) F(dataRoot) F(documentsRoot) F(migrated) F(error) F(busy)

void to_json(Json& j, const SessionState& v);
void from_json(const Json& j, SessionState& v);

// Called with the new user's id, or nullopt when nobody is signed in any more.
using UserChangeHook = std::function<void(const std::optional<std::string>& userId)>;

class AuthSessionStore {
  public:
    AuthSessionStore(AccountPort& accounts, UserChangeHook onUserChange);

    const SessionState& state() const { return state_; }
    // The signed-in user's id; nothing before start-up, while signed out or after a failure.
    std::optional<std::string> signedInUserId() const;

    // Reads the accounts and the remembered user from the host. Failures land in the state.
    void bootstrap();
    // Sign-in and registration throw AccountError on failure (after recording it in the state).
    void login(const std::string& username, const std::string& password);
    void registerUser(const std::string& username, const std::string& password,
                      const std::optional<std::string>& displayName);
    // Sign-out failures are recorded in the state, not thrown.
    void logout();
    void clearError() { state_.error.reset(); }
    void dismissMigrationNote() { state_.migrated = false; }

  private:
    void switchUser(const std::optional<std::string>& userId);
    void signedIn(const AuthSession& session);

    AccountPort& accounts_;
    UserChangeHook onUserChange_;
    SessionState state_;
    // The user the hook was last told about; empty before the first change.
    std::optional<std::optional<std::string>> scope_;
};

}  // namespace orvex::workspace
