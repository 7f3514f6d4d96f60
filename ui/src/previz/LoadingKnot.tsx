// What stands in while the 3D renderer loads: a slowly spinning wireframe torus knot, drawn as
// SVG so that it needs nothing of the renderer's code.

const P = 2;
const Q = 3;
const RINGS = 96;
const SIDES = 8;
const TUBE = 0.32;

type Point3 = [number, number, number];

function knotPoint(t: number): Point3 {
  const r = 2 + Math.cos(Q * t);
  return [r * Math.cos(P * t), r * Math.sin(P * t), Math.sin(Q * t)];
}

const sub = (a: Point3, b: Point3): Point3 => [a[0] - b[0], a[1] - b[1], a[2] - b[2]];
const cross = (a: Point3, b: Point3): Point3 => [
  a[1] * b[2] - a[2] * b[1],
  a[2] * b[0] - a[0] * b[2],
  a[0] * b[1] - a[1] * b[0],
];
const unit = (a: Point3): Point3 => {
  const n = Math.hypot(a[0], a[1], a[2]) || 1;
  return [a[0] / n, a[1] / n, a[2] / n];
};

// A tilted view of the tube around the knot: the rings and the lines along the tube.
function wireframe(): string {
  const rings: Point3[][] = [];
  for (let i = 0; i < RINGS; i++) {
    const t = (i / RINGS) * 2 * Math.PI;
    const c = knotPoint(t);
    const tangent = unit(sub(knotPoint(t + 0.01), c));
    const normal = unit(cross(tangent, [0, 0, 1]));
    const binormal = cross(tangent, normal);
    const ring: Point3[] = [];
    for (let j = 0; j < SIDES; j++) {
      const a = (j / SIDES) * 2 * Math.PI;
      ring.push([
        c[0] + TUBE * (Math.cos(a) * normal[0] + Math.sin(a) * binormal[0]),
        c[1] + TUBE * (Math.cos(a) * normal[1] + Math.sin(a) * binormal[1]),
        c[2] + TUBE * (Math.cos(a) * normal[2] + Math.sin(a) * binormal[2]),
      ]);
    }
    rings.push(ring);
  }
  const tilt = 0.5;
  const project = (p: Point3) =>
    `${(p[0] * 10).toFixed(1)},${((p[1] * Math.cos(tilt) - p[2] * Math.sin(tilt)) * 10).toFixed(1)}`;
  const paths: string[] = [];
  for (const ring of rings) paths.push("M" + ring.map(project).join("L") + "Z");
  for (let j = 0; j < SIDES; j++)
    paths.push("M" + rings.map((ring) => project(ring[j]!)).join("L") + "Z");
  return paths.join("");
}

const KNOT_PATH = wireframe();

export function LoadingKnot() {
  return (
    <div
      className="flex h-full w-full items-center justify-center bg-[#0a0a0c]"
      role="status"
      aria-label="Loading the 3D view"
    >
      <svg
        viewBox="-36 -36 72 72"
        className="h-40 w-40 animate-[spin_8s_linear_infinite]"
        aria-hidden
      >
        <path d={KNOT_PATH} fill="none" stroke="#8b5cf6" strokeWidth="0.25" strokeOpacity="0.8" />
      </svg>
    </div>
  );
}
