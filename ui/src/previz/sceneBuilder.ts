// Builds the three.js objects of one previz record. Everything here is made fresh per record and
// released with `disposeTree`, so a rebuild never leaks GPU buffers or textures.

import * as THREE from "three";
import type {
  PrevizCamera,
  PrevizEntity,
  PrevizLightingLevels,
  PrevizScene,
} from "../lib/generated/records";
import { keyColour, lensLine, wallRadius, type Point } from "./previzView";

export const BACKGROUND = 0x0a0a0c;
const GOLD = 0xd4af37;

function mesh(
  geometry: THREE.BufferGeometry,
  material: THREE.Material,
  shadows = true,
): THREE.Mesh {
  const m = new THREE.Mesh(geometry, material);
  m.castShadow = shadows;
  m.receiveShadow = true;
  return m;
}

function standard(color: number, extra: THREE.MeshStandardMaterialParameters = {}) {
  return new THREE.MeshStandardMaterial({ color, roughness: 0.85, ...extra });
}

/** A flat plane lying on the ground (its normal up). */
function groundPlane(width: number, depth: number, material: THREE.Material, y = 0): THREE.Mesh {
  const m = mesh(new THREE.PlaneGeometry(width, depth), material, false);
  m.rotation.x = -Math.PI / 2;
  m.position.y = y;
  return m;
}

function box(
  w: number,
  h: number,
  d: number,
  material: THREE.Material,
  x: number,
  y: number,
  z: number,
) {
  const m = mesh(new THREE.BoxGeometry(w, h, d), material);
  m.position.set(x, y, z);
  return m;
}

/** A text tag that always faces the viewer. */
export function tag(text: string, color: string, at: Point, scale = 1): THREE.Sprite {
  const canvas = document.createElement("canvas");
  const ctx = canvas.getContext("2d");
  const font = "600 28px system-ui, sans-serif";
  let width = 256;
  if (ctx) {
    ctx.font = font;
    width = Math.ceil(ctx.measureText(text).width) + 24;
  }
  canvas.width = width;
  canvas.height = 44;
  if (ctx) {
    ctx.font = font;
    ctx.fillStyle = "rgba(10,10,12,0.7)";
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    ctx.fillStyle = color;
    ctx.textBaseline = "middle";
    ctx.fillText(text, 12, 23);
  }
  const texture = new THREE.CanvasTexture(canvas);
  texture.colorSpace = THREE.SRGBColorSpace;
  const sprite = new THREE.Sprite(
    new THREE.SpriteMaterial({ map: texture, depthWrite: false, transparent: true }),
  );
  const h = 0.28 * scale;
  sprite.scale.set((h * canvas.width) / canvas.height, h, 1);
  sprite.position.set(...at);
  return sprite;
}

function environment(previz: PrevizScene): THREE.Object3D {
  const g = new THREE.Group();
  const { width: w, depth: d, height: h } = previz.environment.footprintM;
  switch (previz.environment.presetKey) {
    case "landscape":
    case "vista-plate":
      g.add(groundPlane(w, d, standard(0x1a2218)));
      g.add(box(0.9 * w, 0.4, 0.15 * d, standard(0x243028), 0, 0.2, -0.35 * d));
      break;
    case "vehicle-process":
      g.add(box(4.2, 1.2, 1.8, standard(0x2a2e36, { metalness: 0.4, roughness: 0.5 }), 0, 0.6, 0));
      break;
    case "void-grid":
      g.add(groundPlane(w, d, standard(0x12141a)));
      break;
    default: {
      const period = previz.environment.presetKey === "period-shell";
      g.add(groundPlane(w, d, standard(0x1c1a18)));
      g.add(box(w, h, 0.12, standard(period ? 0x2a2218 : 0x242018), 0, h / 2, -d / 2));
      const side = standard(0x201e1a);
      g.add(box(0.12, h, d, side, -w / 2, h / 2, 0));
      g.add(box(0.12, h, d, side, w / 2, h / 2, 0));
      if (period)
        g.add(box(0.4 * w, 0.25 * h, 0.2, standard(0x3a3020), 0, 0.85 * h, -d / 2 + 0.16));
    }
  }
  return g;
}

