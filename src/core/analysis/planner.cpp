/*
 * Scores each scene of a breakdown against the four methodologies (practical, volume, hybrid, ai),
 * picks one per scene, and rolls the picks up into a project summary. scoreScene collects weighted
 * factors through a TraceBuilder, adds them to kBaseScores as unclamped raw totals, and also
 * returns copies clamped to 0..100. planScene ranks the raw totals, applies the practical and
 * volume locks, and derives the gap, decisiveness, confidence, rationales, risks, flags and shot
 * overrides. planMethodology plans every scene in breakdown order, then summarizePlan turns the
 * finished plans into shoot days and counts. Several helpers find the scene's location group by
 * matching its environmentGroupId against the breakdown's location groups.
 */
#include "core/analysis/planner.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string_view>
#include <unordered_map>

#include "core/analysis/labels.hpp"
#include "core/analysis/planner_texts.hpp"
#include "core/analysis/scene_analysis.hpp"
#include "core/common/case_mapping.hpp"
#include "core/common/number_text.hpp"
#include "core/common/regex.hpp"
#include "core/common/rounding.hpp"
#include "core/common/time_format.hpp"
#include "core/common/utf8.hpp"

namespace orvex::core {

namespace texts = planner_texts;
using M = Methodology;

namespace {
// The names are returned by namesOf, so their order must follow FactorAudience's enumerators.
constexpr std::array<std::string_view, 3> kFactorAudienceNames{"cost", "creative", "both"};
ORVEX_CHECK_NAME_TABLE(FactorAudience, kFactorAudienceNames);
}  // namespace

std::span<const std::string_view> namesOf(FactorAudience) {
    return kFactorAudienceNames;
}

std::string_view toString(FactorAudience audience) {
    return enumName(audience);
}

namespace {

// Each pattern is compiled once, on first use, in a function-local static. "sea ?floor" matches
// both "seafloor" and "sea floor".
const Regex& underwaterPattern() {
    static const Regex p("\\b(underwater|submerged|sea ?floor|seabed)\\b", Regex::IgnoreCase);
    return p;
}
// Scoring tests this pattern against heading, location and synopsis. glassPattern below is tested
// against the heading and synopsis only, for risks and lighting.
const Regex& reflectivePattern() {
    static const Regex p("\\b(car|glass|rain|wet|chrome|window|cockpit|neon|mirror)\\b",
                         Regex::IgnoreCase);
    return p;
}
const Regex& glassPattern() {
    static const Regex p("\\b(glass|windshield|window|chrome|mirror)\\b", Regex::IgnoreCase);
    return p;
}
// This pattern has no word boundaries, so it also matches inside longer words. It is tested
// against the heading only, to waive the water-clearance risk.
const Regex& underwaterWord() {
    static const Regex p("underwater", Regex::IgnoreCase);
    return p;
}

// Whole days, rounded up; saturates on absurd lengths instead of overflowing.
int ceilDays(double days) {
    // The clamp happens in double before the cast, so a negative input gives 0 and a huge or
    // infinite input gives 1e9 instead of an undefined int conversion. For example, 2.1 gives 3.
    return static_cast<int>(std::clamp(std::ceil(days), 0.0, 1.0e9));
}

// The text with its first character upper-cased.
std::string capitalisedFirst(std::string_view text) {
    // decodeUtf8 advances end past the whole first code point, so a multi-byte first character is
    // upper-cased intact. Empty text leaves end at 0 and yields an empty string.
    std::size_t end = 0;
    if (!text.empty()) decodeUtf8(text, end);
    return toUpper(text.substr(0, end)) + std::string(text.substr(end));
}

// This is a linear scan over the breakdown's groups. It returns nullptr when no group id equals
// the scene's environmentGroupId.
const LocationGroup* groupOf(const Scene& scene, const Breakdown& breakdown) {
    for (const auto& g : breakdown.locations)
        if (g.id == scene.environmentGroupId) return &g;
    return nullptr;
}

int groupSize(const LocationGroup* group) {
    // A null group counts as zero scenes, so callers can pass groupOf's result straight in.
    return group ? static_cast<int>(group->sceneIds.size()) : 0;
}

bool contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool isActionScene(const Scene& s) {
    return hasFlag(s, FlagCode::Stunt) || hasFlag(s, FlagCode::Fight) ||
           hasFlag(s, FlagCode::Crowd) || hasFlag(s, FlagCode::Destruction);
}

// Volume and Hybrid are the methodologies treated as shooting on the wall. Risks, shot overrides,
// performance notes and the summary's environment count all branch on this.
bool onTheWall(Methodology m) {
    return m == M::Volume || m == M::Hybrid;
}

std::string plannerSceneText(const Scene& s) {
    // The separating spaces keep words from fusing across fields, so the \b patterns still see
    // word boundaries.
    return s.heading + " " + s.location + " " + s.synopsis;
}

bool hasLongLens(const Scene& s) {
    // A shot counts as long-lens at 85 or more, as reported by lensOrDefault.
    return std::any_of(s.suggestedShots.begin(), s.suggestedShots.end(),
                       [](const Shot& shot) { return lensOrDefault(shot) >= 85; });
}

bool hasGlass(const Scene& s) {
    return glassPattern().test(s.heading + " " + s.synopsis);
}

// The first stage region with an incentive note, or empty.
std::string_view incentiveRegion(const std::optional<PlanningContext>& context) {
    // stageRegions lists the home region first (see planningContextFor), so the home region wins
    // whenever it has an incentive note. The returned view points into context, so it is valid
    // only while context is.
    if (!context) return {};
    for (const auto& region : context->stageRegions)
        if (!texts::incentiveNoteFor(region).empty()) return region;
    return {};
}

// Builds the trace one factor at a time.
class TraceBuilder {
  public:
    void add(std::string_view factor, PerMethodology<int> d, FactorAudience audience,
             std::string because) {
        // Factors keep insertion order, and buildRationale's stable sort relies on that order to
        // break ties between equal magnitudes.
        trace_.push_back(ScoreFactor{std::string(factor), d, std::move(because), audience});
    }
    // The trace is moved out, so this is meant to be called once, after all factors are added.
    std::vector<ScoreFactor> take() { return std::move(trace_); }

