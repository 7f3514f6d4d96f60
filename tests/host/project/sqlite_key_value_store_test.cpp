// The SQLite storage: values survive reopening and a killed writer; the project survives a
// restart of the process; users never share a database.
#include "host/project/sqlite_key_value_store.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "workspace/project_store.hpp"

namespace orvex::host {
namespace {

namespace fs = std::filesystem;

// A scratch folder made by mkdtemp under /tmp and removed with all its contents when the test
// ends. The error-code overload keeps a cleanup failure from throwing out of the destructor.
struct TempFolder {
    fs::path path;
    TempFolder() {
        char pattern[] = "/tmp/orvex-kv-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

TEST(SqliteKeyValueStore, ValuesSurviveReopening) {
    TempFolder tmp;
    // Folders a and b do not exist yet; the isOpen check below expects the store to create them on
    // the way.
    const fs::path file = tmp.path / "a" / "b" / "storage.sqlite3";
    {
        SqliteKeyValueStore store(file);
        ASSERT_TRUE(store.isOpen());
        EXPECT_FALSE(store.get("k").has_value());
        store.put("k", "one");
        // One transaction: a removal and a write land together.
        store.write({{"gone", "x"}});
        // A nullopt value removes its key. The reopened store must show the removal and the k2
        // write together.
        store.write({{"gone", std::nullopt}, {"k2", "y"}});
        // Overwrites an existing key; the reopened store must return the latest value, "two".
        store.put("k", "two");
        // Both the key and the value must come back byte for byte. The key holds SQL quote and
        // comment characters, and the value holds escaped JSON.
        store.put("quote'; DROP TABLE kv; --", "{\"x\":\"\\u0000\"}");
    }
    // Opened after the first store's scope has closed, so every value must come from the file.
    SqliteKeyValueStore reopened(file);
    EXPECT_EQ(reopened.get("k"), "two");
    EXPECT_FALSE(reopened.get("gone").has_value());
    EXPECT_EQ(reopened.get("k2"), "y");
    EXPECT_EQ(reopened.get("quote'; DROP TABLE kv; --"), "{\"x\":\"\\u0000\"}");
}

TEST(SqliteKeyValueStore, UnopenableDatabaseSaysSoByFolder) {
    TempFolder tmp;
    // A directory at the database path makes opening fail without any permission setup.
    fs::create_directories(tmp.path / "dir.sqlite3");  // a folder where the file should be
    SqliteKeyValueStore store(tmp.path / "dir.sqlite3");
    EXPECT_FALSE(store.isOpen());
    // Both a write and a read on the unopened store must throw StorageError, rather than doing
    // nothing or returning empty.
    for (const auto& attempt : {std::function<void()>([&] { store.put("k", "v"); }),
                                std::function<void()>([&] { store.get("k"); })}) {
        try {
            attempt();
            // Reached only when the call returned normally.
            ADD_FAILURE() << "no failure reached the caller";
        } catch (const workspace::StorageError& e) {
            // The message must name the folder that holds the database, so a failure points to
            // where storage broke.
            EXPECT_NE(std::string(e.what()).find(tmp.path.string()), std::string::npos) << e.what();
        }
    }
}

// The value written for round `i` of key `i % kKeys`: large enough to span many pages, with the
// round at both ends so that a torn value shows.
constexpr int kKeys = 8;
// Example: i = 27 gives "27:", then 49152 copies of 'b' (27 % 26 = 1), then ":27", stored under
// key k3 (27 % 8 = 3).
std::string burstValue(int i) {
    const std::string tag = std::to_string(i);
    return tag + ":" + std::string(48 * 1024, static_cast<char>('a' + i % 26)) + ":" + tag;
}

// A forked child writes values in an endless loop and acknowledges each round over a pipe. The
// parent kills it mid-write, then checks that every key holds a complete value at least as new as
// its last acknowledged round.
TEST(SqliteKeyValueStore, KilledWriterLeavesEveryCommittedValueIntact) {
    TempFolder tmp;
    const fs::path file = tmp.path / "storage.sqlite3";
    // acks[0] is the read end kept by the parent; acks[1] is the write end used by the child.
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // Child branch. It leaves the loop only through _exit or the kill, so it never returns into
    // the test framework.
    if (child == 0) {
        close(acks[0]);
        SqliteKeyValueStore store(file);
        for (int i = 0;; ++i) {
            try {
                // A round is acknowledged only after put has returned for it.
                store.put("k" + std::to_string(i % kKeys), burstValue(i));
            } catch (const workspace::StorageError&) {
                // A nonzero exit here is a normal exit, not a signal, so it fails the WIFSIGNALED
                // check in the parent.
                _exit(3);
            }
            // Acknowledge the committed round.
            if (write(acks[1], &i, sizeof i) != sizeof i) _exit(4);
        }
    }
    close(acks[1]);
    // The highest acknowledged round for each key; -1 means none yet.
    int lastAcked[kKeys];
    std::fill(std::begin(lastAcked), std::end(lastAcked), -1);
    int round = -1;
    // 300 acknowledgements give keys 0 to 3 thirty-eight rounds each and keys 4 to 7 thirty-seven
    // each, so every key is written before the kill.
    for (int received = 0; received < 300; ++received) {
        // Each read must return one whole int from the child; a short read or a closed pipe fails
        // the test.
        ASSERT_EQ(read(acks[0], &round, sizeof round), static_cast<ssize_t>(sizeof round));
        lastAcked[round % kKeys] = round;
    }
    // The child keeps writing past the rounds the parent has read, so the kill lands during some
    // later put.
    kill(child, SIGKILL);  // somewhere in the middle of the next writes
    int status = 0;
    waitpid(child, &status, 0);
    close(acks[0]);
    // A death by signal shows the kill stopped the child, not its own _exit after a storage or
    // pipe error.
    ASSERT_TRUE(WIFSIGNALED(status));

    SqliteKeyValueStore reopened(file);
    ASSERT_TRUE(reopened.isOpen());
    for (int k = 0; k < kKeys; ++k) {
        SCOPED_TRACE("key " + std::to_string(k));
        const auto value = reopened.get("k" + std::to_string(k));
        ASSERT_TRUE(value.has_value());
        // stoi reads the leading round number and stops at the first ':'.
        const int stored = std::stoi(*value);
        // The acknowledged value or a later complete one, never a torn or older one.
        EXPECT_GE(stored, lastAcked[k]);
        EXPECT_EQ(stored % kKeys, k);
        // Rebuilding the expected value catches a torn write, whether at the ends or in the
        // middle.
        EXPECT_EQ(*value, burstValue(stored));
    }
}

// Each scope gets its own database. Scope strings with path characters must still work as keys
// without turning into folders.
TEST(SqliteUserStorage, EachUserHasOwnDatabaseAndOddScopesNeverBecomePaths) {
    TempFolder tmp;
    SqliteUserStorage storage(tmp.path);
    storage.forScope("usr_a").put("k", "a");
    EXPECT_FALSE(storage.forScope("usr_b").get("k").has_value());
    // Repeated calls for the same scope return the same store object.
    EXPECT_EQ(&storage.forScope("usr_a"), &storage.forScope("usr_a"));
    EXPECT_TRUE(fs::exists(SqliteUserStorage::databasePath(tmp.path, "usr_a")));
    // A parent reference, a slash, an empty string and ".." must each get a working store.
    for (const char* scope : {"../escape", "a/b", "", ".."}) {
        storage.forScope(scope).put("k", "v");
        EXPECT_EQ(storage.forScope(scope).get("k"), "v");
    }
    // Neither the parent-relative name nor the slash-separated name may appear as a folder.
    EXPECT_FALSE(fs::exists(tmp.path / "escape"));
    EXPECT_FALSE(fs::exists(tmp.path / "users" / "a"));
}

// Always returns the same instant, so saved state does not depend on when the test runs.
class StepClock final : public core::Clock {
  public:
    std::int64_t nowMs() const override { return 1782907200000; }
};
// Always 0.5, so any random choice in the project store repeats from run to run.
class FixedRandom final : public core::Random {
  public:
    double next() override { return 0.5; }
};

// ORVEX_TEST_DATA_DIR is a string macro naming the test data folder.
std::string demoScript() {
    std::ifstream in(std::string(ORVEX_TEST_DATA_DIR) + "/ledger-of-the-sea.fountain");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A project that one ProjectStore saved under usr_7 must come back in a new store over the same
// folder. It must not show up for usr_8 or for a store with no user.
TEST(SqliteUserStorage, ProjectSurvivesARestartForItsUserOnly) {
    TempFolder tmp;
    const StepClock clock;
    FixedRandom random;
    std::string shotId;
    std::string lever;
    {
        SqliteUserStorage storage(tmp.path);
        workspace::ProjectStore store(clock, random, storage, nullptr);
        store.setUserScope("usr_7");
        store.reset();
        store.setProjectTitle("Ledger of the Sea");
        store.loadScript(demoScript(), core::ScriptFormat::Fountain, std::nullopt,
                         {.autoRun = true});
        // value_or("") leaves an empty id when no shot is added, and an empty id then fails the
        // comparison further down.
        shotId = store.addShot("scn_002", {}).value_or("");
        store.setProducerValue(core::LedgerKind::Actual, core::Department::AtlStory, 4200);
        // at(0) throws unless the loaded script produced at least one cost alternative.
        lever = store.state().costOptimization->catalog->alternatives.at(0).id;
        store.setCostSlider(core::SliderPosition::Premium);
        store.applyCostAlternative(lever);
        // Pushes any pending save out before the store is destroyed; the saveState check confirms
        // it finished.
        store.flushSave();
        EXPECT_EQ(store.state().saveState, "saved");
    }
    SqliteUserStorage storage(tmp.path);
    workspace::ProjectStore store(clock, random, storage, nullptr);
    EXPECT_EQ(store.state().result, nullptr);  // anonymous: nothing saved
    store.setUserScope("usr_8");
    store.reset();
    EXPECT_EQ(store.state().project.title, "Untitled Project");
    EXPECT_TRUE(store.state().producerLedger->actuals.empty());
    store.setUserScope("usr_7");
    store.reset();
    EXPECT_EQ(store.state().project.title, "Ledger of the Sea");
    ASSERT_NE(store.state().result, nullptr);
    // The shot added to scn_002 is expected at the end of the second scene's suggested shots.
    EXPECT_EQ(store.state().result->breakdown->scenes[1].suggestedShots.back().id, shotId);
    // The ledger and the lever choices come back with the project.
    EXPECT_EQ(store.state().producerLedger->actuals.at(core::Department::AtlStory), 4200);
    EXPECT_EQ(store.state().costOptimization->sliderPosition, core::SliderPosition::Premium);
    EXPECT_EQ(store.state().costOptimization->appliedAlternativeIds, std::vector{lever});
    // A hybrid total below the base budget shows the applied alternative was recomputed after
    // reload, not just stored as an id.
    EXPECT_LT(store.state().result->budget->totals.hybrid, store.state().baseBudget->totals.hybrid);
}

}  // namespace
}  // namespace orvex::host
