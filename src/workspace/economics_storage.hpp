#pragma once
// The producer ledger and the cost-optimization choices, stored per user and project as JSON
// texts under scoped keys. Reads of a missing, corrupt or unreadable value give the default;
// writes that fail are dropped.

#include <string_view>

#include "core/economics/cost_catalog.hpp"
#include "core/economics/producer_ledger.hpp"
#include "workspace/key_value_store.hpp"

namespace orvex::workspace {

// userId empty means nobody is signed in (the "anonymous" scope).
core::ProducerLedger loadLedger(KeyValueStore& store, std::string_view userId,
                                std::string_view projectId);
void saveLedger(KeyValueStore& store, std::string_view userId, std::string_view projectId,
                const core::ProducerLedger& ledger);

// The slider position and applied lever ids; the catalog is never stored and loads as none.
core::CostOptimizationState loadCostState(KeyValueStore& store, std::string_view userId,
                                          std::string_view projectId);
void saveCostState(KeyValueStore& store, std::string_view userId, std::string_view projectId,
                   const core::CostOptimizationState& state);

}  // namespace orvex::workspace
