#pragma once
// The account operations behind the session. Each call reads the data folder afresh and keeps
// nothing in memory: the remembered sign-in is R/current_user.json.

#include <filesystem>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>

#include "core/common/clock.hpp"
#include "host/accounts/sign_in_throttle.hpp"
#include "workspace/account_port.hpp"
#include "workspace/account_records.hpp"

namespace orvex::host {

class HostAccounts final : public workspace::AccountPort {
  public:
    // `root` is the data folder R (appDataRoot()); `clock` times the sign-in throttle; `log`
    // receives the legacy import's notices (never a password, hash or token).
    HostAccounts(std::filesystem::path root, const core::Clock& clock,
                 std::ostream& log = std::cerr);

    workspace::AuthBootstrap bootstrap() override;
    workspace::AuthSession registerUser(const std::string& username, const std::string& password,
                                        const std::optional<std::string>& displayName) override;
    workspace::AuthSession login(const std::string& username, const std::string& password) override;
    void logout() override;

    const std::filesystem::path& root() const { return root_; }

  private:
    std::filesystem::path preparedRoot() const;

    std::filesystem::path root_;
    SignInThrottle throttle_;
    std::ostream& log_;
};

}  // namespace orvex::host
