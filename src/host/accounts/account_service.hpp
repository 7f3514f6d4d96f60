#pragma once
// The account operations behind the auth commands. Each call resolves the data root afresh and
// keeps nothing in memory: the signed-in state is R/current_user.json.

#include <filesystem>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "workspace/account_port.hpp"
#include "workspace/account_records.hpp"

namespace orvex::host {

class HostAccounts final : public workspace::AccountPort {
  public:
    // `log` receives the legacy import's notices (never a password, hash or token).
    explicit HostAccounts(std::ostream& log = std::cerr) : log_(log) {}

    workspace::AuthBootstrap bootstrap() override;
    workspace::AuthSession registerUser(const std::string& username, const std::string& password,
                                        const std::optional<std::string>& displayName) override;
    workspace::AuthSession login(const std::string& username, const std::string& password) override;
    void logout() override;

    std::optional<workspace::PublicUser> currentUser();
    std::vector<workspace::PublicUser> listUsers();
    workspace::AuthSession userPaths();

  private:
    std::ostream& log_;
};

// The signed-in user's projects folder R/users/{id}/projects/ (created when missing), where the
// project store keeps its database; nullopt when nobody is signed in.
std::optional<std::filesystem::path> signedInProjectsDir();

// The signed-in user's document library R/users/{id}/documents (created when missing); nullopt
// when nobody is signed in.
std::optional<std::filesystem::path> signedInDocumentsDir();

}  // namespace orvex::host
