import { describe, expect, it } from "vitest";
import type { ProducerTotals, RoiScenario } from "../../lib/generated/records";
import {
  capitalizeWords,
  grossBarPercent,
  multipleBadge,
  scenarioBars,
  sharePercent,
  statCards,
  tierVariant,
  waterfallBars,
} from "./strategyView";

const money = (n: number) => `$${n}`;
const delta = (n: number) => (n > 0 ? `+$${n}` : `-$${-n}`);

const totals = (over: Partial<ProducerTotals> = {}): ProducerTotals => ({
  estimateTotal: 1000,
  actualTotal: 0,
  actualEntered: 0,
  hybridEngine: 1000,
  traditionalEngine: 1500,
  estimateVsHybrid: 0,
  actualVsEstimate: null,
  ...over,
});

const roi = { breakEvenUltimate: 2500, stack: { equity: 600, softMoney: 150 } };

const scenario = (key: string, gross: number): RoiScenario => ({
  key,
  label: key,
  grossUltimates: gross,
  waterfall: [],
  equityReturned: 0,
  equityMultiple: 0,
  netProfitToProducer: 0,
});

describe("marketing phase shares", () => {
  it("read 10%, 15%, 20%, 35%, 20%", () => {
    expect([0.1, 0.15, 0.2, 0.35, 0.2].map(sharePercent)).toEqual([10, 15, 20, 35, 20]);
  });
});

describe("the stat cards", () => {
  it("read aligned estimates and no actuals", () => {
    const cards = statCards(1000, totals(), roi, money, delta);
    expect(cards.map((c) => [c.caption, c.figure, c.sub])).toEqual([
      ["Hybrid engine", "$1000", undefined],
      ["Producer estimate", "$1000", "Aligned with hybrid"],
      ["Producer actual", "—", "Enter on Budget"],
      ["Break-even ultimates", "$2500", undefined],
      ["Equity stack", "$600", undefined],
      ["Soft money", "$150", undefined],
    ]);
  });

  it("show the estimate's delta and the tracked actuals", () => {
    const cards = statCards(
      1000,
      totals({ estimateTotal: 1200, estimateVsHybrid: 200, actualTotal: 700, actualEntered: 3 }),
      roi,
      money,
      delta,
    );
    expect(cards[1]).toMatchObject({ figure: "$1200", sub: "+$200 vs hybrid" });
    expect(cards[2]).toMatchObject({ figure: "$700", sub: "3 depts tracked" });
  });
});

describe("badges", () => {
  it.each([
    [1.5, "×1.50", "success"],
    [1, "×1.00", "success"],
    [0.994, "×0.99", "secondary"],
    [null, "×0.00", "secondary"],
  ] as const)("an equity multiple of %s", (multiple, text, variant) => {
    expect(multipleBadge(multiple)).toEqual({ text, variant });
  });

  it("give tier A the default variant, B secondary, the rest outline", () => {
    expect((["A", "B", "GENRE", "REGIONAL"] as const).map(tierVariant)).toEqual([
      "default",
      "secondary",
      "outline",
      "outline",
    ]);
  });
});

describe("scenario figures", () => {
  it("measure each gross against the largest", () => {
    const set = [scenario("conservative", 250), scenario("base", 500), scenario("upside", 1000)];
    expect(set.map((s) => grossBarPercent(s.grossUltimates, set))).toEqual([25, 50, 100]);
  });

  it("never divide by less than 1", () => {
    expect(grossBarPercent(0, [scenario("base", 0)])).toBe(0);
  });

  it("capitalize every word of a label", () => {
    expect(capitalizeWords("conservative — no festival breakout, catalog value only")).toBe(
      "Conservative — No Festival Breakout, Catalog Value Only",
    );
  });

  it("chart gross, equity and producer net per scenario", () => {
    const s = { ...scenario("upside", 900), equityReturned: 400, netProfitToProducer: 50 };
    expect(scenarioBars([s])).toEqual([
      { key: "upside", name: "Upside", gross: 900, equity: 400, producer: 50 },
    ]);
  });
});

describe("the waterfall chart", () => {
  it("floats every step between what remains after it and what remained before", () => {
    const bars = waterfallBars(1000, [
      { stage: "CAM fee (1%)", amount: 10, remaining: 990 },
      { stage: "Senior debt + interest", amount: 280, remaining: 710 },
      { stage: "Equity recoupment (100%)", amount: 600, remaining: 110 },
      { stage: "Net profits — producer (50%)", amount: 110, remaining: 0 },
    ]);
    expect(bars.map((b) => [b.base, b.base + b.amount, b.kind])).toEqual([
      [0, 1000, "gross"],
      [990, 1000, "fees"],
      [710, 990, "debt"],
      [110, 710, "equity"],
      [0, 110, "producer"],
    ]);
  });
});