  private:
    std::vector<ScoreFactor> trace_;
};

// Deltas in the fixed order practical, volume, hybrid, ai (PerMethodology's member order).
PerMethodology<int> delta(int practical, int volume, int hybrid, int ai = 0) {
    // ai defaults to 0 because most factors leave the AI score alone.
    return PerMethodology<int>{practical, volume, hybrid, ai};
}

void addEnvironment(TraceBuilder& t, const Scene& s) {
    using A = FactorAudience;
    const std::string_view f = "environment";
    // Each listed class adds exactly one "environment" factor. Impossible scenes that are Int or
    // IntExt get a smaller volume push and a larger hybrid push than exterior or unknown ones.
    switch (s.environmentClass) {
        case EnvironmentClass::Impossible:
            if (s.intExt == IntExt::Int || s.intExt == IntExt::IntExt)
                t.add(f, delta(-28, 22, 34, 6), A::Both,
                      std::string(texts::kEnvImpossibleInterior));
            else
                t.add(f, delta(-35, 38, 20, 8), A::Both, std::string(texts::kEnvImpossible));
            return;
        case EnvironmentClass::PeriodBuild:
            t.add(f, delta(-12, 22, 26), A::Both, std::string(texts::kEnvPeriodBuild));
            return;
        case EnvironmentClass::ExoticLocation:
            t.add(f, delta(-8, 18, 16), A::Cost, std::string(texts::kEnvExoticLocation));
            return;
        case EnvironmentClass::Vehicle:
            t.add(f, delta(-18, 30, 12), A::Both, std::string(texts::kEnvVehicle));
            return;
        case EnvironmentClass::OrdinaryExterior:
            t.add(f, delta(14, -6, 0), A::Both, std::string(texts::kEnvOrdinaryExterior));
            return;
        case EnvironmentClass::OrdinaryInterior:
            t.add(f, delta(10, 0, 0), A::Cost, std::string(texts::kEnvOrdinaryInterior));
            return;
    }
}

}  // namespace

PlanningContext planningContextFor(const Project& project) {
    PlanningContext context;
    // The home region always comes first. Acceptable regions equal to it are skipped, but other
    // repeats are kept.
    context.stageRegions.push_back(project.homeRegion);
    for (const auto& region : project.acceptableStageRegions)
        if (region != project.homeRegion) context.stageRegions.push_back(region);
    context.castTier = project.preferences.castTier;
    return context;
}

SceneScoring scoreScene(const Scene& s, const Breakdown& breakdown,
                        const ProjectPreferences& preferences,
                        const std::optional<PlanningContext>& context) {
    using A = FactorAudience;
    using EC = EnvironmentClass;
    const EC cls = s.environmentClass;
    const LocationGroup* group = groupOf(s, breakdown);
    // others is the number of other scenes sharing this scene's location group, and is 0 when
    // there is no group.
    const int others = group ? groupSize(group) - 1 : 0;
    const std::string text = plannerSceneText(s);
    // This is an exact, case-sensitive string comparison. Any other status, including empty, takes
    // the union branches below.
    const bool nonUnion = preferences.unionStatus == "non-union";
    const bool action = isActionScene(s);
    TraceBuilder t;

    addEnvironment(t, s);

    // The reason quotes the group's scene count and its pages to one decimal, for example 20
    // eighths gives "2.5". Without amortization, a lone exotic or impossible scene instead loses
    // 10 on volume and gains 10 on ai.
    if (group && group->volumeAmortizes && cls != EC::OrdinaryInterior) {
        t.add("amortization", delta(0, 14, 10), A::Cost,
              texts::amortizationReason(groupSize(group),
                                        oneDecimalText(group->totalPageEighths / 8.0)));
    } else if (others == 0 && (cls == EC::ExoticLocation || cls == EC::Impossible)) {
        t.add("amortization", delta(0, -10, 0, 10), A::Cost, std::string(texts::kSingleSceneWorld));
    }

    if (hasFlag(s, FlagCode::NightExterior)) {
        if (!nonUnion)
            t.add("night-turnaround", delta(-14, 20, 14), A::Cost,
                  texts::nightUnionReason(toUpper(preferences.unionStatus)));
        else
            t.add("night-turnaround", delta(-10, 14, 10), A::Cost,
                  std::string(texts::kNightNonUnion));
    }

    if (nonUnion && (cls == EC::Impossible || cls == EC::PeriodBuild))
        t.add("union-access", delta(0, -5, -3), A::Cost, std::string(texts::kUnionAccess));

    if (hasFlag(s, FlagCode::MinorOnSet)) {
        // Minors count as night work either through the night-exterior flag or through a Night
        // time of day on any scene.
        const bool night = hasFlag(s, FlagCode::NightExterior) || s.timeOfDay == TimeOfDay::Night;
        if (night)
            t.add("minor-work-rules", delta(-8, 14, 10), A::Both, std::string(texts::kMinorNight));
        else
            t.add("minor-work-rules", delta(0, 6, 4), A::Both, std::string(texts::kMinorDay));
    }

    if (hasFlag(s, FlagCode::Fire))
        t.add("insurance-safety", delta(16, -22, -8, -6), A::Both, std::string(texts::kFire));

    if (hasFlag(s, FlagCode::Water)) {
        // Water scenes described as underwater favour the volume strongly (dry-for-wet). Other
        // water scenes lean toward hybrid.
        if (underwaterPattern().test(text))
            t.add("dry-for-wet", delta(-30, 34, 18, 4), A::Both, std::string(texts::kDryForWet));
        else
            t.add("insurance-safety", delta(4, -8, 14), A::Both, std::string(texts::kWaterSplit));
    }

    if (action)
        t.add("insurance-safety", delta(16, -16, 4), A::Creative, std::string(texts::kAction));

    if (hasFlag(s, FlagCode::Intimacy))
        t.add("performance-protection", delta(8, 0, 0, -15), A::Creative,
              std::string(texts::kIntimacy));

    if (hasFlag(s, FlagCode::Animal))
        t.add("insurance-safety", delta(6, -8, 0), A::Creative, std::string(texts::kAnimals));

    // 8 eighths is one page. The cast tier comes from the context when the context sets one,
    // otherwise from the preferences.
    if (s.pageEighths >= 8 && cls != EC::OrdinaryInterior) {
        const CastTier tier =
            context && context->castTier ? *context->castTier : preferences.castTier;
        const std::string volumeRate = oneDecimalText(kPagesPerDay.volume);
        const std::string practicalRate = oneDecimalText(kPagesPerDay.practical);
        if (tier == CastTier::NameLead || tier == CastTier::EnsembleNames)
            t.add("schedule-compression", delta(0, 12, 8), A::Cost,
                  texts::scheduleNameCastReason(volumeRate, practicalRate));
        else
            t.add("schedule-compression", delta(0, 7, 5), A::Cost,
                  texts::scheduleReason(volumeRate, practicalRate));
    }

    const std::string_view region = incentiveRegion(context);
    // The four build-heavy classes gain only when some stage region has an incentive note. An
    // exotic location loses 4 on volume when regions exist but none has a note. Without a context,
    // neither factor is added.
    if (!region.empty() && (cls == EC::Impossible || cls == EC::PeriodBuild ||
                            cls == EC::ExoticLocation || cls == EC::Vehicle)) {
        t.add("incentive-alignment", delta(0, 6, 4), A::Cost,
              texts::incentiveReason(region, texts::incentiveNoteFor(region)));
    } else if (region.empty() && context && !context->stageRegions.empty() &&
               cls == EC::ExoticLocation) {
        t.add("incentive-alignment", delta(0, -4, 0), A::Cost,
              std::string(texts::kNoIncentiveRegion));
    }

    // Any intExt other than Int qualifies, including Unknown and IntExt.
    if (s.intExt != IntExt::Int &&
        (hasFlag(s, FlagCode::Weather) || hasFlag(s, FlagCode::GreeneryExterior)))
        t.add("weather-risk", delta(-6, 10, 8), A::Cost, std::string(texts::kWeather));

    if (cls != EC::OrdinaryExterior && reflectivePattern().test(text))
        t.add("lighting", delta(0, 10, 8), A::Creative, std::string(texts::kReflections));

    // This favours dialogue-heavy scenes of at most three pages (24 eighths).
    if (s.dialogueLines >= 8 && s.pageEighths <= 24)
        t.add("coverage-scale", delta(0, 6, 8), A::Creative, std::string(texts::kCoverageScale));

    // With AI allowed, up to two positive ai-candidacy factors can stack. With AI disallowed, a
    // single -40 on ai sinks it for every scene.
    if (preferences.allowAiAssist) {
        if (hasFlag(s, FlagCode::Crowd))
            t.add("ai-candidacy", delta(0, 0, 0, 22), A::Cost, std::string(texts::kAiCrowd));
        if (cls == EC::ExoticLocation && others == 0 && !action)
            t.add("ai-candidacy", delta(0, 0, 0, 16), A::Cost, std::string(texts::kAiVista));
    } else {
        t.add("ai-candidacy", delta(0, 0, 0, -40), A::Both, std::string(texts::kAiExcluded));
    }

    // The tilt maps appetite 0..100 onto -12..12, with 50 giving 0. For example, appetite 75 gives
    // 6, so hybrid gets round(4.2) = 4; appetite 25 gives -6 and hybrid -4.
    const int tilt = roundHalfUpInt((preferences.virtualAppetite - 50) / 50.0 * 12);
    if (tilt != 0)
        t.add("preference-tilt", delta(-tilt, tilt, roundHalfUpInt(tilt * 0.7)), A::Both,
              std::string(tilt > 0 ? texts::kPreferenceVirtual : texts::kPreferencePractical));

    SceneScoring result;
    result.trace = t.take();
    // raw is the unclamped sum of the base scores and every factor, and may fall outside 0..100.
    // Ranking and the gap use raw; only scores is clamped.
    result.raw = kBaseScores;
    for (const auto& factor : result.trace)
        for (Methodology m : kMethodologyTieBreakOrder) result.raw[m] += factor.d[m];
    for (Methodology m : kMethodologyTieBreakOrder)
        result.scores[m] = std::clamp(result.raw[m], 0, 100);
    return result;
}

std::array<Methodology, 4> rankMethodologies(const PerMethodology<int>& raw) {
    std::array<Methodology, 4> order = kMethodologyTieBreakOrder;
    // The sort is stable and descending, so methodologies with equal raw totals keep
    // kMethodologyTieBreakOrder's order.
    std::stable_sort(order.begin(), order.end(),
                     [&raw](Methodology a, Methodology b) { return raw[a] > raw[b]; });
    return order;
}

// Only factors for the given audience or Both, with a nonzero delta for the chosen methodology,
// are kept, ordered by absolute delta. Up to three positive reasons are joined, capitalised and
// closed with a period. The largest-magnitude negative factor is appended as the watch-out. For
// example, deltas +14, -22, +10, +6, +4 give the reasons for 14, 10 and 6, then watch out for -22.
std::string buildRationale(const std::vector<ScoreFactor>& trace, Methodology chosen,
                           FactorAudience audience) {
    struct Entry {
        int delta;
        const std::string* because;
    };
    std::vector<Entry> entries;
    for (const auto& f : trace) {
        if (f.audience != audience && f.audience != FactorAudience::Both) continue;
        if (f.d[chosen] != 0) entries.push_back({f.d[chosen], &f.because});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return std::abs(a.delta) > std::abs(b.delta);
    });

