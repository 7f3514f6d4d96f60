/*
 * Drives the session commands that registerSessionWorkspace adds to a CommandTable over a
 * temporary home, and checks what they return and what they leave on disk. The fixture records
 * three things: every user-change callback as an optional id, with nullopt meaning signed out;
 * every successful result; and the signedIn function the registration returns. ok and failure
 * dispatch a command and assert its outcome. session unwraps the "state" from a session_call
 * reply. The tests walk through sign-in, registration, sign-out, start-up errors and migration,
 * then search output, results and files for any password or hash.
 */
#include "bridge/accounts/session_workspace.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "../../host/temp_home.hpp"

namespace orvex::bridge {
namespace {

namespace fs = std::filesystem;
using Changes = std::vector<std::optional<std::string>>;

// Members are initialised in declaration order, so temp, changes and table already exist when
// signedIn's initialiser calls registerSessionWorkspace with them.
class SessionCommands : public ::testing::Test {
  protected:
    testing::TempHome temp;
    Changes changes;
    CommandTable table;
    std::vector<Json> results;  // every successful result, for the secrets check
    SignedInUser signedIn = registerSessionWorkspace(
        table, temp.root(),
        [this](const std::optional<std::string>& id) { changes.push_back(id); });

    Json ok(const std::string& command, const Json& args = Json::object()) {
        // Each value is kept in results so SecretsStayInTheAccountList can search every returned
        // result.
        const Outcome out = table.dispatch(command, args);
        EXPECT_TRUE(out.ok) << command << ": " << out.error;
        results.push_back(out.value);
        return out.value;
    }
    std::string failure(const std::string& command, const Json& args = Json::object()) {
        const Outcome out = table.dispatch(command, args);
        EXPECT_FALSE(out.ok) << command;
        return out.error;
    }
    Json session(const std::string& action, const Json& args = Json::object()) {
        return ok("session_call", {{"action", action}, {"args", args}})["state"];
    }
};

// Signing in, registering and signing out happen only in the session, which resets the stores
// of the previous user on every change: no other command can switch the user.
TEST_F(SessionCommands, TheSessionIsTheOnlyWayIn) {
    // The table holds exactly these two names, so no other command can sign anyone in or out.
    EXPECT_EQ(table.names(), (std::vector<std::string>{"session_call", "session_state"}));
}

TEST_F(SessionCommands, ArgumentsAreDecodedBeforeAnythingIsWritten) {
    // The three argument sets are a missing password, a numeric password and a numeric
    // displayName. Each error must name register.
    for (const Json& args :
         {Json{{"username", "alex"}}, Json{{"username", "alex"}, {"password", 123456}},
          Json{{"username", "alex"}, {"password", "secret1"}, {"displayName", 5}}}) {
        EXPECT_NE(
            failure("session_call", {{"action", "register"}, {"args", args}}).find("register"),
            std::string::npos)
            << args;
    }
    // The data folder still does not exist, so none of the refused attempts wrote anything.
    EXPECT_FALSE(fs::exists(temp.root()));
    const Json registered = session(
        "register", {{"username", "alex"}, {"password", "secret1"}, {"displayName", nullptr}});
    // A null displayName is accepted and falls back to the username.
    EXPECT_EQ(registered["user"]["displayName"], "alex");
}

TEST_F(SessionCommands, StatesHaveTheirShapes) {
    // With no accounts, bootstrap gives this exact state; documentsRoot is null while signed out.
    EXPECT_EQ(session("bootstrap"), Json({{"status", "logged_out"},
                                          {"user", nullptr},
                                          {"users", Json::array()},
                                          {"dataRoot", temp.root().string()},
                                          {"documentsRoot", nullptr},
                                          {"migrated", false},
                                          {"error", nullptr},
                                          {"busy", false}}));
    EXPECT_EQ(signedIn(), std::nullopt);
    const Json state = session(
        "register", {{"username", "Alex"}, {"password", "secret1"}, {"displayName", "Alex M"}});
    const Json user = state["user"];
    std::vector<std::string> keys;
    for (const auto& [key, value] : user.items()) keys.push_back(key);
    // The user object has exactly these four keys in this order, so no hash or password reaches
    // the state.
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "username", "displayName", "createdAt"}));
    EXPECT_EQ(state["documentsRoot"],
              (temp.root() / "users" / user["id"].get<std::string>() / "documents").string());
    EXPECT_EQ(signedIn(), user["id"].get<std::string>());
    session("logout");
    EXPECT_EQ(signedIn(), std::nullopt);
    // A wrong password fails with a message that does not say which field was wrong, and no one is
    // signed in.
    EXPECT_EQ(failure("session_call", {{"action", "login"},
                                       {"args", {{"username", "alex"}, {"password", "secret2"}}}}),
              "Invalid username or password.");
    EXPECT_EQ(signedIn(), std::nullopt);
    // "ALEX" signs into the account registered as "Alex" and returns the same user object, so
    // username matching ignores case.
    EXPECT_EQ(session("login", {{"username", "ALEX"}, {"password", "secret1"}})["user"], user);
}

