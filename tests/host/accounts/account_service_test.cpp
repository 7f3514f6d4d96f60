/*
 * Exercises the account service end to end against a throwaway home folder: registration rules,
 * sign-in and sign-out, the files the store writes, password hashing and the one-time import of a
 * legacy documents folder. Each test builds a fresh HostAccounts over the fixture's temporary
 * root, drives it through its public calls and then checks either the returned values, the failure
 * text or the JSON files on disk. Most state checks go through bootstrap(), which rereads the
 * store, so they see what was persisted rather than anything cached. The legacy tests switch the
 * import on through the ORVEX_MIGRATION_PASSWORD environment variable before the first bootstrap.
 */
#include "host/accounts/account_service.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <regex>
#include <sstream>

#include "../temp_home.hpp"
#include "host/accounts/account_store.hpp"
#include "host/accounts/legacy_migration.hpp"
#include "host/accounts/password_hash.hpp"
#include "host/platform/system_clock.hpp"

namespace orvex::host {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::TempHome;
using testing::writeFile;
using workspace::AccountError;

// The failure text of `fn`, or "" when it succeeds.
template <class Fn>
std::string failureOf(Fn fn) {
    // Only AccountError is caught, so any other exception escapes and fails the test instead of
    // counting as a refusal.
    try {
        fn();
    } catch (const AccountError& e) {
        return e.what();
    }
    // An empty result therefore means the call returned normally; no expected failure text is ever
    // empty.
    return "";
}

// A clock the test moves by hand.
struct ManualClock final : core::Clock {
    // Fixed start so stamps and ids are repeatable; tests add to ms to step past sign-in waits.
    std::int64_t ms = 1700000000000;
    std::int64_t nowMs() const override { return ms; }
};

// Members are initialised in declaration order, so temp, log and clock must stay above accounts,
// which is built from all three.
class Accounts : public ::testing::Test {
  protected:
    TempHome temp;
    std::ostringstream log;
    ManualClock clock;
    HostAccounts accounts{temp.root(), clock, log};

