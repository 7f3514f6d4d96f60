/*
 * Tests how producer ledgers and cost-optimization choices are saved to and read from a key-value
 * store, as compact JSON under a key built from a prefix, the user and the project. Reading is
 * lenient: malformed or wrongly typed members fall back to empty or default values. A store that
 * throws passes StorageError straight to the caller. InMemoryKeyValueStore backs the round-trip
 * cases and FailingStore the failure case.
 */
#include "workspace/economics_storage.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace orvex::workspace {
namespace {

using core::Department;
using core::SliderPosition;

// A store whose storage is gone: every read and write fails.
class FailingStore final : public KeyValueStore {
  public:
    // Every call throws, so any path through the store surfaces the error.
    std::optional<std::string> get(const std::string&) override {
        throw StorageError("storage unavailable");
    }
    void write(const std::vector<KeyWrite>&) override { throw StorageError("storage full"); }
};

TEST(LedgerStorage, SavedUnderTheUserAndProjectKeyAndReadBack) {
    InMemoryKeyValueStore store;
    core::ProducerLedger ledger;
    ledger.estimates = {{Department::Locations, 5000}};
    ledger.actuals = {{Department::Camera, 1200}};
    saveLedger(store, "usr_7", "prj_abc", ledger);
    // The key has the shape prefix:user:project, and departments are written under their
    // upper-case names.
    EXPECT_EQ(store.get("orvex-studio:producer-budget:usr_7:prj_abc"),
              R"({"estimates":{"LOCATIONS":5000},"actuals":{"CAMERA":1200}})");
    EXPECT_EQ(loadLedger(store, "usr_7", "prj_abc"), ledger);
    // Another user, another project, nobody signed in: nothing stored there.
    EXPECT_EQ(loadLedger(store, "usr_8", "prj_abc"), core::emptyLedger());
    EXPECT_EQ(loadLedger(store, "usr_7", "prj_other"), core::emptyLedger());
    // An empty user id is stored under "anonymous".
    saveLedger(store, "", "prj_abc", ledger);
    EXPECT_TRUE(store.get("orvex-studio:producer-budget:anonymous:prj_abc").has_value());
}

TEST(LedgerStorage, UnreadableValuesReadAsTheEmptyLedgerOrWhatIsUsable) {
    const struct {
        const char* stored;
        core::DepartmentAmounts estimates;
    } cases[] = {
        {"not json", {}},
        {"5", {}},
        {"null", {}},
        {"[1,2]", {}},
        {R"({"actuals":{}})", {}},
        {R"({"estimates":{"LOCATIONS":"5000","CAMERA":99.5,"NOT_A_DEPT":1}})",
         {{Department::Camera, 100}}},
    };
    // Each case starts from a fresh store that holds only the raw text, under the same key built
    // with scopedKey.
    for (const auto& c : cases) {
        InMemoryKeyValueStore store;
        store.put(scopedKey(kProducerBudgetPrefix, "usr_1", {"prj_1"}), c.stored);
        const core::ProducerLedger read = loadLedger(store, "usr_1", "prj_1");
        // In the last case only CAMERA survives: the string "5000" is not a number, 99.5 becomes
        // 100, and NOT_A_DEPT is not a department.
        EXPECT_EQ(read.estimates, c.estimates) << c.stored;
        // No case yields actuals, including the object whose actuals member is empty.
        EXPECT_TRUE(read.actuals.empty()) << c.stored;
    }
}

// The catalog is set on the saved state but is left out of the JSON, so it reads back as absent.
TEST(CostStateStorage, StoresOnlyTheSliderAndAppliedIds) {
    InMemoryKeyValueStore store;
    core::CostOptimizationState state;
    state.sliderPosition = SliderPosition::CostConscious;
    state.appliedAlternativeIds = {"loc_cluster_block", "shoot_vp_batch"};
    state.catalog = core::CostCatalog{};
    saveCostState(store, "usr_7", "prj_abc", state);
    EXPECT_EQ(
        store.get("orvex-studio:cost-opt:usr_7:prj_abc"),
        R"({"sliderPosition":"cost-conscious","appliedAlternativeIds":["loc_cluster_block","shoot_vp_batch"]})");
    const core::CostOptimizationState read = loadCostState(store, "usr_7", "prj_abc");
    EXPECT_EQ(read.sliderPosition, SliderPosition::CostConscious);
    EXPECT_EQ(read.appliedAlternativeIds, state.appliedAlternativeIds);
    EXPECT_FALSE(read.catalog.has_value());
}

TEST(CostStateStorage, MissingOrMalformedMembersTakeTheirDefaults) {
    const struct {
        const char* stored;
        SliderPosition slider;
        std::vector<std::string> applied;
    } cases[] = {
        {"{broken", SliderPosition::Balanced, {}},
        {"\"premium\"", SliderPosition::Balanced, {}},
        {R"({"sliderPosition":"premium"})", SliderPosition::Premium, {}},
        {R"({"sliderPosition":"turbo","appliedAlternativeIds":["a",3,null,"b"]})",
         SliderPosition::Balanced,
         {"a", "b"}},
        {R"({"sliderPosition":7,"appliedAlternativeIds":"a"})", SliderPosition::Balanced, {}},
    };
    // A top-level string such as "premium" gives all defaults. An unknown slider name gives
    // Balanced, and the array keeps only its string items, in order.
    for (const auto& c : cases) {
        InMemoryKeyValueStore store;
        store.put(scopedKey(kCostOptPrefix, "usr_1", {"prj_1"}), c.stored);
        const core::CostOptimizationState read = loadCostState(store, "usr_1", "prj_1");
        EXPECT_EQ(read.sliderPosition, c.slider) << c.stored;
        EXPECT_EQ(read.appliedAlternativeIds, c.applied) << c.stored;
    }
}

TEST(EconomicsStorage, AFailingStoreReachesTheCaller) {
    // Nothing reads as empty because it could not be read, and no write is dropped unsaid.
    FailingStore store;
    core::ProducerLedger ledger;
    ledger.estimates = {{Department::Sound, 1}};
    EXPECT_THROW(saveLedger(store, "usr_1", "prj_1", ledger), StorageError);
    // defaultCostState is an ordinary value; the throw comes from the store's write.
    EXPECT_THROW(saveCostState(store, "usr_1", "prj_1", core::defaultCostState()), StorageError);
    EXPECT_THROW(loadLedger(store, "usr_1", "prj_1"), StorageError);
    EXPECT_THROW(loadCostState(store, "usr_1", "prj_1"), StorageError);
}

}  // namespace
}  // namespace orvex::workspace
