#pragma once
// The account operations the session needs, implemented by the host's account store.
// Every operation either returns its record or throws AccountError with the text to show.

#include <optional>
#include <stdexcept>
#include <string>

#include "workspace/account_records.hpp"

namespace orvex::workspace {

class AccountError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class AccountPort {
  public:
    virtual ~AccountPort() = default;
    virtual AuthBootstrap bootstrap() = 0;
    virtual AuthSession registerUser(const std::string& username, const std::string& password,
                                     const std::optional<std::string>& displayName) = 0;
    virtual AuthSession login(const std::string& username, const std::string& password) = 0;
    virtual void logout() = 0;
};

}  // namespace orvex::workspace