    std::string text;
    int taken = 0;
    for (const auto& e : entries) {
        // The loop skips instead of breaking, which is harmless because nothing after the third
        // positive is used. When no delta is positive, the noStrongDriver text is used instead.
        if (e.delta <= 0 || taken == 3) continue;
        if (taken++ > 0) text += texts::kRationaleJoin;
        text += *e.because;
    }
    if (taken > 0) {
        text = capitalisedFirst(text) + ".";
    } else {
        text = texts::noStrongDriver(toString(audience));
    }
    const auto negative =
        std::find_if(entries.begin(), entries.end(), [](const Entry& e) { return e.delta < 0; });
    if (negative != entries.end()) {
        text += texts::kWatchOut;
        text += *negative->because + ".";
    }
    return text;
}

// Gaps of 20 or more are decisive, 10–19 clear, 4–9 close and 0–3 a coin-flip. summarizePlan
// counts close and coin-flip scenes as calls to review.
std::string decisivenessFor(int gap) {
    if (gap >= 20) return "decisive";
    if (gap >= 10) return "clear";
    if (gap >= 4) return "close";
    return "coin-flip";
}

std::string runnerUpTradeoff(Methodology runnerUp, int gap, std::string_view decisiveness) {
    return texts::tradeoff(methodologyLongLabel(runnerUp), gap, texts::verdictFor(decisiveness));
}

