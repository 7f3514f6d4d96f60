/*
 * Hashes new passwords with Argon2id using the fixed parameters from the header. It checks a typed
 * password against a stored PHC string, whose own prefix and fields decide the variant and cost
 * used.
 */
#include "host/accounts/password_hash.hpp"

#include <argon2.h>
#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <vector>

#include "workspace/account_port.hpp"

namespace orvex::host {

namespace {

using workspace::AccountError;

// The Argon2 variant named by the string's first field.
bool variantOf(const std::string& phc, argon2_type& type) {
    if (phc.starts_with("$argon2id$")) {
        type = Argon2_id;
    } else if (phc.starts_with("$argon2i$")) {
        type = Argon2_i;
    } else if (phc.starts_with("$argon2d$")) {
        type = Argon2_d;
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::string hashPassword(const std::string& password) {
    const Argon2Parameters& p = kPasswordHashParameters;
    std::vector<unsigned char> salt(p.saltBytes);
    // Each hash gets a fresh random salt; without one, nothing is hashed.
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) {
        throw AccountError("Password hashing failed: the secure random source is unavailable");
    }
    // argon2_encodedlen gives the buffer size for the whole encoded string, including its
    // terminating zero.
    std::string encoded(argon2_encodedlen(p.passes, p.memoryKiB, p.parallelism, p.saltBytes,
                                          p.hashBytes, Argon2_id),
                        '\0');
    const int rc = argon2id_hash_encoded(p.passes, p.memoryKiB, p.parallelism, password.data(),
                                         password.size(), salt.data(), salt.size(), p.hashBytes,
                                         encoded.data(), encoded.size());
    // The salt is wiped from this buffer; the encoded string still carries it.
    OPENSSL_cleanse(salt.data(), salt.size());
    if (rc != ARGON2_OK) {
        throw AccountError(std::string("Password hashing failed: ") + argon2_error_message(rc));
    }
    // Cuts the buffer at the terminator, so the result holds only the PHC text.
    encoded.resize(encoded.find('\0'));
    return encoded;
}

bool verifyPassword(const std::string& phc, const std::string& password) {
    argon2_type type{};
    if (!variantOf(phc, type)) {
        throw AccountError("Invalid stored password hash: not an Argon2 PHC string");
    }
    const int rc = argon2_verify(phc.c_str(), password.data(), password.size(), type);
    if (rc == ARGON2_OK) return true;
    // Only a mismatch means a wrong password. Any other code means the stored string cannot be
    // used, which throws instead of refusing.
    if (rc == ARGON2_VERIFY_MISMATCH) return false;
    throw AccountError(std::string("Invalid stored password hash: ") + argon2_error_message(rc));
}

}  // namespace orvex::host