function referencePlate(previz: PrevizScene, texture: THREE.Texture): THREE.Object3D {
  const g = new THREE.Group();
  const { width: w, depth: d, height: h } = previz.environment.footprintM;
  const material = new THREE.MeshBasicMaterial({
    map: texture,
    transparent: true,
    opacity: 0.85,
    side: THREE.DoubleSide,
  });
  const plate = new THREE.Mesh(new THREE.PlaneGeometry(1.15 * w, 1.1 * h), material);
  plate.position.set(0, (1.1 * h) / 2, -d / 2 - 0.2);
  g.add(plate);
  if (previz.referenceLabel)
    g.add(tag(`Ref · ${previz.referenceLabel}`, "#f0d878", [0, 1.1 * h + 0.4, -d / 2 - 0.2], 1.6));
  return g;
}

function entity(e: PrevizEntity): THREE.Object3D {
  const g = new THREE.Group();
  g.position.set(...e.position);
  g.rotation.y = (e.rotationDegY * Math.PI) / 180;
  if (e.kind === "actor") {
    const body = mesh(new THREE.CapsuleGeometry(0.22, 0.7, 6, 12), standard(0xc4b8a8));
    body.position.y = 0.95;
    const head = mesh(new THREE.SphereGeometry(0.16, 16, 12), standard(0xd4c8b8));
    head.position.y = 1.65;
    const legs = mesh(new THREE.CapsuleGeometry(0.1, 0.45, 4, 8), standard(0x3a3a42));
    legs.position.y = 0.35;
    g.add(body, head, legs);
    const label = tag(e.label, "#e8e2d8", [0, 2, 0]);
    g.add(label);
  } else if (e.kind === "vehicle") {
    g.add(box(4.5, 1.1, 1.9, standard(0x2c3038, { metalness: 0.5, roughness: 0.45 }), 0, 0.55, 0));
  } else {
    g.add(box(0.5, 0.5, 0.5, standard(0x5a5040), 0, 0.25, 0));
  }
  return g;
}

function volumeMock(previz: PrevizScene): THREE.Object3D | null {
  const { wall, floorM, performanceAreaM } = previz.volumeMock;
  if (!wall) return null;
  const g = new THREE.Group();
  const r = wallRadius(wall.widthM, wall.curveDeg);
  const wallMaterial = new THREE.MeshStandardMaterial({
    color: 0x1a3040,
    emissive: 0x0a2030,
    emissiveIntensity: 0.4,
    transparent: true,
    opacity: 0.55,
    side: THREE.DoubleSide,
  });
  const setBack = -0.3 * r;
  if (wall.curveDeg === 0) {
    const flat = mesh(new THREE.PlaneGeometry(wall.widthM, wall.heightM), wallMaterial, false);
    flat.position.set(0, wall.heightM / 2, setBack);
    g.add(flat);
  } else {
    const arc = (wall.curveDeg * Math.PI) / 180;
    const curved = mesh(
      new THREE.CylinderGeometry(r, r, wall.heightM, 48, 1, true, 0, arc),
      wallMaterial,
      false,
    );
    curved.position.set(0, wall.heightM / 2, setBack);
    g.add(curved);
  }
  if (wall.ceilingPanel) {
    const ceilingMaterial = new THREE.MeshStandardMaterial({
      color: 0x152028,
      emissive: 0x0a1820,
      emissiveIntensity: 0.25,
      transparent: true,
      opacity: 0.4,
      side: THREE.DoubleSide,
    });
    g.add(
      groundPlane(floorM?.width ?? 8, floorM?.depth ?? 6, ceilingMaterial, wall.heightM + 0.05),
    );
  }
  if (performanceAreaM) {
    const gold = new THREE.MeshBasicMaterial({
      color: GOLD,
      transparent: true,
      opacity: 0.18,
      depthWrite: false,
    });
    g.add(groundPlane(performanceAreaM.width, performanceAreaM.depth, gold, 0.01));
  }
  return g;
}

export interface LightPositions {
  key: Point;
  fill: Point;
  back: Point;
}

export function lightPositions(previz: PrevizScene | null): LightPositions {
  const at = (role: string, fallback: Point): Point =>
    (previz?.lighting.setup.find((l) => l.role === role)?.position as Point | undefined) ??
    fallback;
  return {
    key: at("key", [6, 10, 4]),
    fill: at("fill", [-4, 3, -6]),
    back: at("back", [0, 2.5, 0]),
  };
}

