// The 3D viewport. The renderer, its canvas and the orbit controls are made once when the page
// opens and released (with every geometry, material, texture and the WebGL context) when it
// closes; a new record only swaps the drawn group.

import { useEffect, useRef, useState } from "react";
import * as THREE from "three";
import { OrbitControls } from "three/examples/jsm/controls/OrbitControls.js";
import type { PrevizCamera, PrevizLightingLevels, PrevizScene } from "../lib/generated/records";
import { verticalFov, type Point } from "./previzView";
import { BACKGROUND, buildPrevizGroup, disposeTree, drawnParts, groundGrid } from "./sceneBuilder";

interface Stage {
  renderer: THREE.WebGLRenderer;
  scene: THREE.Scene;
  camera: THREE.PerspectiveCamera;
  controls: OrbitControls;
  /** Asks for one frame: the view is drawn on a change, an orbit or an animation, never idle. */
  invalidate: () => void;
  content: THREE.Group | null;
}

export interface ViewportProps {
  previz: PrevizScene;
  camera: PrevizCamera | null;
  moveLabel: string;
  levels: PrevizLightingLevels;
  volumeOn: boolean;
}

function createStage(host: HTMLDivElement): Stage {
  const renderer = new THREE.WebGLRenderer({ antialias: true });
  renderer.setPixelRatio(Math.min(2, Math.max(1, window.devicePixelRatio || 1)));
  renderer.shadowMap.enabled = true;
  renderer.setClearColor(BACKGROUND);
  renderer.domElement.setAttribute("aria-label", "Previz 3D view");
  renderer.domElement.setAttribute("role", "img");
  renderer.domElement.className = "block h-full w-full";
  host.appendChild(renderer.domElement);

  const scene = new THREE.Scene();
  scene.background = new THREE.Color(BACKGROUND);
  scene.fog = new THREE.Fog(BACKGROUND, 25, 80);
  scene.add(groundGrid());

  const camera = new THREE.PerspectiveCamera(40, 1, 0.1, 200);
  camera.position.set(4, 2, 8);
  const controls = new OrbitControls(camera, renderer.domElement);
  controls.enableDamping = true;
  controls.dampingFactor = 0.08;
  controls.maxPolarAngle = 0.49 * Math.PI;
  controls.minDistance = 1.5;
  controls.maxDistance = 40;
  controls.target.set(0, 1.2, 0);
  return { renderer, scene, camera, controls, content: null, invalidate: () => {} };
}

function releaseStage(stage: Stage) {
  stage.controls.dispose();
  disposeTree(stage.scene);
  stage.scene.clear();
  stage.renderer.dispose();
  stage.renderer.forceContextLoss();
  stage.renderer.domElement.remove();
}

export function PrevizViewport(props: ViewportProps) {
  const hostRef = useRef<HTMLDivElement>(null);
  const stageRef = useRef<Stage | null>(null);
  const [failed, setFailed] = useState(false);
  const [referenceTexture, setReferenceTexture] = useState<THREE.Texture | null>(null);

  // The renderer: once per visit.
  useEffect(() => {
    const host = hostRef.current;
    if (!host) return;
    // The renderer throws when the browser cannot make a WebGL context.
    let stage: Stage;
    try {
      stage = createStage(host);
    } catch {
      setFailed(true);
      return;
    }
    stageRef.current = stage;
    const resize = () => {
      const w = Math.max(1, host.clientWidth);
      const h = Math.max(1, host.clientHeight);
      stage.renderer.setSize(w, h, false);
      stage.camera.aspect = w / h;
      stage.camera.updateProjectionMatrix();
    };
    // Drawn on demand: a frame when something changed, and more while the orbit's damping is
    // still moving the view. Nothing is drawn while nothing moves.
    let frame = 0;
    const draw = () => {
      frame = 0;
      const moving = stage.controls.update();
      // The active camera's marker sits where the view starts: hide it while the view is inside it.
      const marker = stage.content?.getObjectByName("camera");
      if (marker)
        marker.visible = stage.camera.position.distanceTo(marker.userData.at as THREE.Vector3) > 1;
      stage.renderer.render(stage.scene, stage.camera);
      if (moving) stage.invalidate();
    };
    stage.invalidate = () => {
      if (!frame) frame = requestAnimationFrame(draw);
    };
    stage.controls.addEventListener("change", stage.invalidate);
    stage.controls.addEventListener("start", stage.invalidate);
    resize();
    const observer = new ResizeObserver(() => {
      resize();
      stage.invalidate();
    });
    observer.observe(host);
    stage.invalidate();
    return () => {
      cancelAnimationFrame(frame);
      observer.disconnect();
      releaseStage(stage);
      stageRef.current = null;
    };
  }, []);

  // The reference plate's texture follows the record's image.
  const imageUrl = props.previz.referenceImageUrl;
  useEffect(() => {
    if (!imageUrl) {
      setReferenceTexture(null);
      return;
    }
    let live = true;
    let texture: THREE.Texture | null = null;
    new THREE.TextureLoader().load(
      imageUrl,
      (loaded) => {
        texture = loaded;
        if (!live) return void loaded.dispose();
        loaded.colorSpace = THREE.SRGBColorSpace;
        setReferenceTexture(loaded);
      },
      undefined,
      () => live && setReferenceTexture(null),
    );
    return () => {
      live = false;
      texture?.dispose();
    };
  }, [imageUrl]);

  // The drawn record.
  const { previz, camera, moveLabel, levels, volumeOn } = props;
  useEffect(() => {
    const stage = stageRef.current;
    if (!stage) return;
    const group = buildPrevizGroup({
      previz,
      camera,
      moveLabel,
      levels,
      volumeOn,
      referenceTexture,
    });
    stage.scene.add(group);
    stage.content = group;
    // What is drawn, for assistive tools and tests that cannot read the canvas.
    hostRef.current?.setAttribute("data-drawn", drawnParts(group));
    stage.invalidate();
    return () => {
      stage.scene.remove(group);
      disposeTree(group, referenceTexture ? new Set([referenceTexture]) : undefined);
      if (stage.content === group) stage.content = null;
    };
  }, [previz, camera, moveLabel, levels, volumeOn, referenceTexture]);

  // The view camera jumps to the active camera whenever that camera's framing changes.
  const framing = camera
    ? JSON.stringify([camera.position, camera.lookAt, camera.lensMm, camera.sensorMm])
    : "";
  useEffect(() => {
    const stage = stageRef.current;
    if (!stage) return;
    const position: Point = camera ? (camera.position as Point) : [4, 2, 8];
    const target: Point = camera ? (camera.lookAt as Point) : [0, 1.2, 0];
    stage.camera.position.set(...position);
    stage.camera.fov = verticalFov(camera);
    stage.camera.updateProjectionMatrix();
    stage.controls.target.set(...target);
    stage.controls.update();
    stage.invalidate();
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [framing]);

  return (
    <div
      ref={hostRef}
      className="absolute inset-0"
      data-testid="previz-viewport"
      data-webgl={failed ? "off" : "on"}
    >
      {failed ? (
        <p
          className="absolute inset-x-0 top-1/2 px-6 text-center text-sm text-muted-foreground"
          role="status"
        >
          3D view unavailable: this browser has no WebGL — the side panel still works.
        </p>
      ) : null}
    </div>
  );
}
