import { describe, expect, it } from "vitest";
import type { PrevizCamera, PrevizScene } from "../lib/generated/records";
import {
  activeCamera,
  cameraLine,
  keyColour,
  NUDGES,
  nudgeTweak,
  perfSuffix,
  verticalFov,
  wallRadius,
} from "./previzView";
import { sniffImage } from "./referenceImage";

function cam(shotId: string, over: Partial<PrevizCamera> = {}): PrevizCamera {
  return {
    id: `pvz_cam_${shotId}`,
    shotId,
    body: "LF",
    sensorMm: { width: 36.7, height: 25.5 },
    lensMm: 27,
    tStop: 2.8,
    focusDistanceM: 7,
    position: [-1.1, 1.55, 7],
    lookAt: [0, 1.2, -0.5],
    heightPreset: "eye",
    move: "static",
    warnings: [],
    ...over,
  };
}

const record = (cameras: PrevizCamera[], activeShotId: string | null) =>
  ({ cameras, activeShotId, volumeMock: { performanceAreaM: null } }) as unknown as PrevizScene;

describe("active camera", () => {
  const cams = [cam("a"), cam("b"), cam("c")];
  it.each([
    ["the local shot wins", "c", "b", "c"],
    ["the record's shot without a local one", null, "b", "b"],
    ["the first camera when neither matches", "zz", "yy", "a"],
  ])("%s", (_name, local, recordShot, expected) => {
    expect(activeCamera(record(cams, recordShot), local)?.shotId).toBe(expected);
  });
  it("is none without cameras or record", () => {
    expect(activeCamera(record([], "a"), null)).toBeNull();
    expect(activeCamera(null, "a")).toBeNull();
  });
});

describe("overlay lines", () => {
  it("reads body, lens, stop, focus and move", () => {
    expect(cameraLine(cam("a"), "Static")).toBe("LF · 27mm · T2.8 · focus 7.0m · Static");
  });
  it("adds the protected floor to the stage line only when present", () => {
    expect(perfSuffix(record([], null))).toBe("");
    const withFloor = {
      volumeMock: { performanceAreaM: { width: 5, depth: 4 } },
    } as unknown as PrevizScene;
    expect(perfSuffix(withFloor)).toBe(" · Perf 5×4m");
  });
});

describe("nudges", () => {
  it("five steps In move the camera 2 m toward the wall and keep the look-at point", () => {
    const inStep = NUDGES.find((n) => n.label === "In")!;
    let c = cam("a");
    for (let i = 0; i < 5; i++) c = { ...c, ...nudgeTweak(c, inStep) };
    expect(c.position).toEqual([-1.1, 1.55, 5]);
    expect(c.lookAt).toEqual([0, 1.2, -0.5]);
  });
  it("tilt moves only the look-at height", () => {
    const tilt = NUDGES.find((n) => n.label === "Tilt +")!;
    expect(nudgeTweak(cam("a"), tilt)).toEqual({
      position: [-1.1, 1.55, 7],
      lookAt: [0, 1.35, -0.5],
    });
  });
});

describe("view maths", () => {
  it.each([
    [2800, 0xffb070],
    [3200, 0xffb070],
    [4500, 0xffd0a0],
    [5600, 0xfff2d8],
    [6500, 0xe8f0ff],
    [6550, 0xc8dcff],
  ])("key colour at %iK", (k, colour) => expect(keyColour(k)).toBe(colour));

  it("field of view from sensor height and lens, 40° without a camera", () => {
    // 2 atan(25.5 / 54) = 50.55°
    expect(verticalFov(cam("a"))).toBeCloseTo(50.55, 1);
    expect(verticalFov(null)).toBe(40);
  });

  it.each([
    ["16 m over 160° gives 5.73 m", 16, 160, 5.73],
    ["a flat wall counts as 180°", 20, 0, 6.37],
    ["a short wall clamps to 4 m", 6, 270, 4],
    ["a wide, gentle wall clamps to 12 m", 60, 90, 12],
  ])("wall radius: %s", (_n, width, curve, radius) =>
    expect(wallRadius(width, curve)).toBeCloseTo(radius, 2),
  );
});

describe("reference image sniffing", () => {
  const bytes = (...b: number[]) => new Uint8Array([...b, ...new Array(16).fill(0)]);
  it.each([
    ["PNG", bytes(0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a), "image/png"],
    ["JPEG", bytes(0xff, 0xd8, 0xff, 0xe0), "image/jpeg"],
    ["WebP", bytes(0x52, 0x49, 0x46, 0x46, 1, 2, 3, 4, 0x57, 0x45, 0x42, 0x50), "image/webp"],
    [
      "RIFF that is not WebP",
      bytes(0x52, 0x49, 0x46, 0x46, 1, 2, 3, 4, 0x57, 0x41, 0x56, 0x45),
      null,
    ],
    ["SVG text", new TextEncoder().encode("<svg xmlns='http://www.w3.org/2000/svg'/>"), null],
    ["empty", new Uint8Array(), null],
  ])("%s", (_n, input, kind) => expect(sniffImage(input)).toBe(kind));
});
