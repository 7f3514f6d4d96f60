// What the Optimize page shows of the lever catalog: labels, the list for a quality posture, the
// applied levers and their savings.

import type {
  CostAlternative,
  CostCatalog,
  CostCategory,
  QualityImpact,
  SliderPosition,
} from "../../lib/generated/records";

export const POSITIONS: readonly SliderPosition[] = ["premium", "balanced", "cost-conscious"];

export const POSITION_LABEL: Record<SliderPosition, string> = {
  premium: "Premium",
  balanced: "Balanced",
  "cost-conscious": "Cost-Conscious",
};

export const CATEGORY_LABEL: Record<CostCategory, string> = {
  locations: "Locations",
  equipment: "Equipment",
  vfx: "VFX approach",
  stage: "Studio / Stage",
  shooting: "Shooting strategy",
};

export const IMPACT_LABEL: Record<QualityImpact, string> = {
  low: "Low",
  medium: "Medium",
  high: "High",
};

export const IMPACT_TONE: Record<QualityImpact, string> = {
  low: "text-savings",
  medium: "text-producer-actual",
  high: "text-cost-up",
};

/** The levers that suit `position`: its suggested ones first, then by priority from high to low;
 * ties keep catalog order. */
export function smartAlternatives(
  catalog: CostCatalog,
  position: SliderPosition,
): CostAlternative[] {
  const suggested = new Set(catalog.approaches[position].suggestedIds);
  return catalog.alternatives
    .map((lever, index) => ({ lever, index }))
    .filter(({ lever }) => lever.toneFit.includes(position))
    .sort(
      (a, b) =>
        Number(suggested.has(b.lever.id)) - Number(suggested.has(a.lever.id)) ||
        b.lever.priority - a.lever.priority ||
        a.index - b.index,
    )
    .map(({ lever }) => lever);
}

/** The applied levers that the catalog holds, in catalog order (not the order of application). */
export function appliedAlternatives(
  catalog: CostCatalog,
  appliedIds: readonly string[],
): CostAlternative[] {
  const applied = new Set(appliedIds);
  return catalog.alternatives.filter((lever) => applied.has(lever.id));
}

/** The applied levers' quoted savings (a department floored at 0 can make the topsheet fall by less). */
export function appliedSavings(catalog: CostCatalog | null, appliedIds: readonly string[]): number {
  if (!catalog) return 0;
  return appliedAlternatives(catalog, appliedIds).reduce(
    (sum, lever) => sum + lever.estimatedSavings,
    0,
  );
}
