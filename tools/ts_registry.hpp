/*
 * Declares the TypeScript interface for every record and enumeration the bridge exchanges. The
 * first step gives each type a TsName specialization, so that tsType writes a field of that type
 * as a reference by name. The second step is registerAllTypes, which writes each declaration into
 * a TsWriter in call order. Most records are expanded from their ORVEX_FIELDS_ lists. A few are
 * spelled out field by field where a key needs nullability, quoting or a name that C++ cannot use.
 * The specializations must come before registerAllTypes, because the first use of TsName<T> for a
 * type fixes which template it uses.
 */
#pragma once
// Every record and enumeration the interface reads. A record added to the bridge is added here:
// its name in the first list, its declaration in registerAllTypes.

#include <array>
#include <string_view>
#include <vector>

#include "core/analysis/location_merges.hpp"
#include "core/analysis/project_summary.hpp"
#include "core/analysis/records.hpp"
#include "core/documents/document_records.hpp"
#include "core/economics/budget.hpp"
#include "core/economics/cost_catalog.hpp"
#include "core/economics/economics_view.hpp"
#include "core/economics/money_texts.hpp"
#include "core/economics/producer_ledger.hpp"
#include "core/economics/rate_card.hpp"
#include "core/economics/stage_matching.hpp"
#include "core/economics/strategy_records.hpp"
#include "core/kits/kit_generator.hpp"
#include "core/kits/kit_records.hpp"
#include "core/library/documents_manifest.hpp"
#include "core/previz/previz_records.hpp"
#include "core/revisions/revision_records.hpp"
#include "core/schedule/schedule.hpp"
#include "ts_writer.hpp"