function lights(previz: PrevizScene | null, levels: PrevizLightingLevels): THREE.Object3D {
  const g = new THREE.Group();
  const pos = lightPositions(previz);
  const keyHex = keyColour(levels.tempK);
  g.add(new THREE.AmbientLight(0xffffff, levels.ambient));
  const key = new THREE.DirectionalLight(keyHex, levels.key);
  key.position.set(...pos.key);
  key.castShadow = true;
  key.shadow.mapSize.set(1024, 1024);
  key.shadow.camera.left = -15;
  key.shadow.camera.right = 15;
  key.shadow.camera.top = 15;
  key.shadow.camera.bottom = -15;
  g.add(key);
  const fill = new THREE.DirectionalLight(0x6a8aaa, levels.fill);
  fill.position.set(...pos.fill);
  g.add(fill);
  const back = new THREE.PointLight(0xc9a227, levels.back, 18);
  back.position.set(...pos.back);
  g.add(back);
  const marker = (at: Point, color: number, label: string) => {
    const sphere = new THREE.Mesh(
      new THREE.SphereGeometry(0.12, 12, 8),
      new THREE.MeshBasicMaterial({ color }),
    );
    sphere.position.set(...at);
    g.add(
      sphere,
      tag(label, `#${color.toString(16).padStart(6, "0")}`, [at[0], at[1] + 0.35, at[2]]),
    );
  };
  marker(pos.key, keyHex, "KEY");
  marker(pos.fill, 0x6a8aaa, "FILL");
  marker(pos.back, 0xc9a227, "BACK");
  return g;
}

function cameraMarker(camera: PrevizCamera, moveLabel: string): THREE.Object3D {
  const g = new THREE.Group();
  const position = new THREE.Vector3(...camera.position);
  g.userData.at = position;
  const target = new THREE.Vector3(...camera.lookAt);
  const body = new THREE.Group();
  body.position.copy(position);
  body.lookAt(target);
  body.add(
    box(0.35, 0.22, 0.45, new THREE.MeshStandardMaterial({ color: GOLD, metalness: 0.3 }), 0, 0, 0),
  );
  // The cone's tip points along the camera's view, 0.4 m out.
  const cone = mesh(
    new THREE.ConeGeometry(0.12, 0.4, 16),
    new THREE.MeshStandardMaterial({ color: 0xf0d878 }),
  );
  cone.rotation.x = -Math.PI / 2;
  cone.position.z = 0.2 + 0.225;
  body.add(cone);
  g.add(body);
  g.add(
    tag(lensLine(camera.lensMm, camera.tStop, moveLabel), "#f0d878", [
      position.x,
      position.y + 0.45,
      position.z,
    ]),
  );
  const path = camera.path ?? [];
  if (path.length > 1) {
    const dot = new THREE.SphereGeometry(0.06, 10, 8);
    const gold = new THREE.MeshBasicMaterial({ color: GOLD });
    for (const p of path) {
      // Shared geometry and material: disposeTree releases each once.
      const m = new THREE.Mesh(dot, gold);
      m.position.set(...(p as Point));
      g.add(m);
    }
  }
  return g;
}

export interface BuildOptions {
  previz: PrevizScene;
  camera: PrevizCamera | null;
  moveLabel: string;
  levels: PrevizLightingLevels;
  volumeOn: boolean;
  referenceTexture: THREE.Texture | null;
}

/** Everything drawn for one record, under one group whose parts are named by what they show. */
export function buildPrevizGroup(o: BuildOptions): THREE.Group {
  const g = new THREE.Group();
  const add = (name: string, part: THREE.Object3D) => {
    part.name = name;
    g.add(part);
  };
  add("environment", environment(o.previz));
  if (o.referenceTexture) add("reference-plate", referencePlate(o.previz, o.referenceTexture));
  for (const e of o.previz.entities) add(e.kind, entity(e));
  const mock = o.volumeOn ? volumeMock(o.previz) : null;
  if (mock) add("volume-mock", mock);
  add("lights", lights(o.previz, o.levels));
  if (o.camera) add("camera", cameraMarker(o.camera, o.moveLabel));
  return g;
}

