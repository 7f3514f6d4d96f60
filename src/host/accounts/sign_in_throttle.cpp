/*
 * Keeps per-name counts of failed sign-ins in a JSON file and turns them into waits. Every call
 * loads the whole file, changes the map and writes it back, so the file is the only state. refusal
 * only reads, while recordFailure and recordSuccess write.
 */
#include "host/accounts/sign_in_throttle.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "core/common/json.hpp"
#include "host/platform/json_file.hpp"

namespace orvex::host {

namespace {

using core::Json;

// More names than anyone types in a day; the oldest are forgotten first.
constexpr std::size_t kMaxRememberedNames = 1000;

struct Attempts {
    int failures = 0;
    std::int64_t lastFailureMs = 0;
};

// name → attempts; an unreadable file reads as no failures.
std::map<std::string, Attempts> load(const std::filesystem::path& file) {
    std::map<std::string, Attempts> out;
    std::ifstream in(file, std::ios::binary);
    if (!in) return out;
    // Parsed with exceptions off, so malformed text yields a discarded value with no "names"
    // entry, which reads as empty.
    const Json json = Json::parse(std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>(), nullptr, false);
    const auto names = json.find("names");
    if (names == json.end() || !names->is_object()) return out;
    for (const auto& [name, entry] : names->items()) {
        if (!entry.is_object()) continue;
        const int failures = entry.value("failures", 0);
        const std::int64_t last = entry.value("lastFailureMs", std::int64_t{0});
        if (failures > 0) out[name] = {failures, last};
    }
    return out;
}

void save(const std::filesystem::path& file, const std::map<std::string, Attempts>& attempts) {
    Json names = Json::object();
    for (const auto& [name, a] : attempts)
        names[name] = {{"failures", a.failures}, {"lastFailureMs", a.lastFailureMs}};
    try {
        writeJsonFile(file, Json{{"version", "sign-in-1"}, {"names", names}});
    } catch (const std::exception&) {
        // A record that cannot be written cannot slow anyone down; the sign-in itself still
        // answers as it should.
    }
}

void forgetOld(std::map<std::string, Attempts>& attempts, std::int64_t nowMs) {
    // First drops names whose last failure is over a day old. Then, while more than
    // kMaxRememberedNames remain, it removes the name with the oldest failure, one at a time.
    std::erase_if(attempts, [nowMs](const auto& entry) {
        return nowMs - entry.second.lastFailureMs > kSignInFailureMemoryMs;
    });
    while (attempts.size() > kMaxRememberedNames) {
        const auto oldest =
            std::min_element(attempts.begin(), attempts.end(), [](const auto& a, const auto& b) {
                return a.second.lastFailureMs < b.second.lastFailureMs;
            });
        attempts.erase(oldest);
    }
}

std::string waitText(std::int64_t ms) {
    // Rounds up to whole seconds, and to whole minutes from 60 seconds on: 4001 ms gives "5
    // seconds", 60000 ms "1 minute", 90000 ms "2 minutes".
    const std::int64_t seconds = (ms + 999) / 1000;
    if (seconds < 60) {
        return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
    }
    const std::int64_t minutes = (seconds + 59) / 60;
    return std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes");
}

}  // namespace

std::int64_t signInDelayMs(int failures) {
    if (failures < kFreeSignInFailures) return 0;
    const int doublings = failures - kFreeSignInFailures;
    // The cap is returned before shifting once it is surely reached. For 3 failures the wait is
    // 1000 ms, for 5 it is 4000 ms, and from 13 failures on, 1000<<10 exceeds the cap and gives
    // 900000 ms.
    if (doublings >= 20) return kMaxSignInDelayMs;
    return std::min<std::int64_t>(std::int64_t{1000} << doublings, kMaxSignInDelayMs);
}

std::optional<std::string> SignInThrottle::refusal(const std::string& username) const {
    const auto attempts = load(file_);
    const auto it = attempts.find(username);
    if (it == attempts.end()) return std::nullopt;
    const std::int64_t delay = signInDelayMs(it->second.failures);
    // A clock set back never makes the wait longer than the delay itself.
    const std::int64_t left = std::min(delay, it->second.lastFailureMs + delay - clock_.nowMs());
    if (left <= 0) return std::nullopt;
    return "Too many failed sign-ins for this name. Try again in " + waitText(left) + ".";
}

void SignInThrottle::recordFailure(const std::string& username) {
    const std::int64_t now = clock_.nowMs();
    auto attempts = load(file_);
    // Stale entries are dropped before the count is raised, so a name whose last failure is over a
    // day old starts again at one.
    forgetOld(attempts, now);
    Attempts& a = attempts[username];
    a.failures = std::min(a.failures + 1, 1000);
    a.lastFailureMs = now;
    // Run again after adding the name, so the size limit counts it too.
    forgetOld(attempts, now);
    save(file_, attempts);
}

void SignInThrottle::recordSuccess(const std::string& username) {
    auto attempts = load(file_);
    // A name with no record writes nothing.
    if (attempts.erase(username) == 0) return;
    save(file_, attempts);
}

}  // namespace orvex::host
