#pragma once
// What the Budget and Optimize pages show of the economics, decided here and sent ready-made:
// the savings card in words that follow its sign, the lever list of the current posture with its
// labels and money texts, the applied levers and what they are worth.

#include <cstdint>
#include <string>
#include <vector>

#include "core/economics/budget.hpp"
#include "core/economics/cost_catalog.hpp"

namespace orvex::core {

// The traditional-versus-hybrid card: a saving, a cost increase or neither, in words.
struct SavingsCard {
    std::string caption;  // "Engine + opt savings" or "Hybrid costs more"
    std::string figure;   // "$101,725" (the magnitude)
    std::string sub;      // "8.7% of traditional", "5.3% above traditional", "Hybrid equals ..."
    std::string share;    // "8.7%": the difference as a share of traditional
    bool increase = false;
    bool operator==(const SavingsCard&) const = default;
};

// One lever as a card shows it.
struct LeverView {
    CostAlternative lever;
    std::string categoryLabel;  // "Locations"
    std::string impactLabel;    // "Low"
    std::string savingsText;    // "$12,345"
    bool applied = false;
    bool recommended = false;  // suggested for the current posture
    bool operator==(const LeverView&) const = default;
};

struct PostureChoice {
    SliderPosition position = SliderPosition::Balanced;
    std::string label;  // "Cost-Conscious"
    bool operator==(const PostureChoice&) const = default;
};

struct OptimizeView {
    std::vector<PostureChoice> postures;  // premium, balanced, cost-conscious
    std::string postureLabel;             // of the slider position
    // The levers that suit the posture: its suggested ones first, then by priority from high to
    // low; ties keep catalog order.
    std::vector<LeverView> smart;
    std::vector<LeverView> applied;  // applied levers the catalog holds, in catalog order
    std::int64_t appliedSavings = 0;
    std::string appliedSavingsText;
    std::string combinedSavingsText;  // the posture's suggested levers applied together
    bool operator==(const OptimizeView&) const = default;
};

struct EconomicsView {
    std::optional<SavingsCard> savings;    // with a displayed budget
    std::optional<OptimizeView> optimize;  // with a lever catalog
    bool operator==(const EconomicsView&) const = default;
};

SavingsCard savingsCard(const BudgetTotals& totals);
OptimizeView optimizeView(const CostOptimizationState& cost);
EconomicsView economicsView(const Budget* displayed, const CostOptimizationState& cost);

// Field lists in wire order (serialisers and the interface's generated types share them).
#define ORVEX_FIELDS_SavingsCard(F) F(caption) F(figure) F(sub) F(share) F(increase)
#define ORVEX_FIELDS_LeverView(F) \
    F(lever) F(categoryLabel) F(impactLabel) F(savingsText) F(applied) F(recommended)
#define ORVEX_FIELDS_PostureChoice(F) F(position) F(label)
#define ORVEX_FIELDS_OptimizeView(F) \
    F(postures)                      \
    F(postureLabel)                  \
    F(smart) F(applied) F(appliedSavings) F(appliedSavingsText) F(combinedSavingsText)
#define ORVEX_FIELDS_EconomicsView(F) F(savings) F(optimize)

ORVEX_DECLARE_JSON(SavingsCard)
ORVEX_DECLARE_JSON(LeverView)
ORVEX_DECLARE_JSON(PostureChoice)
ORVEX_DECLARE_JSON(OptimizeView)
ORVEX_DECLARE_JSON(EconomicsView)

}  // namespace orvex::core