namespace orvex::tools {

using namespace orvex::core;

// Each entry makes TsName<Type>::known true, so tsType returns the bare name instead of expanding
// the type or failing its static_assert. Any type that appears as a field elsewhere needs an entry
// here, and it still needs a declaration call below. Enumerations are listed first, then records.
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
ORVEX_TS_NAME(PageLength)
ORVEX_TS_NAME(BudgetScenario)
ORVEX_TS_NAME(Department)
ORVEX_TS_NAME(ElementCategory)
ORVEX_TS_NAME(ElementOrigin)
ORVEX_TS_NAME(ShootDayKind)

ORVEX_TS_NAME(ProjectPreferences)
ORVEX_TS_NAME(ScriptInfo)
ORVEX_TS_NAME(Project)
ORVEX_TS_NAME(SceneFlag)
ORVEX_TS_NAME(SceneElement)
ORVEX_TS_NAME(CastMember)
ORVEX_TS_NAME(Shot)
ORVEX_TS_NAME(Scene)
ORVEX_TS_NAME(LocationGroup)
ORVEX_TS_NAME(ConfirmedLocation)
ORVEX_TS_NAME(LocationMergeSuggestion)
ORVEX_TS_NAME(ProjectSummary)
ORVEX_TS_NAME(ScriptRevision)
ORVEX_TS_NAME(Character)
ORVEX_TS_NAME(BreakdownStats)
ORVEX_TS_NAME(PageCounts)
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
ORVEX_TS_NAME(ScenePart)
ORVEX_TS_NAME(ShootDay)
ORVEX_TS_NAME(DayOutOfDaysRow)
ORVEX_TS_NAME(ScheduleFigures)
ORVEX_TS_NAME(ScheduleObjective)
ORVEX_TS_NAME(Schedule)
ORVEX_TS_NAME(ScheduleEdits)
ORVEX_TS_NAME(TrackingSystem)
ORVEX_TS_NAME(MediaServer)
ORVEX_TS_NAME(UeSupport)
ORVEX_TS_NAME(BudgetBand)
ORVEX_TS_NAME(FestivalTier)
ORVEX_TS_NAME(PremiereRequirement)
ORVEX_TS_NAME(CostCategory)
ORVEX_TS_NAME(QualityImpact)
ORVEX_TS_NAME(SliderPosition)
ORVEX_TS_NAME(PrevizEntityKind)
ORVEX_TS_NAME(CameraHeightPreset)
ORVEX_TS_NAME(LightRole)
ORVEX_TS_NAME(PerformanceAreaSource)
ORVEX_TS_NAME(BlockingMode)
ORVEX_TS_NAME(StageWall)
ORVEX_TS_NAME(StageOption)
ORVEX_TS_NAME(StageMatch)
ORVEX_TS_NAME(SubmissionWindow)
ORVEX_TS_NAME(FestivalFit)
ORVEX_TS_NAME(DistributionPath)
ORVEX_TS_NAME(MarketingPhase)
ORVEX_TS_NAME(MarketingPlan)
ORVEX_TS_NAME(WaterfallStep)
ORVEX_TS_NAME(RoiScenario)
ORVEX_TS_NAME(CapitalStack)
ORVEX_TS_NAME(RoiModel)
ORVEX_TS_NAME(Strategy)
ORVEX_TS_NAME(CostAlternative)
ORVEX_TS_NAME(CostApproach)
ORVEX_TS_NAME(CostApproaches)
ORVEX_TS_NAME(CostCatalog)
ORVEX_TS_NAME(CostOptimizationState)
ORVEX_TS_NAME(ProducerLedger)
ORVEX_TS_NAME(ProducerTotals)
ORVEX_TS_NAME(SavingsCard)
ORVEX_TS_NAME(LeverView)
ORVEX_TS_NAME(PostureChoice)
ORVEX_TS_NAME(OptimizeView)
ORVEX_TS_NAME(EconomicsView)
ORVEX_TS_NAME(MoneyText)
ORVEX_TS_NAME(MoneyTexts)
ORVEX_TS_NAME(PrevizFootprint)
ORVEX_TS_NAME(PrevizEnvironment)
ORVEX_TS_NAME(PrevizEntity)
ORVEX_TS_NAME(PrevizSensor)
ORVEX_TS_NAME(PrevizCamera)
ORVEX_TS_NAME(PrevizWall)
ORVEX_TS_NAME(PrevizVolumeMock)
ORVEX_TS_NAME(PrevizTimelineEntry)
ORVEX_TS_NAME(PrevizLight)
ORVEX_TS_NAME(PrevizLighting)
ORVEX_TS_NAME(PrevizPerformanceArea)
ORVEX_TS_NAME(PrevizLightingLevels)
ORVEX_TS_NAME(PrevizScene)
ORVEX_TS_NAME(PrevizCameraTweak)
ORVEX_TS_NAME(StoryboardView)
ORVEX_TS_NAME(PrevizWorkbenchEntry)
ORVEX_TS_NAME(SignatureMode)
ORVEX_TS_NAME(DocumentTemplate)
ORVEX_TS_NAME(TemplateFill)
ORVEX_TS_NAME(SignatureSlot)
ORVEX_TS_NAME(CapturedSignature)
ORVEX_TS_NAME(StudioDocument)
ORVEX_TS_NAME(DocumentsManifest)
ORVEX_TS_NAME(KitKind)
ORVEX_TS_NAME(SectionSource)
ORVEX_TS_NAME(KitSection)
ORVEX_TS_NAME(Kit)
ORVEX_TS_NAME(KitKindCard)

template <class E, std::size_t N>
std::vector<std::string_view> wireNamesOf(const std::array<E, N>& all) {
    // Builds the wire-name list from an explicit array of values, using each value's toString text
    // in array order. The union then holds exactly the values listed, no more.
    std::vector<std::string_view> names;
    // The loop copies each element by value, so the array only needs to be readable.
    for (const E e : all) names.push_back(toString(e));
    return names;
}

// The ORVEX_TS_RECORD expansions refer to a variable named out, so the parameter must keep that
// name. Declarations appear in the output in exactly the order of these calls.
inline void registerAllTypes(TsWriter& out) {
    // The remaining union names come from namesOf, called with a value-initialized enumerator of
    // the type.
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
    out.enumeration("PageLength", namesOf(PageLength{}));
    // BudgetScenario is written from a hand-picked array instead of namesOf. Its union therefore
    // holds only Traditional, Hybrid and Both, in that order.
    out.enumeration("BudgetScenario",
                    wireNamesOf(std::array{BudgetScenario::Traditional, BudgetScenario::Hybrid,
                                           BudgetScenario::Both}));
    // The Department union also types the keys of every department map, because tsType writes
    // those maps as Partial<Record<Department, ...>>. Its members follow kDepartments in order.
    out.enumeration("Department", wireNamesOf(kDepartments));
    out.enumeration("ElementCategory", namesOf(ElementCategory{}));
    out.enumeration("ElementOrigin", namesOf(ElementOrigin{}));
    out.enumeration("ShootDayKind", namesOf(ShootDayKind{}));

    // Each expansion needs the record's ORVEX_FIELDS_ list, taken from the record headers. A
    // record without such a list has to be written out with beginRecord and field calls instead.
    ORVEX_TS_RECORD(ProjectPreferences)
    ORVEX_TS_RECORD(ScriptInfo)
    ORVEX_TS_RECORD(Project)
    ORVEX_TS_RECORD(SceneFlag)
    ORVEX_TS_RECORD(SceneElement)
    ORVEX_TS_RECORD(CastMember)
    ORVEX_TS_RECORD(Shot)
    ORVEX_TS_RECORD(Scene)
    ORVEX_TS_RECORD(LocationGroup)
    ORVEX_TS_RECORD(ConfirmedLocation)
    ORVEX_TS_RECORD(LocationMergeSuggestion)
    ORVEX_TS_RECORD(ProjectSummary)
    ORVEX_TS_RECORD(ScriptRevision)
    ORVEX_TS_RECORD(Character)
    ORVEX_TS_RECORD(BreakdownStats)
    ORVEX_TS_RECORD(PageCounts)
    ORVEX_TS_RECORD(Breakdown)
    ORVEX_TS_RECORD(SceneRisk)
    ORVEX_TS_RECORD(FloorSize)
    ORVEX_TS_RECORD(PerformanceSpace)
    ORVEX_TS_RECORD(ContinuityLink)
    ORVEX_TS_RECORD(LightingAdvice)
    // Written by hand in C++: its three parts are null when absent.
    out.beginRecord("ScenePlanFlags");
    // The types come from decltype, so they track the C++ members. Passing true means an optional
    // member is written as a required key typed X | null, not as an omittable key with a question
    // mark.
    out.field<decltype(ScenePlanFlags::performanceSpace)>("performanceSpace", true);
    // The nullable flag only matters when the member is a std::optional. For any other type it is
    // ignored.
    out.field<decltype(ScenePlanFlags::continuity)>("continuity", true);
    out.field<decltype(ScenePlanFlags::lighting)>("lighting", true);
    out.endRecord();
    // The records from here through ScheduleEdits are expanded from their field lists.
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
    ORVEX_TS_RECORD(ScenePart)
    ORVEX_TS_RECORD(ShootDay)
    ORVEX_TS_RECORD(DayOutOfDaysRow)
    ORVEX_TS_RECORD(ScheduleFigures)
    ORVEX_TS_RECORD(ScheduleObjective)
    ORVEX_TS_RECORD(Schedule)
    ORVEX_TS_RECORD(ScheduleEdits)

    out.enumeration("TrackingSystem", namesOf(TrackingSystem{}));
    // These enumerations are declared ahead of the stage, strategy, cost and previz records that
    // use them.
    out.enumeration("MediaServer", namesOf(MediaServer{}));
    out.enumeration("UeSupport", namesOf(UeSupport{}));
    out.enumeration("BudgetBand", namesOf(BudgetBand{}));
    out.enumeration("FestivalTier", namesOf(FestivalTier{}));
    out.enumeration("PremiereRequirement", namesOf(PremiereRequirement{}));
    out.enumeration("CostCategory", namesOf(CostCategory{}));
    out.enumeration("QualityImpact", namesOf(QualityImpact{}));
    out.enumeration("SliderPosition", namesOf(SliderPosition{}));
    out.enumeration("PrevizEntityKind", namesOf(PrevizEntityKind{}));
    out.enumeration("CameraHeightPreset", namesOf(CameraHeightPreset{}));
    out.enumeration("LightRole", namesOf(LightRole{}));
    out.enumeration("PerformanceAreaSource", namesOf(PerformanceAreaSource{}));
    out.enumeration("BlockingMode", namesOf(BlockingMode{}));
    // StageWall through WaterfallStep are expanded from their field lists before the ROI records
    // that hold them.
    ORVEX_TS_RECORD(StageWall)
    ORVEX_TS_RECORD(StageOption)
    ORVEX_TS_RECORD(StageMatch)
    ORVEX_TS_RECORD(SubmissionWindow)
    ORVEX_TS_RECORD(FestivalFit)
    ORVEX_TS_RECORD(DistributionPath)
    ORVEX_TS_RECORD(MarketingPhase)
    ORVEX_TS_RECORD(MarketingPlan)
    ORVEX_TS_RECORD(WaterfallStep)
    out.beginRecord("RoiScenario");
    out.field<std::string>("key");
    out.field<std::string>("label");
    out.field<std::int64_t>("grossUltimates");
    out.field<std::vector<WaterfallStep>>("waterfall");
    out.field<std::int64_t>("equityReturned");
    // This emits equityMultiple: number | null;, a key that is always present but may be null.
    out.field<std::optional<double>>("equityMultiple", true);
    out.field<std::int64_t>("netProfitToProducer");
    out.endRecord();
    ORVEX_TS_RECORD(CapitalStack)
    ORVEX_TS_RECORD(RoiModel)
    ORVEX_TS_RECORD(Strategy)
    ORVEX_TS_RECORD(CostAlternative)
    ORVEX_TS_RECORD(CostApproach)
    out.beginRecord("CostApproaches");
    out.field<CostApproach>("premium");
    out.field<CostApproach>("balanced");
    // The quotes are part of the written key, because a hyphenated name must be quoted as a
    // TypeScript property. The output line is "cost-conscious": CostApproach;.
    out.field<CostApproach>("\"cost-conscious\"");
    out.endRecord();
    ORVEX_TS_RECORD(CostCatalog)
    out.beginRecord("CostOptimizationState");
    // SliderPosition is named through its TsName entry, so this field refers to the union declared
    // earlier.
    out.field<SliderPosition>("sliderPosition");
    out.field<std::vector<std::string>>("appliedAlternativeIds");
    // With nullable set, catalog is written as a required key of type CostCatalog | null.
    out.field<std::optional<CostCatalog>>("catalog", true);
    out.endRecord();
    ORVEX_TS_RECORD(ProducerLedger)
    out.beginRecord("ProducerTotals");
    // All 64-bit totals map to number, because tsType sends every arithmetic type except bool to
    // number.
    out.field<std::int64_t>("estimateTotal");
    out.field<std::int64_t>("actualTotal");
    out.field<int>("actualEntered");
    out.field<std::int64_t>("hybridEngine");
    out.field<std::int64_t>("traditionalEngine");
    out.field<std::int64_t>("estimateVsHybrid");
    // This key is written as actualVsEstimate: number | null;.
    out.field<std::optional<std::int64_t>>("actualVsEstimate", true);
    // Without the nullable flag, this becomes estimateWarning?: string;, so the key may be left
    // out entirely.
    out.field<std::optional<std::string>>("estimateWarning");
    out.endRecord();
    // The economics view records and money texts are expanded from their field lists.
    ORVEX_TS_RECORD(SavingsCard)
    ORVEX_TS_RECORD(LeverView)
    ORVEX_TS_RECORD(PostureChoice)
    ORVEX_TS_RECORD(OptimizeView)
    ORVEX_TS_RECORD(EconomicsView)
    ORVEX_TS_RECORD(MoneyText)
    ORVEX_TS_RECORD(MoneyTexts)
    ORVEX_TS_RECORD(PrevizFootprint)
    // The environment class is written under the key "class".
    out.beginRecord("PrevizEnvironment");
    // class is a C++ keyword, so no member can carry that name, and ORVEX_TS_FIELD could never
    // produce this key from a field list.
    out.field<EnvironmentClass>("class");
    // This field refers to the PrevizFootprint interface declared just above it.
    out.field<PrevizFootprint>("footprintM");
    out.field<std::string>("presetKey");
    out.endRecord();
    // The previz records are expanded in order, each after the records its fields name.
    ORVEX_TS_RECORD(PrevizEntity)
    ORVEX_TS_RECORD(PrevizSensor)
    ORVEX_TS_RECORD(PrevizCamera)
    ORVEX_TS_RECORD(PrevizWall)
    ORVEX_TS_RECORD(PrevizVolumeMock)
    ORVEX_TS_RECORD(PrevizTimelineEntry)
    ORVEX_TS_RECORD(PrevizLight)
    ORVEX_TS_RECORD(PrevizLighting)
    ORVEX_TS_RECORD(PrevizPerformanceArea)
    ORVEX_TS_RECORD(PrevizLightingLevels)
    ORVEX_TS_RECORD(PrevizScene)
    ORVEX_TS_RECORD(PrevizCameraTweak)
    ORVEX_TS_RECORD(StoryboardView)
    ORVEX_TS_RECORD(PrevizWorkbenchEntry)

    out.enumeration("SignatureMode", namesOf(SignatureMode{}));
    // The document records follow the SignatureMode union they reference.
    ORVEX_TS_RECORD(DocumentTemplate)
    ORVEX_TS_RECORD(TemplateFill)
    ORVEX_TS_RECORD(SignatureSlot)
    ORVEX_TS_RECORD(CapturedSignature)
    // The manifest writes every key: absent optional values are null.
    out.beginRecord("StudioDocument");
    // StudioDocument's field types are spelled out, not taken by decltype. Changing the C++ record
    // does not change this declaration.
    out.field<std::string>("id");
    out.field<std::string>("name");
    out.field<std::string>("fileName");
    out.field<std::string>("category");
    out.field<std::string>("path");
    out.field<std::string>("mimeType");
    // sizeBytes is std::uint64_t and is still written as number.
    out.field<std::uint64_t>("sizeBytes");
    out.field<std::string>("source");
    // The three nullable optionals become required keys typed string | null.
    out.field<std::optional<std::string>>("templateId", true);
    out.field<std::optional<std::string>>("projectId", true);
    out.field<std::optional<std::string>>("notes", true);
    // The timestamps are written as plain strings.
    out.field<std::string>("createdAt");
    out.field<std::string>("updatedAt");
    out.endRecord();
    // DocumentsManifest is expanded from its field list after the StudioDocument interface it can
    // refer to.
    ORVEX_TS_RECORD(DocumentsManifest)

    out.enumeration("KitKind", namesOf(KitKind{}));
    // The kit unions are declared just before the kit records.
    out.enumeration("SectionSource", namesOf(SectionSource{}));
    // The kit records close the output. Kit and KitKindCard come after KitSection.
    ORVEX_TS_RECORD(KitSection)
    ORVEX_TS_RECORD(Kit)
    ORVEX_TS_RECORD(KitKindCard)
}

}  // namespace orvex::tools
