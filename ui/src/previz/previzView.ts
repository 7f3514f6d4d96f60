// What the Previz page shows of the store's previz record: the active camera, the overlay lines,
// the light levels and the camera nudges. Pure functions, shared by the viewport and the panel.

import type {
  PrevizCamera,
  PrevizCameraTweak,
  PrevizLightingLevels,
  PrevizScene,
  StoryboardView,
} from "../lib/generated/records";

export type Point = [number, number, number];

export const DEFAULT_LIGHT_LEVELS: PrevizLightingLevels = {
  key: 1.1,
  fill: 0.35,
  back: 0.4,
  ambient: 0.35,
  tempK: 5200,
};

/** The camera the page treats as active: the local shot's, else the record's, else the first. */
export function activeCamera(
  previz: PrevizScene | null,
  localShotId: string | null,
): PrevizCamera | null {
  if (!previz || previz.cameras.length === 0) return null;
  const shotId = localShotId ?? previz.activeShotId;
  return previz.cameras.find((c) => c.shotId === shotId) ?? previz.cameras[0] ?? null;
}

export function fixed1(n: number): string {
  return n.toFixed(1);
}

/** "LF · 27mm · T2.8 · focus 7.0m · Static" */
export function cameraLine(camera: PrevizCamera, moveLabel: string): string {
  return `${camera.body} · ${camera.lensMm}mm · T${camera.tStop} · focus ${fixed1(camera.focusDistanceM)}m · ${moveLabel}`;
}

/** "{lensMm}mm · T{tStop} · {move}" for camera tags and saved views. */
export function lensLine(lensMm: number, tStop: number, move: string): string {
  return `${lensMm}mm · T${tStop} · ${move}`;
}

export function pointLine(p: readonly number[]): string {
  return `[${p.map(fixed1).join(", ")}]`;
}

/** " · Perf 5×4m" when the volume mock carries a protected floor. */
export function perfSuffix(previz: PrevizScene | null): string {
  const area = previz?.volumeMock.performanceAreaM;
  return area ? ` · Perf ${area.width}×${area.depth}m` : "";
}

export interface Nudge {
  label: string;
  axis: 0 | 1 | 2;
  step: number;
  /** Moves the look-at point instead of the position. */
  look?: boolean;
}

export const NUDGES: Nudge[] = [
  { label: "Left", axis: 0, step: -0.4 },
  { label: "Right", axis: 0, step: 0.4 },
  { label: "Down", axis: 1, step: -0.25 },
  { label: "Up", axis: 1, step: 0.25 },
  { label: "In", axis: 2, step: -0.4 },
  { label: "Out", axis: 2, step: 0.4 },
  { label: "Tilt −", axis: 1, step: -0.15, look: true },
  { label: "Tilt +", axis: 1, step: 0.15, look: true },
];

const round3 = (n: number) => Math.round(n * 1000) / 1000;

/** The camera's position and look-at point after one nudge (rounded to the millimetre so that
 * repeated steps do not collect floating-point dust). */
export function nudgeTweak(camera: PrevizCamera, nudge: Nudge): PrevizCameraTweak {
  const position = [...camera.position] as Point;
  const lookAt = [...camera.lookAt] as Point;
  const target = nudge.look ? lookAt : position;
  target[nudge.axis] = round3(target[nudge.axis] + nudge.step);
  return { position, lookAt };
}

/** Key light colour from the colour temperature. */
export function keyColour(tempK: number): number {
  if (tempK <= 3200) return 0xffb070;
  if (tempK <= 4500) return 0xffd0a0;
  if (tempK <= 5600) return 0xfff2d8;
  if (tempK <= 6500) return 0xe8f0ff;
  return 0xc8dcff;
}

/** Vertical field of view in degrees for a sensor height and lens (40° without a camera). */
export function verticalFov(camera: PrevizCamera | null): number {
  if (!camera) return 40;
  return (2 * Math.atan(camera.sensorMm.height / (2 * camera.lensMm)) * 180) / Math.PI;
}

/** Radius of the volume's wall cylinder: the arc of `curveDeg` spans the wall width (a flat wall
 * counts as 180°), clamped to 4–12 m. */
export function wallRadius(widthM: number, curveDeg: number): number {
  const arc = curveDeg === 0 ? 180 : curveDeg;
  const r = widthM / ((2 * Math.PI * arc) / 360);
  return Math.min(12, Math.max(4, r));
}

/** "01 INT. HOUSE - DAY" */
export function sceneRowLabel(index: number, heading: string): string {
  return `${String(index).padStart(2, "0")} ${heading}`;
}

export function viewLine(view: StoryboardView, moveLabel: string): string {
  return lensLine(view.lensMm, view.tStop, moveLabel);
}