std::vector<ShotOverride> shotOverridesFor(const Scene& scene, Methodology chosen) {
    std::vector<ShotOverride> overrides;
    const EnvironmentClass cls = scene.environmentClass;
    // The first matching rule decides each shot's own methodology. An override is recorded only
    // when that methodology differs from the scene's choice; for example, a Process shot in a
    // Volume scene yields nothing.
    for (const auto& shot : scene.suggestedShots) {
        std::optional<Methodology> own;
        std::string_view reason;
        const ShotSize size = shot.size;
        if (size == ShotSize::Insert && chosen != M::Practical) {
            own = M::Practical;
            reason = texts::kShotInsert;
        } else if (size == ShotSize::Process) {
            own = M::Volume;
            reason = texts::kShotProcess;
        } else if (shot.move == "drone" && chosen != M::Practical) {
            const bool impossible = cls == EnvironmentClass::Impossible;
            own = impossible ? M::Volume : M::Practical;
            reason = impossible ? texts::kShotDroneImpossible : texts::kShotDroneReal;
        } else if ((size == ShotSize::Wide || size == ShotSize::Master) && chosen == M::Hybrid &&
                   cls != EnvironmentClass::OrdinaryInterior) {
            own = M::Hybrid;
            reason = texts::kShotWideHybrid;
        } else if ((size == ShotSize::Close || size == ShotSize::Ecu || size == ShotSize::Ots) &&
                   onTheWall(chosen)) {
            own = M::Volume;
            reason = texts::kShotCloseWall;
        }
        if (own && *own != chosen)
            overrides.push_back(ShotOverride{shot.id, shot.code, *own, std::string(reason)});
    }
    return overrides;
}