    // Each call runs bootstrap(), so these helpers report what the files hold right now.
    std::vector<workspace::PublicUser> users() { return accounts.bootstrap().users; }
    std::optional<workspace::PublicUser> current() { return accounts.bootstrap().currentUser; }
};

// An id is "usr_" then two lowercase hex parts joined by an underscore, with no padding: for 0
// both parts are "0".
TEST(AccountIds, HexOfTheMillisecondsAndOfTheMixedLowBits) {
    EXPECT_EQ(newUserId(1700000000000), "usr_18bcfe56800_83c4e800");
    // 1 × 0x9E3779B1 keeps its low 32 bits; 0 has no leading zeros to drop.
    EXPECT_EQ(newUserId(1), "usr_1_9e3779b1");
    EXPECT_EQ(newUserId(0), "usr_0_0");
}

// Account stamps: UTC to the second, as the accounts file has always held them.
TEST(AccountStamps, UtcSecondsFromTheSystemClock) {
    const struct {
        std::int64_t ms;
        const char* text;
    } cases[] = {
        {0, "1970-01-01T00:00:00Z"},
        {1700000000999, "2023-11-14T22:13:20Z"},  // milliseconds dropped, never rounded up
        {951782400000, "2000-02-29T00:00:00Z"},
    };
    // The second case shows the fraction being cut off: 999 ms still prints as second 20.
    for (const auto& c : cases) EXPECT_EQ(isoSeconds(c.ms), c.text) << c.ms;
    // before is truncated to a whole second because nowIso() drops milliseconds; without this, a
    // stamp taken in the same second could sort below it.
    const std::int64_t before = SystemClock().nowMs() / 1000 * 1000;
    const std::string now = nowIso();
    const std::int64_t after = SystemClock().nowMs();
    // The fixed-width stamps compare as strings in time order, which is what makes the GE and LE
    // checks meaningful.
    EXPECT_TRUE(std::regex_match(now, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)"))) << now;
    EXPECT_GE(now, isoSeconds(before));
    EXPECT_LE(now, isoSeconds(after));
}

// One row of the parameterised registration table; name becomes the gtest parameter name, so it
// must stay a plain identifier.
struct RegistrationCase {
    const char* name;
    std::string username;
    std::string password;
    std::optional<std::string> displayName;
    // The exact text expected from AccountError, compared as a whole string.
    std::string failure;  // empty: accepted
};

class Registration : public Accounts, public ::testing::WithParamInterface<RegistrationCase> {};

// A refused registration must leave no users.json and no current_user.json, so validation has to
// finish before anything is written.
TEST_P(Registration, AppliesTheRulesInOrderAndRefusesWithoutWriting) {
    const RegistrationCase& c = GetParam();
    EXPECT_EQ(failureOf([&] { accounts.registerUser(c.username, c.password, c.displayName); }),
              c.failure);
    const bool accepted = c.failure.empty();
    EXPECT_EQ(fs::exists(temp.root() / "users.json"), accepted);
    EXPECT_EQ(fs::exists(temp.root() / "current_user.json"), accepted);
    if (accepted) {
        const auto all = users();
        ASSERT_EQ(all.size(), 1u);
        // An accepted name must also sign in with the same raw input, trimming included, and land
        // on the single stored record.
        EXPECT_TRUE(accounts.login(c.username, c.password).user.id == all[0].id);
    }
}

// Seven bytes, comfortably above the six-byte minimum, so rows about names are never refused for
// the password.
const std::string kPassword = "secret1";

// Rows cover both sides of each limit: username 3 to 40 after trimming, password 6 to 128 bytes
// untrimmed, display name at most 80 after trimming.
INSTANTIATE_TEST_SUITE_P(
    Rules, Registration,
    ::testing::Values(
        RegistrationCase{
            "TwoLetters", "ab", kPassword, {}, "Username must be at least 3 characters."},
        RegistrationCase{"TwoLettersAfterTrim",
                         "  ab  ",
                         kPassword,
                         {},
                         "Username must be at least 3 characters."},
        RegistrationCase{"ThreeLetters", "abc", kPassword, {}, ""},
        RegistrationCase{"FortyLetters", std::string(40, 'a'), kPassword, {}, ""},
        RegistrationCase{"FortyOneLetters",
                         std::string(41, 'a'),
                         kPassword,
                         {},
                         "Username must be at most 40 characters."},
        RegistrationCase{"InnerSpace",
                         "ab cd",
                         kPassword,
                         {},
                         "Username may only contain letters, numbers, @, ., _, or -."},
        // Length is judged first: a short name with a bad character is "too short".
        RegistrationCase{
            "ShortAndBadCharacter", "a!", kPassword, {}, "Username must be at least 3 characters."},
        RegistrationCase{"FortyAfterTrim", std::string(40, 'a') + " ", kPassword, {}, ""},
        RegistrationCase{"LongWithInnerSpace",
                         std::string(20, 'a') + " " + std::string(20, 'a'),
                         kPassword,
                         {},
                         "Username must be at most 40 characters."},
        RegistrationCase{"NonAsciiLetters",
                         "jos\xc3\xa9",
                         kPassword,
                         {},
                         "Username may only contain letters, numbers, @, ., _, or -."},
        RegistrationCase{"AllowedPunctuation", "a.b_c-d@e", kPassword, {}, ""},
        RegistrationCase{
            "FiveBytePassword", "alex", "12345", {}, "Password must be at least 6 characters."},
        RegistrationCase{"SixBytePassword", "alex", "123456", {}, ""},
        RegistrationCase{"SixSpacesPassword", "alex", "      ", {}, ""},
        RegistrationCase{
            "FiveSpacesPassword", "alex", "     ", {}, "Password must be at least 6 characters."},
        RegistrationCase{"Password128", "alex", std::string(128, 'p'), {}, ""},
        RegistrationCase{"Password129", "alex", std::string(129, 'p'), {}, "Password is too long."},
        // Three two-byte characters are six bytes.
        RegistrationCase{"ThreeTwoBytePassword", "alex", "\xc3\xa9\xc3\xa9\xc3\xa9", {}, ""},
        RegistrationCase{"DisplayName80", "alex", kPassword, std::string(80, 'd'), ""},
        RegistrationCase{"DisplayName81", "alex", kPassword, std::string(81, 'd'),
                         "Display name is too long."},
        RegistrationCase{"DisplayName81Trimmed", "alex", kPassword,
                         "  " + std::string(80, 'd') + "  ", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The displayName falls back to the stored, lowercased username rather than the text that was
// typed.
TEST_F(Accounts, NamesAreStoredTrimmedAndLowerCasedAndSignInIgnoresCase) {
    const auto session = accounts.registerUser("  Alex.Moreno  ", kPassword, std::nullopt);
    EXPECT_EQ(session.user.username, "alex.moreno");
    EXPECT_EQ(session.user.displayName, "alex.moreno");
    // Sign-in trims and lowercases the name the same way, including tabs.
    EXPECT_EQ(accounts.login("ALEX.MORENO", kPassword).user.id, session.user.id);
    EXPECT_EQ(accounts.login(" alex.moreno\t", kPassword).user.id, session.user.id);
}

TEST_F(Accounts, DisplayNameIsTrimmedAndABlankOneBecomesTheUsername) {
    // A missing, empty or all-blank display name falls back to the username; inner spaces of a
    // real name are kept.
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        {std::nullopt, "user0"},
        {"", "user1"},
        {"   \t ", "user2"},
        {"  Ann Marie Lee ", "Ann Marie Lee"}};
    // The counter gives user0, user1 and so on, matching the expected fallbacks in order.
    int i = 0;
    for (const auto& [given, expected] : cases) {
        const auto session = accounts.registerUser("user" + std::to_string(i++), kPassword, given);
        EXPECT_EQ(session.user.displayName, expected);
    }
}

// Uniqueness is judged after trimming and lowercasing, so every variant collides with "alex".
TEST_F(Accounts, ANameTakenAcrossCaseAndBlanksIsRefused) {
    accounts.registerUser("alex", kPassword, std::nullopt);
    for (const char* name : {"alex", "ALEX", " Alex ", "\talex\n"}) {
        EXPECT_EQ(failureOf([&] { accounts.registerUser(name, "another1", std::nullopt); }),
                  "That username is already taken.")
            << name;
    }
    // None of the refused attempts added a record.
    EXPECT_EQ(users().size(), 1u);
}

// Passwords are compared byte for byte with no trimming, and an unknown name fails with the same
// text as a wrong password.
TEST_F(Accounts, PasswordsMustMatchExactlyAndFailuresShareOneText) {
    accounts.registerUser("alex", "      ", std::nullopt);
    accounts.logout();
    const std::pair<std::string, std::string> refused[] = {
        {"alex", "     "}, {"alex", "       "}, {"alex", "\t     "}, {"nobody", "      "}};
    for (const auto& [name, password] : refused) {
        EXPECT_EQ(failureOf([&] { accounts.login(name, password); }),
                  "Invalid username or password.")
            << name << " [" << password << "]";
    }
    // Blank or empty input is refused with its own text, and the username is trimmed before this
    // check.
    for (const auto& [name, password] :
         {std::pair<std::string, std::string>{"", "      "}, {"   ", "      "}, {"alex", ""}}) {
        EXPECT_EQ(failureOf([&] { accounts.login(name, password); }),
                  "Username and password are required.");
    }
    // Failed sign-ins never set a current user, and the earlier logout cleared the one from
    // registration.
    EXPECT_FALSE(current().has_value());
    // Without this step the correct password would still be held back by the earlier failed
    // attempts for alex.
    clock.ms += signInDelayMs(kFreeSignInFailures);  // the failures above made the name wait
    EXPECT_EQ(accounts.login("alex", "      ").user.username, "alex");
    EXPECT_EQ(current()->username, "alex");
}

// Sign-out is allowed with nobody signed in, both before any account exists and after a completed
// sign-out.
TEST_F(Accounts, SignOutWhenNobodyIsSignedInSucceeds) {
    EXPECT_EQ(failureOf([&] { accounts.logout(); }), "");
    accounts.registerUser("alex", kPassword, std::nullopt);
    accounts.logout();
    // Signing out works by removing current_user.json.
    EXPECT_FALSE(fs::exists(temp.root() / "current_user.json"));
    EXPECT_EQ(failureOf([&] { accounts.logout(); }), "");
    EXPECT_FALSE(current().has_value());
}

// A current-user file pointing at an unknown id is read as nobody signed in, and no folder is
// created for that id.
TEST_F(Accounts, ACurrentUserFileNamingAMissingAccountMeansNobody) {
    accounts.registerUser("alex", kPassword, std::nullopt);
    writeFile(temp.root() / "current_user.json",
              R"({"userId": "usr_gone", "loggedInAt": "2026-12-14T18:05:09Z"})");
    const auto boot = accounts.bootstrap();
    EXPECT_FALSE(boot.currentUser.has_value());
    EXPECT_EQ(boot.users.size(), 1u);
    EXPECT_FALSE(fs::exists(temp.root() / "users" / "usr_gone"));
}

// rfind(prefix, 0) == 0 is a starts-with test; only the prefix of each parse error is fixed.
TEST_F(Accounts, UnreadableFilesFailWithTheirTexts) {
    writeFile(temp.root() / "users.json", R"({"version": "auth-1.0.0"})");
    EXPECT_EQ(failureOf([&] { accounts.bootstrap(); }).rfind("Parse users.json failed: ", 0), 0u);
    writeFile(temp.root() / "users.json", R"({"version": "auth-1.0.0", "users": [], "extra": 1})");
    // An unknown extra key is accepted, while a missing users array is not.
    EXPECT_TRUE(users().empty());
    writeFile(temp.root() / "current_user.json", R"({"userId": "usr_1"})");
    // A current-user record without loggedInAt counts as unreadable.
    EXPECT_EQ(failureOf([&] { accounts.bootstrap(); }).rfind("Parse current_user failed: ", 0), 0u);
}

// Both a string that is not PHC-formatted at all and a well-formed argon2id header with a bad tail
// are reported, not treated as a wrong password.
TEST_F(Accounts, AStoredHashThatIsNotAPhcStringIsReported) {
    accounts.registerUser("alex", kPassword, std::nullopt);
    UsersFile file = loadUsersFile(temp.root());
    for (const char* broken : {"plain-text", "$argon2id$v=19$m=19456,t=2,p=1$broken"}) {
        file.users[0].passwordHash = broken;
        // The file is rewritten each round so login reads the broken hash from disk.
        saveUsersFile(temp.root(), file);
        EXPECT_EQ(failureOf([&] {
                      accounts.login("alex", kPassword);
                  }).rfind("Invalid stored password hash: ", 0),
                  0u)
            << broken;
    }
}

// Checks the exact layout: data and documents roots, the per-user projects folder, record keys in
// order, and the stamp and hash formats.
TEST_F(Accounts, FilesAreWrittenAsStated) {
    const auto session = accounts.registerUser("alex", kPassword, "Alex");
    const fs::path root = temp.root();
    EXPECT_EQ(session.dataRoot, root.string());
    EXPECT_EQ(session.documentsRoot, (root / "users" / session.user.id / "documents").string());
    EXPECT_TRUE(fs::is_directory(root / "users" / session.user.id / "projects"));

    const std::regex stamp(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)");
    const Json users = Json::parse(readFile(root / "users.json"));
    ASSERT_EQ(users["users"].size(), 1u);
    const Json& record = users["users"][0];
    std::vector<std::string> keys;
    for (const auto& [key, value] : record.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "username", "displayName", "passwordHash",
                                              "createdAt", "updatedAt"}));
    EXPECT_TRUE(std::regex_match(record["createdAt"].get<std::string>(), stamp));
    // A new record has the same creation and update stamps.
    EXPECT_EQ(record["updatedAt"], record["createdAt"]);
    // The stored hash carries fixed argon2id parameters followed by unpadded base64 salt and
    // digest.
    EXPECT_TRUE(std::regex_match(
        record["passwordHash"].get<std::string>(),
        std::regex(R"(\$argon2id\$v=19\$m=19456,t=2,p=1\$[A-Za-z0-9+/]{22}\$[A-Za-z0-9+/]{43})")));
    // Pretty-printed with two-space indentation, keys in writing order.
    EXPECT_EQ(readFile(root / "users.json"), users.dump(2));
    EXPECT_EQ(users["version"], "auth-1.0.0");

    const Json settings = Json::parse(readFile(root / "users" / session.user.id / "settings.json"));
    // Because the JSON type keeps key order, this checks that settings.json holds exactly these
    // three keys in this order; createdAt is copied from the file, so only its presence is tested.
    EXPECT_EQ(settings.dump(), Json({{"createdAt", settings["createdAt"]},
                                     {"userId", session.user.id},
                                     {"version", "settings-1.0.0"}})
                                   .dump());
    const Json current = Json::parse(readFile(root / "current_user.json"));
    EXPECT_EQ(current["userId"], session.user.id);
    EXPECT_TRUE(std::regex_match(current["loggedInAt"].get<std::string>(), stamp));
    // No temporary files left behind by the replacing writes.
    for (const auto& entry : fs::directory_iterator(root)) {
        // A dot-named entry would be a leftover temporary file; no import runs here, so the
        // migration note cannot trigger this.
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
    }
}

TEST_F(Accounts, EveryHashHasItsOwnSaltAndVerifiesOnlyItsPassword) {
    // Each hash draws its own salt, so the same password never yields the same string twice.
    const std::string first = hashPassword(kPassword);
    const std::string second = hashPassword(kPassword);
    EXPECT_NE(first, second);
    EXPECT_TRUE(verifyPassword(first, kPassword));
    EXPECT_TRUE(verifyPassword(second, kPassword));
    EXPECT_FALSE(verifyPassword(first, "secret2"));
}

// With no legacy folder, bootstrap still creates the users folder, reports no migration and writes
// nothing to the log.
TEST_F(Accounts, FirstStartWithoutLegacyFolder) {
    const auto boot = accounts.bootstrap();
    EXPECT_TRUE(boot.users.empty());
    EXPECT_FALSE(boot.currentUser.has_value());
    EXPECT_FALSE(boot.migrated);
    EXPECT_EQ(boot.dataRoot, temp.root().string());
    EXPECT_TRUE(fs::is_directory(temp.root() / "users"));
    EXPECT_EQ(log.str(), "");
}

// Every test here starts with a legacy folder holding one top-level file and one nested file.
class LegacyImport : public Accounts {
  protected:
    // The legacy folder is looked up under the home folder, outside the data root.
    fs::path legacy() const { return temp.home() / "Documents" / "ORVEX-Studio Documents"; }
    void SetUp() override {
        writeFile(legacy() / "releases" / "talent.pdf", "%PDF-1 talent");
        writeFile(legacy() / "notes.txt", "call sheet");
    }
};

TEST_F(LegacyImport, CopiesOnceIntoASignedInProducerAccount) {
    // The variable supplies the imported producer account's password, as the later sign-in shows.
    setenv("ORVEX_MIGRATION_PASSWORD", "install-secret", 1);
    const auto boot = accounts.bootstrap();
    EXPECT_TRUE(boot.migrated);
    ASSERT_EQ(boot.users.size(), 1u);
    EXPECT_EQ(boot.users[0].username, "producer");
    EXPECT_EQ(boot.users[0].displayName, "Producer");
    ASSERT_TRUE(boot.currentUser.has_value());
    EXPECT_EQ(boot.currentUser->id, boot.users[0].id);
    const fs::path documents = temp.root() / "users" / boot.users[0].id / "documents";
    EXPECT_EQ(readFile(documents / "releases" / "talent.pdf"), "%PDF-1 talent");
    EXPECT_EQ(readFile(documents / "notes.txt"), "call sheet");
    // Files are copied, not moved: the legacy folder keeps its contents.
    EXPECT_TRUE(fs::exists(legacy() / "notes.txt"));

    // The note records source, destination, time and username, one key=value per line.
    const std::string note = readFile(temp.root() / ".migrated_from_legacy_docs");
    EXPECT_TRUE(std::regex_match(
        note, std::regex("from=" + legacy().string() + "\nto=" + documents.string() +
                         "\nat=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ\nusername=producer\n")))
        << note;
    EXPECT_EQ(accounts.login("producer", "install-secret").user.id, boot.users[0].id);

    // The next start neither imports nor copies again.
    writeFile(legacy() / "later.txt", "added later");
    const auto again = accounts.bootstrap();
    EXPECT_FALSE(again.migrated);
    EXPECT_EQ(again.users.size(), 1u);
    EXPECT_FALSE(fs::exists(documents / "later.txt"));
}

TEST_F(LegacyImport, WithoutThePasswordSettingNothingIsCreatedUntilTheNextStart) {
    // Unset, empty and too short values are all unusable; each start then leaves the store empty.
    for (const char* unusable : {static_cast<const char*>(nullptr), "", "short"}) {
        if (unusable) setenv("ORVEX_MIGRATION_PASSWORD", unusable, 1);
        const auto boot = accounts.bootstrap();
        EXPECT_FALSE(boot.migrated);
        EXPECT_TRUE(boot.users.empty());
        EXPECT_FALSE(boot.currentUser.has_value());
    }
    EXPECT_NE(log.str().find("ORVEX_MIGRATION_PASSWORD"), std::string::npos) << log.str();
    // The log names the variable but never its value.
    EXPECT_EQ(log.str().find("short"), std::string::npos) << "the setting's value was logged";
    setenv("ORVEX_MIGRATION_PASSWORD", "install-secret", 1);
    // Refusing earlier marked nothing as done, so a usable value imports on the next start.
    EXPECT_TRUE(accounts.bootstrap().migrated);
}

TEST_F(LegacyImport, MergingKeepsFilesAlreadyAtTheDestination) {
    const fs::path destination = temp.home() / "merged";
    writeFile(destination / "notes.txt", "kept");
    // An empty return means the copy succeeded.
    EXPECT_EQ(copyLegacyTree(legacy(), destination, log), "");
    // Existing destination files win over legacy ones with the same name.
    EXPECT_EQ(readFile(destination / "notes.txt"), "kept");
    EXPECT_EQ(readFile(destination / "releases" / "talent.pdf"), "%PDF-1 talent");
}

// Links are never followed (a loop cannot hold the import, a link cannot reach outside), pipes
// never opened, and the rest still arrives.
TEST_F(LegacyImport, LinksAndSpecialFilesAreLeftOutAndNeverFollowed) {
    writeFile(temp.home() / "outside" / "secret.txt", "not the producer's");
    fs::create_symlink(temp.home() / "outside", legacy() / "to-outside");
    fs::create_symlink(temp.home() / "outside" / "secret.txt", legacy() / "secret-link.txt");
    fs::create_symlink(legacy(), legacy() / "releases" / "loop");
    ASSERT_EQ(::mkfifo((legacy() / "pipe").c_str(), 0600), 0);
    setenv("ORVEX_MIGRATION_PASSWORD", "install-secret", 1);
    const auto boot = accounts.bootstrap();
    ASSERT_TRUE(boot.migrated) << log.str();
    const fs::path documents = temp.root() / "users" / boot.users.at(0).id / "documents";
    EXPECT_EQ(readFile(documents / "releases" / "talent.pdf"), "%PDF-1 talent");
    EXPECT_EQ(readFile(documents / "notes.txt"), "call sheet");
    // symlink_status makes even a dangling copied link count as present, so each entry must be
    // truly absent, and the log must name it.
    for (const char* left : {"to-outside", "secret-link.txt", "releases/loop", "pipe"}) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(documents / left))) << left;
        EXPECT_NE(log.str().find(left), std::string::npos) << log.str();
    }
}

