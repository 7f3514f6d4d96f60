import { describe, expect, it } from "vitest";
import { scoreBarWidths } from "./methodologyPlan";

describe("score bar", () => {
  it.each([
    [{ PRACTICAL: 0, VOLUME: 0, HYBRID: 0, AI_ASSIST: 0 }, [0, 0, 0, 0]],
    [{ PRACTICAL: 50, VOLUME: 25, HYBRID: 100, AI_ASSIST: 0 }, [50, 25, 100, 0]],
    [{ PRACTICAL: 0.5, VOLUME: 0, HYBRID: 0, AI_ASSIST: 0 }, [50, 0, 0, 0]],
  ])("draws %j as %j percent in PRACTICAL, VOLUME, HYBRID, AI_ASSIST order", (scores, widths) => {
    expect(scoreBarWidths(scores)).toEqual(widths);
  });
});