const GRID_VERTEX = /* glsl */ `
varying vec3 worldPosition;
void main() {
  vec4 world = modelMatrix * vec4(position, 1.0);
  worldPosition = world.xyz;
  gl_Position = projectionMatrix * viewMatrix * world;
}`;

// Anti-aliased lines from the screen-space derivative of the grid coordinate; the grid fades out
// with the distance from the camera, reaching nothing at the fade distance.
const GRID_FRAGMENT = /* glsl */ `
uniform vec3 cellColor;
uniform vec3 sectionColor;
uniform float cellSize;
uniform float sectionSize;
uniform float fadeDistance;
varying vec3 worldPosition;
float line(vec2 p, float size) {
  vec2 r = p / size;
  vec2 g = abs(fract(r - 0.5) - 0.5) / fwidth(r);
  return 1.0 - min(min(g.x, g.y), 1.0);
}
void main() {
  float cell = line(worldPosition.xz, cellSize);
  float section = line(worldPosition.xz, sectionSize);
  float fade = 1.0 - min(distance(cameraPosition.xz, worldPosition.xz) / fadeDistance, 1.0);
  vec3 color = mix(cellColor, sectionColor, section);
  float alpha = max(cell, section) * fade;
  if (alpha <= 0.0) discard;
  gl_FragColor = vec4(color, alpha);
}`;

/** The ground grid: 0.5 m cells (#1a1a20) and 2 m sections (#2a2a32), without an edge: the plane
 * it is drawn on follows the camera, and the lines fade out 50 m from it. */
export function groundGrid(): THREE.Mesh {
  const fadeDistance = 50;
  const material = new THREE.ShaderMaterial({
    vertexShader: GRID_VERTEX,
    fragmentShader: GRID_FRAGMENT,
    uniforms: {
      cellColor: { value: new THREE.Color(0x1a1a20) },
      sectionColor: { value: new THREE.Color(0x2a2a32) },
      cellSize: { value: 0.5 },
      sectionSize: { value: 2 },
      fadeDistance: { value: fadeDistance },
    },
    transparent: true,
    depthWrite: false,
  });
  const grid = new THREE.Mesh(
    new THREE.PlaneGeometry(2 * fadeDistance + 4, 2 * fadeDistance + 4),
    material,
  );
  grid.name = "ground-grid";
  grid.rotation.x = -Math.PI / 2;
  grid.position.y = 0.001;
  grid.frustumCulled = false;
  grid.onBeforeRender = (_renderer, _scene, camera) => {
    // Whole section steps, so the lines stay put while the plane moves.
    grid.position.x = Math.round(camera.position.x / 2) * 2;
    grid.position.z = Math.round(camera.position.z / 2) * 2;
    grid.updateMatrixWorld();
  };
  return grid;
}

/** Releases the geometries, materials and textures under `root` (each once). The reference
 * texture is owned by the viewport and kept unless `keep` is cleared. */
export function disposeTree(root: THREE.Object3D, keep: ReadonlySet<THREE.Texture> = new Set()) {
  const seen = new Set<object>();
  const release = (item: { dispose(): void }) => {
    if (seen.has(item)) return;
    seen.add(item);
    item.dispose();
  };
  root.traverse((obj) => {
    // Sprites share one geometry across the whole library: leave it alone.
    const withGeometry = obj as Partial<THREE.Mesh>;
    if (withGeometry.geometry && !(obj instanceof THREE.Sprite)) release(withGeometry.geometry);
    const material = (obj as Partial<THREE.Mesh>).material;
    const materials = Array.isArray(material) ? material : material ? [material] : [];
    for (const m of materials) {
      const map = (m as THREE.MeshBasicMaterial).map;
      if (map && !keep.has(map)) release(map);
      release(m);
    }
    if (obj instanceof THREE.DirectionalLight || obj instanceof THREE.PointLight)
      obj.shadow.map?.dispose();
  });
}

/** The names of the drawn parts, once each ("environment actor prop volume-mock lights camera"). */
export function drawnParts(group: THREE.Group): string {
  return [...new Set(group.children.map((c) => c.name))].join(" ");
}