std::vector<SceneRisk> risksFor(const Scene& s, const Breakdown& breakdown, Methodology chosen) {
    std::vector<SceneRisk> risks;
    const bool wall = onTheWall(chosen);
    const bool longLens = hasLongLens(s);
    const bool glass = hasGlass(s);
    auto add = [&risks](std::string_view code, std::string_view severity, std::string risk,
                        std::string_view mitigation) {
        risks.push_back(SceneRisk{std::string(code), std::string(severity), std::move(risk),
                                  std::string(mitigation)});
    };

    // Each rule adds at most one risk. MOIRE is high when the scene has both a long lens and
    // glass, and a caution when it has only one of them.
    if (wall && (longLens || glass)) {
        std::string risk(texts::kMoireLead);
        if (longLens) risk += texts::kMoireLongLens;
        if (longLens && glass) risk += texts::kMoireAnd;
        if (glass) risk += texts::kMoireGlass;
        risk += texts::kMoireTail;
        add("MOIRE", longLens && glass ? "high" : "caution", std::move(risk),
            texts::kMoireMitigation);
    }
    if (wall && hasFlag(s, FlagCode::Fire))
        add("FIRE_NEAR_WALL", "high", std::string(texts::kFireNearWallRisk),
            texts::kFireNearWallMitigation);
    // The water-clearance risk is waived when the heading itself mentions underwater work.
    if (wall && hasFlag(s, FlagCode::Water) && !underwaterWord().test(s.heading))
        add("WATER_CLEARANCE", "caution", std::string(texts::kWaterClearanceRisk),
            texts::kWaterClearanceMitigation);
    if (wall && (hasFlag(s, FlagCode::Stunt) || hasFlag(s, FlagCode::Fight)))
        add("STUNT_CLEARANCE", "high", std::string(texts::kStuntClearanceRisk),
            texts::kStuntClearanceMitigation);
    // Any intExt other than Int counts here, including Unknown.
    if (wall && s.timeOfDay == TimeOfDay::Day && s.intExt != IntExt::Int)
        add("DAY_NIT_CEILING", "caution", std::string(texts::kDayNitRisk),
            texts::kDayNitMitigation);
    const int groupScenes = groupSize(groupOf(s, breakdown));
    if (wall && groupScenes >= 2)
        add("CONTINUITY_LOCK", "info", texts::continuityLockRisk(groupScenes),
            texts::kContinuityLockMitigation);
    if (chosen == M::AiAssist)
        add("AI_DISCLOSURE", "info", std::string(texts::kAiDisclosureRisk),
            texts::kAiDisclosureMitigation);
    if (hasFlag(s, FlagCode::MinorOnSet))
        add("MINOR_HOURS", "caution", std::string(texts::kMinorHoursRisk),
            wall ? texts::kMinorHoursMitigationWall : texts::kMinorHoursMitigation);

    auto rank = [](const SceneRisk& r) {
        if (r.severity == "high") return 0;
        if (r.severity == "caution") return 1;
        return 2;
    };
    // Risks are stably ordered high, then caution, then info, before trimming to four. The trim
    // therefore drops info risks first, and within a severity it drops those added last.
    std::stable_sort(risks.begin(), risks.end(),
                     [&rank](const SceneRisk& a, const SceneRisk& b) { return rank(a) < rank(b); });
    if (risks.size() > 4) risks.resize(4);
    return risks;
}