// A legacy folder that is itself a link is not imported, and nothing keeps anyone from
// registering.
TEST_F(LegacyImport, ALinkedLegacyFolderIsNotFollowed) {
    // The real folder is moved aside and replaced by a link to it at the legacy path.
    fs::rename(legacy(), temp.home() / "elsewhere");
    fs::create_symlink(temp.home() / "elsewhere", legacy());
    setenv("ORVEX_MIGRATION_PASSWORD", "install-secret", 1);
    EXPECT_FALSE(accounts.bootstrap().migrated);
    EXPECT_TRUE(users().empty());
    // Registration works even though the import was skipped.
    EXPECT_EQ(accounts.registerUser("alex", kPassword, std::nullopt).user.username, "alex");
}

// A copy that fails leaves no account and no folder behind; the start goes on and people can
// still register and sign in.
TEST_F(LegacyImport, AFailedImportLeavesNoHalfMadeAccountAndBlocksNoOne) {
    // The loop nests kMaxLegacyDepth + 2 folders, one past what the importer walks, so the copy
    // fails partway.
    fs::path deep = legacy();
    for (int i = 0; i <= kMaxLegacyDepth + 1; ++i) deep /= "d";
    writeFile(deep / "bottom.txt", "too deep to import");
    setenv("ORVEX_MIGRATION_PASSWORD", "install-secret", 1);
    const auto boot = accounts.bootstrap();
    EXPECT_FALSE(boot.migrated);
    EXPECT_TRUE(boot.users.empty());
    EXPECT_FALSE(boot.currentUser.has_value());
    // An empty users folder shows that the account folder made for the import was removed again.
    EXPECT_TRUE(fs::is_empty(temp.root() / "users"));
    EXPECT_FALSE(fs::exists(temp.root() / ".migrated_from_legacy_docs"));
    EXPECT_NE(log.str().find("could not be imported"), std::string::npos) << log.str();
    // The failed import blocks nobody: a normal registration still succeeds.
    EXPECT_EQ(accounts.registerUser("alex", kPassword, std::nullopt).user.username, "alex");
}

}  // namespace
}  // namespace orvex::host
