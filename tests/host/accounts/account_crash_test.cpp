// A registration cut off by SIGKILL never damages the account list.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <thread>

#include "../temp_home.hpp"
#include "host/accounts/account_service.hpp"
#include "host/accounts/account_store.hpp"
#include "host/platform/system_clock.hpp"

namespace orvex::host {
namespace {

// Registers user0, user1, ... until killed, writing each index to `fd` once its registration
// has returned.
[[noreturn]] void registerForever(const std::filesystem::path& root, int fd) {
    std::ostringstream quiet;
    const SystemClock clock;
    HostAccounts accounts(root, clock, quiet);
    for (std::uint32_t i = 0;; ++i) {
        try {
            accounts.registerUser("user" + std::to_string(i), "password", std::nullopt);
        } catch (...) {
            _exit(3);
        }
        if (write(fd, &i, sizeof i) != sizeof i) _exit(4);
    }
}

TEST(AccountCrash, UsersFileParsesAndKeepsEveryReturnedRegistration) {
    testing::TempHome temp;
    // Kill at different moments after a few registrations have returned.
    for (const int delayMs : {0, 3, 7, 11, 17, 23, 29, 37}) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            registerForever(temp.root(), fds[1]);
        }
        close(fds[1]);
        std::set<std::string> returned;
        std::uint32_t index = 0;
        while (returned.size() < 2 && read(fds[0], &index, sizeof index) == sizeof index) {
            returned.insert("user" + std::to_string(index));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own: " << status;
        while (read(fds[0], &index, sizeof index) == sizeof index) {
            returned.insert("user" + std::to_string(index));
        }
        close(fds[0]);

        UsersFile file;
        ASSERT_NO_THROW(file = loadUsersFile(temp.root()))
            << "after a kill " << delayMs << " ms in";
        std::set<std::string> stored;
        for (const auto& u : file.users) stored.insert(u.username);
        for (const auto& name : returned) EXPECT_TRUE(stored.count(name)) << name;
        // The next round starts from an empty store again.
        std::filesystem::remove_all(temp.root());
    }
}

}  // namespace
}  // namespace orvex::host