TEST_F(SessionCommands, TheSessionFollowsSignInRegistrationAndSignOut) {
    // Before bootstrap, the state is "booting".
    Json state = ok("session_state")["state"];
    EXPECT_EQ(state["status"], "booting");
    state = session("bootstrap");
    EXPECT_EQ(state["status"], "logged_out");
    EXPECT_EQ(state["user"], nullptr);
    EXPECT_EQ(state["dataRoot"], temp.root().string());
    // Bootstrap with no one signed in fires the callback once, with nullopt.
    EXPECT_EQ(changes, Changes{std::nullopt});

    state = session("register",
                    {{"username", "ann"}, {"password", "secret1"}, {"displayName", "Ann Marie"}});
    const std::string ann = state["user"]["id"];
    EXPECT_EQ(state["status"], "logged_in");
    EXPECT_EQ(state["documentsRoot"], (temp.root() / "users" / ann / "documents").string());
    EXPECT_EQ(state["users"].size(), 1u);
    EXPECT_EQ(state["busy"], false);
    EXPECT_EQ(changes.back(), ann);

    state = session("logout");
    EXPECT_EQ(state["status"], "logged_out");
    EXPECT_EQ(state["user"], nullptr);
    EXPECT_EQ(state["documentsRoot"], nullptr);
    EXPECT_EQ(changes.back(), std::nullopt);

    state = session("register", {{"username", "bob"}, {"password", "secret2"}});
    const std::string bob = state["user"]["id"];
    EXPECT_EQ(state["users"].size(), 2u);
    session("logout");

    // A refused sign-in is the command's failure and stays in the state until cleared.
    EXPECT_EQ(failure("session_call", {{"action", "login"},
                                       {"args", {{"username", "ann"}, {"password", "secret2"}}}}),
              "Invalid username or password.");
    state = ok("session_state")["state"];
    EXPECT_EQ(state["error"], "Invalid username or password.");
    EXPECT_EQ(state["status"], "logged_out");
    EXPECT_EQ(state["busy"], false);
    EXPECT_EQ(session("clearError")["error"], nullptr);

    state = session("login", {{"username", "ann"}, {"password", "secret1"}});
    EXPECT_EQ(state["user"]["id"], ann);
    EXPECT_EQ(state["users"].size(), 2u);
    // There is one entry per change of user: bootstrap, register ann, logout, register bob,
    // logout, login ann. The refused login added nothing.
    EXPECT_EQ(changes, (Changes{std::nullopt, ann, std::nullopt, bob, std::nullopt, ann}));

    // A repeated start-up with the same user keeps that user's stores.
    state = session("bootstrap");
    EXPECT_EQ(state["status"], "logged_in");
    // Still six entries: a repeated bootstrap with the same user fires no callback.
    EXPECT_EQ(changes.size(), 6u);
}

TEST_F(SessionCommands, AStartUpFailureIsTheErrorStatus) {
    // A corrupt users.json turns bootstrap into the error status. rfind with position 0 checks
    // only the prefix.
    testing::writeFile(temp.root() / "users.json", "{not json");
    const Json state = session("bootstrap");
    EXPECT_EQ(state["status"], "error");
    EXPECT_EQ(state["error"].get<std::string>().rfind("Parse users.json failed: ", 0), 0u);
    // With the file gone, a second bootstrap recovers to logged_out.
    fs::remove(temp.root() / "users.json");
    EXPECT_EQ(session("bootstrap")["status"], "logged_out");
}

