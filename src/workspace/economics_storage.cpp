/*
 * Reads and writes two per-project JSON values, the producer ledger and the cost-optimization
 * state, under keys built by scopedKey from a prefix, the user and the project. Loads fall back to
 * defaults when the value is missing, is not JSON or is not an object. The cost state is read
 * field by field, so a bad field keeps its default. The *Write functions build KeyWrite entries
 * without touching the store, so callers can batch them into one transaction; the save functions
 * write a single entry.
 */
#include "workspace/economics_storage.hpp"

#include <optional>
#include <string>

#include "core/common/json.hpp"

namespace orvex::workspace {

namespace {

using core::Json;

// The stored JSON value, or nothing when the store has none or it is not JSON. A storage that
// cannot be read throws StorageError.
std::optional<Json> readStored(KeyValueStore& store, const std::string& key) {
    const std::optional<std::string> text = store.get(key);
    if (!text) return std::nullopt;
    // Parsing with exceptions turned off yields a discarded value for bad text instead of
    // throwing, so corrupt storage reads as absent.
    Json value = Json::parse(*text, nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

std::string ledgerKey(std::string_view userId, std::string_view projectId) {
    return scopedKey(kProducerBudgetPrefix, userId, {projectId});
}

std::string costKey(std::string_view userId, std::string_view projectId) {
    return scopedKey(kCostOptPrefix, userId, {projectId});
}

}  // namespace

core::ProducerLedger loadLedger(KeyValueStore& store, std::string_view userId,
                                std::string_view projectId) {
    const auto value = readStored(store, ledgerKey(userId, projectId));
    // A stored array, number or string also reads as the empty ledger.
    if (!value || !value->is_object()) return core::emptyLedger();
    return value->get<core::ProducerLedger>();
}

KeyWrite ledgerWrite(std::string_view userId, std::string_view projectId,
                     const core::ProducerLedger& ledger) {
    return {ledgerKey(userId, projectId), core::dumpCompact(Json(ledger))};
}

void saveLedger(KeyValueStore& store, std::string_view userId, std::string_view projectId,
                const core::ProducerLedger& ledger) {
    store.write({ledgerWrite(userId, projectId, ledger)});
}

core::CostOptimizationState loadCostState(KeyValueStore& store, std::string_view userId,
                                          std::string_view projectId) {
    core::CostOptimizationState state = core::defaultCostState();
    const auto value = readStored(store, costKey(userId, projectId));
    if (!value || !value->is_object()) return state;
    const auto slider = value->find("sliderPosition");
    if (slider != value->end() && slider->is_string()) {
        // Slider text that is not recognised leaves the default position in place.
        state.sliderPosition = core::sliderPositionFromString(slider->get<std::string>())
                                   .value_or(state.sliderPosition);
    }
    const auto applied = value->find("appliedAlternativeIds");
    if (applied != value->end() && applied->is_array()) {
        for (const Json& id : *applied) {
            // Non-string entries are skipped, so ["a", 3, "b"] loads as the ids a and b.
            if (id.is_string()) state.appliedAlternativeIds.push_back(id.get<std::string>());
        }
    }
    return state;
}

KeyWrite costStateWrite(std::string_view userId, std::string_view projectId,
                        const core::CostOptimizationState& state) {
    Json value = Json::object();
    value["sliderPosition"] = state.sliderPosition;
    value["appliedAlternativeIds"] = state.appliedAlternativeIds;
    return {costKey(userId, projectId), core::dumpCompact(value)};
}

void saveCostState(KeyValueStore& store, std::string_view userId, std::string_view projectId,
                   const core::CostOptimizationState& state) {
    store.write({costStateWrite(userId, projectId, state)});
}

std::vector<std::string> economicsKeys(std::string_view userId, std::string_view projectId) {
    // Returns the ledger key first, then the cost key, built the same way the load and save paths
    // build them.
    return {ledgerKey(userId, projectId), costKey(userId, projectId)};
}

}  // namespace orvex::workspace
