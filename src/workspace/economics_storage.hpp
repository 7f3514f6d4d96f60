#pragma once
// The producer ledger and the cost-optimization choices, stored per user and project as JSON
// texts under scoped keys. A missing or corrupt value reads as the default; a storage that cannot
// be read or written throws StorageError.

#include <string>
#include <string_view>
#include <vector>

#include "core/economics/cost_catalog.hpp"
#include "core/economics/producer_ledger.hpp"
#include "workspace/key_value_store.hpp"

namespace orvex::workspace {

// userId empty means nobody is signed in (the "anonymous" scope).
core::ProducerLedger loadLedger(KeyValueStore& store, std::string_view userId,
                                std::string_view projectId);
void saveLedger(KeyValueStore& store, std::string_view userId, std::string_view projectId,
                const core::ProducerLedger& ledger);
KeyWrite ledgerWrite(std::string_view userId, std::string_view projectId,
                     const core::ProducerLedger& ledger);

// The slider position and applied lever ids; the catalog is never stored and loads as none.
core::CostOptimizationState loadCostState(KeyValueStore& store, std::string_view userId,
                                          std::string_view projectId);
void saveCostState(KeyValueStore& store, std::string_view userId, std::string_view projectId,
                   const core::CostOptimizationState& state);
KeyWrite costStateWrite(std::string_view userId, std::string_view projectId,
                        const core::CostOptimizationState& state);

// Every key the project's economics are kept under.
std::vector<std::string> economicsKeys(std::string_view userId, std::string_view projectId);

}  // namespace orvex::workspace
