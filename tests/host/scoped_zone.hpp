#pragma once
// Puts the process in a time zone for a test's lifetime and restores the zone in force before.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace orvex::testing {

class ScopedZone {
  public:
    // `zone` as TZ takes it; a POSIX rule ("EST5EDT,M3.2.0,M11.1.0") needs no zone database.
    explicit ScopedZone(const char* zone) {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedZone() {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    ScopedZone(const ScopedZone&) = delete;
    ScopedZone& operator=(const ScopedZone&) = delete;

  private:
    std::optional<std::string> saved_;
};

}  // namespace orvex::testing
