#pragma once
// Every record and enumeration the interface reads. A record added to the bridge is added here:
// its name in the first list, its declaration in registerAllTypes.

#include <array>
#include <string_view>
#include <vector>

#include "core/analysis/records.hpp"
#include "core/economics/budget.hpp"
#include "core/economics/rate_card.hpp"
#include "ts_writer.hpp"

namespace orvex::tools {

using namespace orvex::core;

ORVEX_TS_NAME(ScriptFormat)
ORVEX_TS_NAME(IntExt)
ORVEX_TS_NAME(TimeOfDay)
ORVEX_TS_NAME(Methodology)
ORVEX_TS_NAME(EnvironmentClass)
ORVEX_TS_NAME(FlagCode)
ORVEX_TS_NAME(CastBand)
ORVEX_TS_NAME(ShotSize)
ORVEX_TS_NAME(ShotComplexity)
ORVEX_TS_NAME(VfxNeed)
ORVEX_TS_NAME(LightingPreset)
ORVEX_TS_NAME(CastTier)
ORVEX_TS_NAME(BudgetScenario)
ORVEX_TS_NAME(Department)

ORVEX_TS_NAME(ProjectPreferences)
ORVEX_TS_NAME(ScriptInfo)
ORVEX_TS_NAME(Project)
ORVEX_TS_NAME(SceneFlag)
ORVEX_TS_NAME(Shot)
ORVEX_TS_NAME(Scene)
ORVEX_TS_NAME(LocationGroup)
ORVEX_TS_NAME(Character)
ORVEX_TS_NAME(BreakdownStats)
ORVEX_TS_NAME(Breakdown)
ORVEX_TS_NAME(SceneRisk)
ORVEX_TS_NAME(FloorSize)
ORVEX_TS_NAME(PerformanceSpace)
ORVEX_TS_NAME(ContinuityLink)
ORVEX_TS_NAME(LightingAdvice)
ORVEX_TS_NAME(ScenePlanFlags)
ORVEX_TS_NAME(RunnerUp)
ORVEX_TS_NAME(ShotOverride)
ORVEX_TS_NAME(ScenePlan)
ORVEX_TS_NAME(PlanSummary)
ORVEX_TS_NAME(MethodologyPlan)
ORVEX_TS_NAME(BudgetLineItem)
ORVEX_TS_NAME(DepartmentSummary)
ORVEX_TS_NAME(BudgetTotals)
ORVEX_TS_NAME(BudgetSchedule)
ORVEX_TS_NAME(Budget)

template <class E, std::size_t N>
std::vector<std::string_view> wireNamesOf(const std::array<E, N>& all) {
    std::vector<std::string_view> names;
    for (const E e : all) names.push_back(toString(e));
    return names;
}

inline void registerAllTypes(TsWriter& out) {
    out.enumeration("ScriptFormat", namesOf(ScriptFormat{}));
    out.enumeration("IntExt", namesOf(IntExt{}));
    out.enumeration("TimeOfDay", namesOf(TimeOfDay{}));
    out.enumeration("Methodology", namesOf(Methodology{}));
    out.enumeration("EnvironmentClass", namesOf(EnvironmentClass{}));
    out.enumeration("FlagCode", namesOf(FlagCode{}));
    out.enumeration("CastBand", namesOf(CastBand{}));
    out.enumeration("ShotSize", namesOf(ShotSize{}));
    out.enumeration("ShotComplexity", namesOf(ShotComplexity{}));
    out.enumeration("VfxNeed", namesOf(VfxNeed{}));
    out.enumeration("LightingPreset", namesOf(LightingPreset{}));
    out.enumeration("CastTier", namesOf(CastTier{}));
    out.enumeration("BudgetScenario",
                    wireNamesOf(std::array{BudgetScenario::Traditional, BudgetScenario::Hybrid,
                                           BudgetScenario::Both}));
    out.enumeration("Department", wireNamesOf(kDepartments));

    ORVEX_TS_RECORD(ProjectPreferences)
    ORVEX_TS_RECORD(ScriptInfo)
    ORVEX_TS_RECORD(Project)
    ORVEX_TS_RECORD(SceneFlag)
    ORVEX_TS_RECORD(Shot)
    ORVEX_TS_RECORD(Scene)
    ORVEX_TS_RECORD(LocationGroup)
    ORVEX_TS_RECORD(Character)
    ORVEX_TS_RECORD(BreakdownStats)
    ORVEX_TS_RECORD(Breakdown)
    ORVEX_TS_RECORD(SceneRisk)
    ORVEX_TS_RECORD(FloorSize)
    ORVEX_TS_RECORD(PerformanceSpace)
    ORVEX_TS_RECORD(ContinuityLink)
    ORVEX_TS_RECORD(LightingAdvice)
    // Written by hand in C++: its three parts are null when absent.
    out.beginRecord("ScenePlanFlags");
    out.field<decltype(ScenePlanFlags::performanceSpace)>("performanceSpace", true);
    out.field<decltype(ScenePlanFlags::continuity)>("continuity", true);
    out.field<decltype(ScenePlanFlags::lighting)>("lighting", true);
    out.endRecord();
    ORVEX_TS_RECORD(RunnerUp)
    ORVEX_TS_RECORD(ShotOverride)
    ORVEX_TS_RECORD(ScenePlan)
    ORVEX_TS_RECORD(PlanSummary)
    ORVEX_TS_RECORD(MethodologyPlan)
    ORVEX_TS_RECORD(BudgetLineItem)
    ORVEX_TS_RECORD(DepartmentSummary)
    ORVEX_TS_RECORD(BudgetTotals)
    ORVEX_TS_RECORD(BudgetSchedule)
    ORVEX_TS_RECORD(Budget)
}

}  // namespace orvex::tools