TEST_F(SessionCommands, TheImportNoteCanBeDismissed) {
    // A file in the old documents folder, plus ORVEX_MIGRATION_PASSWORD, makes bootstrap import
    // the data and sign in as "producer".
    testing::writeFile(temp.home() / "Documents" / "ORVEX-Studio Documents" / "a.txt", "a");
    setenv("ORVEX_MIGRATION_PASSWORD", "install-secret", 1);
    Json state = session("bootstrap");
    EXPECT_EQ(state["migrated"], true);
    EXPECT_EQ(state["status"], "logged_in");
    EXPECT_EQ(state["user"]["username"], "producer");
    EXPECT_EQ(session("dismissMigrationNote")["migrated"], false);
}

// After a session of registrations and sign-ins no password or hash is anywhere but users.json.
TEST_F(SessionCommands, SecretsStayInTheAccountList) {
    // The third password is all blanks.
    const std::vector<std::pair<std::string, std::string>> people = {
        {"carla", "carla-pass-1"}, {"dev", "dev-pass-22"}, {"eli", "      "}};
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    testing::writeFile(temp.home() / "Documents" / "ORVEX-Studio Documents" / "a.txt", "a");
    setenv("ORVEX_MIGRATION_PASSWORD", "install-secret", 1);
    session("bootstrap");
    // Each person goes through register, logout, login, a refused login with one extra character,
    // bootstrap and a state read, so every path that might print or return a password runs.
    for (const auto& [name, password] : people) {
        session("register", {{"username", name}, {"password", password}});
        session("logout");
        session("login", {{"username", name}, {"password", password}});
        failure("session_call", {{"action", "login"},
                                 {"args", {{"username", name}, {"password", password + "x"}}}});
        session("bootstrap");
        ok("session_state");
    }
    const std::string output =
        ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();

    std::vector<std::string> secrets = {"install-secret"};
    for (const auto& [name, password] : people) secrets.push_back(password);
    const Json users = Json::parse(testing::readFile(temp.root() / "users.json"));
    for (const auto& u : users["users"]) {
        const std::string hash = u["passwordHash"];
        secrets.push_back(hash);
        // The text after the last '$' is checked as well, in case the hash is written without its
        // prefix.
        secrets.push_back(hash.substr(hash.rfind('$') + 1));  // the hash part alone
    }
    // Four accounts (three people plus the migrated "producer") give 1 + 3 + 2×4 = 12 secrets.
    ASSERT_EQ(secrets.size(), 1u + people.size() + 2 * (people.size() + 1));

    for (const auto& secret : secrets) {
        // A password of blanks cannot be told apart from indentation; the others stand for it.
        if (secret.find_first_not_of(' ') == std::string::npos) continue;
        // Each secret is searched in the captured output, in every result's dump, and in every
        // regular file under the home except users.json, including the imported source file.
        EXPECT_EQ(output.find(secret), std::string::npos) << "printed: " << secret;
        for (const Json& result : results) {
            EXPECT_EQ(result.dump().find(secret), std::string::npos) << "in a result: " << secret;
        }
        for (const auto& entry : fs::recursive_directory_iterator(temp.home())) {
            if (!entry.is_regular_file() || entry.path() == temp.root() / "users.json") continue;
            EXPECT_EQ(testing::readFile(entry.path()).find(secret), std::string::npos)
                << entry.path() << " holds " << secret;
        }
    }
    // The account list holds hashes, never the passwords themselves.
    for (const auto& [name, password] : people) {
        // A blank password is skipped for the same reason as above.
        if (password.find_first_not_of(' ') == std::string::npos) continue;
        // users.json must not contain any password in plain text.
        EXPECT_EQ(testing::readFile(temp.root() / "users.json").find(password), std::string::npos);
    }
}

}  // namespace
}  // namespace orvex::bridge