std::optional<PerformanceSpace> performanceSpaceFor(const Scene& s, Methodology chosen) {
    // Practical scenes get no performance space. Otherwise the first matching rule sets the floor
    // size: fight or stunt 10×8, crowd 12×9, more than two characters 7×5, and 5×4 otherwise.
    if (chosen == M::Practical) return std::nullopt;
    int width = 5;
    int depth = 4;
    if (hasFlag(s, FlagCode::Fight) || hasFlag(s, FlagCode::Stunt)) {
        width = 10;
        depth = 8;
    } else if (hasFlag(s, FlagCode::Crowd)) {
        width = 12;
        depth = 9;
    } else if (s.characters.size() > 2) {
        width = 7;
        depth = 5;
    }
    const bool ai = chosen == M::AiAssist;
    const bool touched = hasFlagCode(s, FlagCode::PracticalFx) || hasFlagCode(s, FlagCode::Fire) ||
                         hasFlagCode(s, FlagCode::Water);
    PerformanceSpace space;
    space.minFloorM = FloorSize{static_cast<double>(width), static_cast<double>(depth)};
    space.eyelineNotes = std::string(ai ? texts::kEyelineAi : texts::kEyelineWall);
    space.interactiveProps = {std::string(touched ? texts::kPropsTouched : texts::kPropsFurniture)};
    space.protectedNote =
        ai ? std::string(texts::kProtectedAi)
           : texts::protectedFloorNote(std::to_string(width), std::to_string(depth));
    return space;
}

