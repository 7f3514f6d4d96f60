// One sign-in: the Argon2id verification alone (m=19456 KiB, t=2, p=1), and the whole sign-in
// against a temporary data root (account lookup, verification, current-user file).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "host/accounts/account_service.hpp"
#include "host/accounts/password_hash.hpp"
#include "host/platform/system_clock.hpp"

namespace {

void BM_PasswordVerify(benchmark::State& state) {
    const std::string hash = orvex::host::hashPassword("bench-password");
    for (auto _ : state) {
        benchmark::DoNotOptimize(orvex::host::verifyPassword(hash, "bench-password"));
    }
}
BENCHMARK(BM_PasswordVerify)->Unit(benchmark::kMillisecond);

void BM_SignIn(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvex-bench-XXXXXX").string();
    const std::filesystem::path home = mkdtemp(pattern.data());
    std::ostringstream log;
    const orvex::host::SystemClock clock;
    orvex::host::HostAccounts accounts(home / "ORVEX-Studio", clock, log);
    accounts.registerUser("bench", "bench-password", std::nullopt);
    for (auto _ : state) {
        benchmark::DoNotOptimize(accounts.login("bench", "bench-password"));
    }
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_SignIn)->Unit(benchmark::kMillisecond);

}  // namespace
