#pragma once
// The sections of each kit, in order (used by the generator).

#include <string>
#include <vector>

#include "core/kits/kit_blocks.hpp"

namespace orvex::core {

KitSection kitSection(std::string id, std::string title, const KitBlock& block);
KitSection kitSection(std::string id, std::string title, std::string body, bool filled);

std::vector<KitSection> pressKitSections(const KitContext& context);
std::vector<KitSection> investorKitSections(const KitContext& context);
std::vector<KitSection> distributionKitSections(const KitContext& context);
std::vector<KitSection> marketingKitSections(const KitContext& context);

}  // namespace orvex::core