std::optional<ContinuityLink> continuityFor(const Scene& s, const Breakdown& breakdown) {
    const LocationGroup* group = groupOf(s, breakdown);
    // Continuity needs at least two scenes in the group, which also guarantees group is non-null
    // below. Wardrobe locks only from three scenes on, for example a group of 3 has 2 linked
    // scenes.
    if (groupSize(group) < 2) return std::nullopt;
    ContinuityLink link;
    link.locationGroupId = group->id;
    link.note = texts::continuityNote(group->name, groupSize(group));
    link.lightingLock = true;
    link.wardrobeLock = groupSize(group) - 1 >= 2;  // two or more linked scenes
    return link;
}

std::optional<LightingAdvice> lightingAdviceFor(const Scene& s, Methodology chosen) {
    if (chosen == M::Practical) return std::nullopt;
    const bool dayLook = s.timeOfDay == TimeOfDay::Day || s.timeOfDay == TimeOfDay::Dawn;
    const bool glass = hasGlass(s);
    const bool longLens = hasLongLens(s);
    LightingAdvice advice;
    // The wall serves as a light source for any non-day look, or for impossible and vehicle scenes
    // even in daylight. Moiré risk is high with both glass and a long lens, medium with one, and
    // low with neither.
    advice.wallAsSource = !dayLook || s.environmentClass == EnvironmentClass::Impossible ||
                          s.environmentClass == EnvironmentClass::Vehicle;
    advice.moireRisk = glass && longLens ? "high" : (glass || longLens ? "medium" : "low");
    advice.note = std::string(dayLook ? texts::kLightingDayLook : texts::kLightingWallSource);
    return advice;
}

PlanSummary summarizePlan(const std::vector<ScenePlan>& scenePlans, const Breakdown& breakdown,
                          const std::optional<PlanningContext>& context) {
    // The keys are views into breakdown's scene ids, so this map is valid only within this call.
    // With duplicate ids, emplace keeps the first scene.
    std::unordered_map<std::string_view, const Scene*> scenesById;
    for (const auto& scene : breakdown.scenes) scenesById.emplace(scene.id, &scene);

    PlanSummary summary;
    PerMethodology<double> eighths;
    std::set<std::string> wallGroups;
    int closeCalls = 0;
    for (const auto& plan : scenePlans) {
        // Counting goes by effectiveMethodology(plan). A plan whose scene id is not in the
        // breakdown still counts toward its methodology but adds no eighths or group.
        const Methodology m = effectiveMethodology(plan);
        summary.counts[m] += 1;
        const auto found = scenesById.find(plan.sceneId);
        if (found != scenesById.end()) {
            eighths[m] += found->second->pageEighths;
            if (onTheWall(m)) wallGroups.insert(found->second->environmentGroupId);
        }
        if (plan.decisiveness == "close" || plan.decisiveness == "coin-flip") ++closeCalls;
    }

    // Volume and hybrid pages are converted at their own rates and summed before a single
    // round-up. 20 eighths is 2.5 pages.
    summary.volumeShootDays = ceilDays(eighths[M::Volume] / 8.0 / kPagesPerDay.volume +
                                       eighths[M::Hybrid] / 8.0 / kPagesPerDay.hybrid);
    const double practicalEighths = eighths[M::Practical] + eighths[M::AiAssist];
    // Any practical or AI eighths give at least one practical day, and none gives exactly 0.
    summary.practicalShootDays =
        practicalEighths == 0
            ? 0
            : std::max(1, ceilDays(practicalEighths / 8.0 / kPagesPerDay.practical));
    const double wallEighths = eighths[M::Volume] + eighths[M::Hybrid];
    // The saving is the days the wall pages would take at the practical rate minus the volume
    // days, floored at 0.
    summary.scheduleCompressionDays =
        std::max(0, ceilDays(wallEighths / 8.0 / kPagesPerDay.practical) - summary.volumeShootDays);
    // This counts distinct location groups among the wall scenes.
    summary.ueEnvironmentsNeeded = static_cast<int>(wallGroups.size());

    const std::string_view region = incentiveRegion(context);
    // With no volume days, the no-volume note wins even when an incentive region exists.
    if (summary.volumeShootDays == 0)
        summary.incentiveNote = std::string(texts::kNoVolumeSlate);
    else if (!region.empty())
        summary.incentiveNote = texts::incentiveAligned(texts::incentiveNoteFor(region), region);
    else
        summary.incentiveNote = std::string(texts::kNoIncentiveSlate);

    const auto& c = summary.counts;
    summary.headline =
        texts::headlineSplit(static_cast<int>(scenePlans.size()), c.practical, c.hybrid, c.volume,
                             c.aiAssist, summary.practicalShootDays, summary.volumeShootDays,
                             summary.ueEnvironmentsNeeded, summary.scheduleCompressionDays);
    if (closeCalls > 0) summary.headline += texts::headlineReview(closeCalls);
    summary.headline += texts::kHeadlineClosing;
    return summary;
}

