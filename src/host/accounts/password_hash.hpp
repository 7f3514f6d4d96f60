#pragma once
// Argon2id password hashes in the standard PHC string form
// ($argon2id$v=19$m=19456,t=2,p=1$<salt>$<hash>, 16-byte salt, 32-byte hash).

#include <cstdint>
#include <string>

namespace orvex::host {

struct Argon2Parameters {
    std::uint32_t memoryKiB = 19456;
    std::uint32_t passes = 2;
    std::uint32_t parallelism = 1;
    std::uint32_t saltBytes = 16;
    std::uint32_t hashBytes = 32;
};
inline constexpr Argon2Parameters kPasswordHashParameters{};

// A fresh salt from the system's secure random source for every call.
// Throws workspace::AccountError "Password hashing failed: ..." on failure.
std::string hashPassword(const std::string& password);

// Reads the algorithm and parameters from the stored string. Throws workspace::AccountError
// "Invalid stored password hash: ..." when `phc` is not a valid Argon2 PHC string.
bool verifyPassword(const std::string& phc, const std::string& password);

}  // namespace orvex::host
