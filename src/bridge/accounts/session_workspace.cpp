/*
 * Builds the "session" workspace over accounts kept under a data folder and returns a function
 * that reports who is signed in. One shared Session block owns the clock, the accounts and the
 * session store. The state reader, each action and the returned function all hold a pointer to
 * that block, so it lives as long as any of them does. Account refusals become CommandError text.
 */
#include "bridge/accounts/session_workspace.hpp"

#include <memory>

#include "bridge/common/workspace_channel.hpp"
#include "host/accounts/account_service.hpp"
#include "host/platform/system_clock.hpp"

namespace orvex::bridge {

namespace {

// Runs an account operation, turning its refusal into the command's failure text.
template <class Fn>
auto answering(Fn fn) {
    try {
        return fn();
    } catch (const workspace::AccountError& e) {
        throw CommandError(e.what());
    }
}

// The accounts and the session over them; all live as long as the table's commands.
struct Session {
    Session(const std::filesystem::path& dataRoot, workspace::UserChangeHook onUserChange)
        : accounts(dataRoot, clock), store(accounts, std::move(onUserChange)) {}

    // Declaration order matters: members are built in this order, and the constructor passes clock
    // to accounts and accounts to store. Moving a member up would hand its neighbour an object not
    // yet constructed.
    host::SystemClock clock;
    host::HostAccounts accounts;
    workspace::AuthSessionStore store;
};

}  // namespace

SignedInUser registerSessionWorkspace(CommandTable& table, const std::filesystem::path& dataRoot,
                                      workspace::UserChangeHook onUserChange) {
    auto session = std::make_shared<Session>(dataRoot, std::move(onUserChange));
    workspace::AuthSessionStore& store = session->store;

    Workspace ws;
    ws.prefix = "session";
    ws.state = [session] { return Json(session->store.state()); };
    ws.actions.add("bootstrap", [session, &store] { store.bootstrap(); });
    ws.actions.add(
        "login",
        [session, &store](const std::string& username, const std::string& password) {
            answering([&] { store.login(username, password); });
        },
        required<std::string>("username"), required<std::string>("password"));
    ws.actions.add(
        "register",
        [session, &store](const std::string& username, const std::string& password,
                          const std::optional<std::string>& displayName) {
            answering([&] { store.registerUser(username, password, displayName); });
        },
        required<std::string>("username"), required<std::string>("password"),
        optional<std::string>("displayName"));
    ws.actions.add("logout", [session, &store] { store.logout(); });
    ws.actions.add("clearError", [session, &store] { store.clearError(); });
    ws.actions.add("dismissMigrationNote", [session, &store] { store.dismissMigrationNote(); });
    registerWorkspace(table, std::move(ws));
    // The store is read on each call, not once, so the result reflects later logins and logouts.
    // It is empty while no user is signed in.
    return [session]() -> std::optional<std::string> { return session->store.signedInUserId(); };
}

}  // namespace orvex::bridge