PlannedScene planScene(const Scene& scene, const Breakdown& breakdown,
                       const ProjectPreferences& preferences,
                       const std::optional<PlanningContext>& context) {
    PlannedScene out;
    out.scoring = scoreScene(scene, breakdown, preferences, context);
    const auto& raw = out.scoring.raw;
    const auto ranking = rankMethodologies(raw);

    Methodology choice = ranking.front();
    // The volume lock is applied after the practical lock, so a scene in both lists ends on
    // Volume.
    if (contains(preferences.practicalLockedSceneIds, scene.id)) choice = M::Practical;
    if (contains(preferences.volumeLockedSceneIds, scene.id)) choice = M::Volume;
    // The runner-up always exists because the ranking holds four distinct methodologies. The gap
    // is floored at 0 because a lock can pick a methodology ranked below the runner-up.
    const Methodology runnerUp = *std::find_if(ranking.begin(), ranking.end(),
                                               [choice](Methodology m) { return m != choice; });
    const int gap = std::max(0, raw[choice] - raw[runnerUp]);
    const std::string decisiveness = decisivenessFor(gap);

    ScenePlan& plan = out.plan;
    plan.sceneId = scene.id;
    plan.sceneIndex = scene.index;
    plan.heading = scene.heading;
    plan.recommended = choice;
    plan.scores = out.scoring.scores;
    // Confidence is min(0.97, 0.42 + gap/34 + confidence×0.18), rounded to two decimals. For
    // example, gap 17 with confidence 0.5 gives 1.01, which is capped to 0.97; gap 0 with
    // confidence 1 gives 0.60.
    plan.confidence =
        roundHalfUpInt(std::min(0.97, 0.42 + gap / 34.0 + scene.confidence * 0.18) * 100) / 100.0;
    plan.decisiveness = decisiveness;
    plan.creativeRationale = buildRationale(out.scoring.trace, choice, FactorAudience::Creative);
    plan.costRationale = buildRationale(out.scoring.trace, choice, FactorAudience::Cost);
    plan.runnerUp = RunnerUp{runnerUp, gap, runnerUpTradeoff(runnerUp, gap, decisiveness)};
    plan.risks = risksFor(scene, breakdown, choice);
    plan.flags.performanceSpace = performanceSpaceFor(scene, choice);
    plan.flags.continuity = continuityFor(scene, breakdown);
    plan.flags.lighting = lightingAdviceFor(scene, choice);
    plan.shotOverrides = shotOverridesFor(scene, choice);
    return out;
}

MethodologyPlan planMethodology(const Breakdown& breakdown, const ProjectPreferences& preferences,
                                const std::optional<PlanningContext>& context, const Clock& clock) {
    MethodologyPlan plan;
    plan.engineVersion = std::string(kPlannerEngineVersion);
    plan.projectId = breakdown.projectId;
    plan.generatedAt = isoNow(clock);
    plan.scenes.reserve(breakdown.scenes.size());
    // Plans follow breakdown.scenes order. Each scene is planned against the whole breakdown,
    // because group lookups need the location groups.
    for (const auto& scene : breakdown.scenes)
        plan.scenes.push_back(planScene(scene, breakdown, preferences, context).plan);
    plan.summary = summarizePlan(plan.scenes, breakdown, context);
    return plan;
}

}  // namespace orvex::core
