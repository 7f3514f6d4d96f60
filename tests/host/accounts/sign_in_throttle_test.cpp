/*
 * Tests the per-name sign-in throttle through HostAccounts.login, driven by a ManualClock whose
 * time the tests move by hand. Each test counts failures against a name, then reads the failure
 * text to see whether the name is waiting, and for how long. It also checks the attempts file in
 * the temporary home: it survives a restart, is mode 0600, loses a name on a successful sign-in
 * and is never created when no sign-in fails. signInDelayMs is checked directly against a table of
 * failure counts.
 */
#include "host/accounts/sign_in_throttle.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>

#include "../temp_home.hpp"
#include "host/accounts/account_service.hpp"

namespace orvex::host {
namespace {

namespace fs = std::filesystem;
using testing::TempHome;
using workspace::AccountError;

// Time only moves when a test adds to or subtracts from ms, so every wait can be hit to the
// millisecond.
struct ManualClock final : core::Clock {
    std::int64_t ms = 1700000000000;
    std::int64_t nowMs() const override { return ms; }
};

constexpr const char* kInvalid = "Invalid username or password.";

std::string waitMessage(const std::string& wait) {
    return "Too many failed sign-ins for this name. Try again in " + wait + ".";
}

class Throttle : public ::testing::Test {
  protected:
    void SetUp() override {
        accounts.registerUser("alex", "right-pass", std::nullopt);
        accounts.registerUser("bob", "bob-pass", std::nullopt);
        // Tests start by signing in, so the sessions the two registrations may leave open are
        // closed first.
        accounts.logout();
    }

    // The failure text of one sign-in, "" when it succeeds.
    std::string signIn(const std::string& name, const std::string& password) {
        return signIn(accounts, name, password);
    }
    // Static so that it can also drive a second HostAccounts built over the same home, such as a
    // restarted one.
    static std::string signIn(HostAccounts& with, const std::string& name,
                              const std::string& password) {
        try {
            with.login(name, password);
            return "";
        } catch (const AccountError& e) {
            return e.what();
        }
    }
    fs::path attemptsFile() const { return temp.root() / "sign_in_attempts.json"; }

    TempHome temp;
    std::ostringstream log;
    ManualClock clock;
    // Members are built in declaration order, so temp, log and clock must come before accounts,
    // which takes all three.
    HostAccounts accounts{temp.root(), clock, log};
};

TEST(SignInDelay, NoneForThreeFailuresThenDoublingUpToFifteenMinutes) {
    // Three failures are free, and each further one doubles the delay. For example, 12 failures
    // give 1000 × 2^9 = 512000 ms, and 13 would give 1024000, which is capped at 900000 ms (15
    // minutes).
    const std::pair<int, std::int64_t> cases[] = {
        {0, 0},    {1, 0},       {2, 0},       {3, 1000},    {4, 2000},
        {5, 4000}, {12, 512000}, {13, 900000}, {40, 900000}, {1000, 900000}};
    for (const auto& [failures, delay] : cases)
        EXPECT_EQ(signInDelayMs(failures), delay) << failures;
}

TEST_F(Throttle, FailuresMakeTheNameWaitAndTheRightPasswordClearsThem) {
    for (int i = 0; i < kFreeSignInFailures; ++i) EXPECT_EQ(signIn("alex", "wrong"), kInvalid);
    // While the name waits, even the right password is not looked at.
    EXPECT_EQ(signIn("alex", "right-pass"), waitMessage("1 second"));
    // Spaces and letter case are dropped from the name before it is throttled, so this counts as
    // the same name.
    EXPECT_EQ(signIn(" ALEX ", "right-pass"), waitMessage("1 second"));
    clock.ms += 1000;
    EXPECT_EQ(signIn("alex", "right-pass"), "");
    // Failures are stored under the quoted name, so its absence means the name's record was
    // removed.
    EXPECT_EQ(testing::readFile(attemptsFile()).find("\"alex\""), std::string::npos)
        << "a successful sign-in leaves the name's failures behind";
    // The count starts again: one more failure does not make anyone wait.
    accounts.logout();
    EXPECT_EQ(signIn("alex", "wrong"), kInvalid);
    EXPECT_EQ(signIn("alex", "right-pass"), "");
}

TEST_F(Throttle, TheDelayGrowsAndOutlivesARestart) {
    // After the free failures, the name waits 1000 ms. The next line ends that wait exactly, so
    // the fourth failure is counted and sets a 2000 ms wait.
    for (int i = 0; i < kFreeSignInFailures; ++i) signIn("alex", "wrong");
    clock.ms += 1000;
    EXPECT_EQ(signIn("alex", "wrong"), kInvalid);
    EXPECT_EQ(signIn("alex", "wrong"), waitMessage("2 seconds"));
    clock.ms += 2000;
    EXPECT_EQ(signIn("alex", "wrong"), kInvalid);

    HostAccounts restarted(temp.root(), clock, log);
    // The restarted instance reads the attempts file, and the clock has not moved since the fifth
    // failure. The full 4000 ms wait is left.
    EXPECT_EQ(signIn(restarted, "alex", "right-pass"), waitMessage("4 seconds"));
    clock.ms += 3999;
    // One millisecond of wait is reported as "1 second", so the remaining time is rounded up to
    // whole seconds.
    EXPECT_EQ(signIn(restarted, "alex", "right-pass"), waitMessage("1 second"));
    clock.ms += 1;
    EXPECT_EQ(signIn(restarted, "alex", "right-pass"), "");

    struct stat st {};
    ASSERT_EQ(::stat(attemptsFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(Throttle, OneNameWaitingSlowsNoOtherAndUnknownNamesWaitAlike) {
    for (int i = 0; i < kFreeSignInFailures; ++i) {
        signIn("alex", "wrong");
        EXPECT_EQ(signIn("nobody", "whatever"), kInvalid);
    }
    EXPECT_EQ(signIn("bob", "bob-pass"), "");
    // A name without an account waits the same way, so waiting tells nothing about accounts.
    EXPECT_EQ(signIn("nobody", "whatever"), waitMessage("1 second"));
    EXPECT_EQ(signIn("alex", "right-pass"), waitMessage("1 second"));
}

TEST_F(Throttle, ALongWaitIsSaidInMinutesAndAClockSetBackNeverLengthensIt) {
    for (int i = 0; i < 14; ++i) {
        // Each attempt is made just as the previous wait ends, so all 14 failures are counted.
        // delay(14) is then capped at 15 minutes.
        clock.ms += signInDelayMs(i);
        EXPECT_EQ(signIn("alex", "wrong"), kInvalid) << i;
    }
    EXPECT_EQ(signIn("alex", "right-pass"), waitMessage("15 minutes"));
    // Setting the clock back a day must not turn the stored wait into a longer one.
    clock.ms -= 24LL * 60 * 60 * 1000;
    EXPECT_EQ(signIn("alex", "right-pass"), waitMessage("15 minutes"));
}

TEST_F(Throttle, TheRightPasswordAtTheFirstTryLeavesNoRecord) {
    EXPECT_EQ(signIn("alex", "right-pass"), "");
    EXPECT_FALSE(fs::exists(attemptsFile()));
}

}  // namespace
}  // namespace orvex::host
