/*
 * Registers the account commands and the "session" workspace over one shared host accounts object,
 * so both act on the same accounts. Each command lambda captures that shared pointer, which keeps
 * the accounts alive as long as the table holds the command. The session also owns its store in a
 * shared block that every action captures. Account refusals raised while a command runs reach the
 * caller as CommandError text through answering; other exceptions pass through unchanged.
 */
#include "bridge/accounts/auth_commands.hpp"

#include <memory>

#include "bridge/common/workspace_channel.hpp"
#include "host/accounts/account_service.hpp"

namespace orvex::bridge {

namespace {

using workspace::AccountError;

// Runs an account operation, turning its refusal into the command's failure text.
template <class Fn>
auto answering(Fn fn) {
    // The return type is deduced from fn, so the one wrapper serves operations that return a value
    // and ones that return void, such as logout. Only AccountError is translated, and its message
    // is kept.
    try {
        return fn();
    } catch (const AccountError& e) {
        throw CommandError(e.what());
    }
}

void registerCommands(CommandTable& table, const std::shared_ptr<host::HostAccounts>& accounts) {
    table.add("auth_bootstrap",
              [accounts] { return answering([&] { return accounts->bootstrap(); }); });
    table.add(
        "auth_register",
        [accounts](const std::string& username, const std::string& password,
                   const std::optional<std::string>& displayName) {
            return answering(
                [&] { return accounts->registerUser(username, password, displayName); });
        },
        required<std::string>("username"), required<std::string>("password"),
        optional<std::string>("displayName"));
    table.add(
        "auth_login",
        [accounts](const std::string& username, const std::string& password) {
            return answering([&] { return accounts->login(username, password); });
        },
        required<std::string>("username"), required<std::string>("password"));
    table.add("auth_logout", [accounts] { answering([&] { accounts->logout(); }); });
    table.add("auth_current_user", [accounts] {
        // The explicit Json return type makes both branches agree: a signed-in user is converted
        // to its JSON form, and no user gives JSON null.
        return answering([&]() -> Json {
            const auto user = accounts->currentUser();
            return user ? Json(*user) : Json(nullptr);
        });
    });
    table.add("auth_list_users",
              [accounts] { return answering([&] { return accounts->listUsers(); }); });
    table.add("auth_user_paths",
              [accounts] { return answering([&] { return accounts->userPaths(); }); });
}

void registerSession(CommandTable& table, const std::shared_ptr<host::HostAccounts>& accounts,
                     workspace::UserChangeHook onUserChange) {
    // The store refers to the accounts it was given; both live as long as the table's commands.
    struct Session {
        std::shared_ptr<host::HostAccounts> accounts;
        workspace::AuthSessionStore store;
    };
    // The store is built over the same accounts object that the Session's shared pointer holds, so
    // keeping the Session alive keeps both.
    auto session = std::make_shared<Session>(
        Session{accounts, workspace::AuthSessionStore(*accounts, std::move(onUserChange))});
    workspace::AuthSessionStore& store = session->store;

    Workspace ws;
    ws.prefix = "session";
    // The state reader and every action capture `session` by value. That copy of the shared
    // pointer is what keeps the store alive after this function returns.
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
}

}  // namespace

void registerAuthCommands(CommandTable& table, workspace::UserChangeHook onUserChange) {
    // One accounts object serves both registrations, so a login through auth_login and the
    // session's state see the same accounts.
    auto accounts = std::make_shared<host::HostAccounts>();
    registerCommands(table, accounts);
    registerSession(table, accounts, std::move(onUserChange));
}

}  // namespace orvex::bridge
