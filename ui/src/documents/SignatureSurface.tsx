// The drawing surface of a signature: as wide as its panel and 120 px high, drawn at the
// display's pixel ratio on paper-coloured ground. Pointer, touch and mouse input all draw
// (signature_pad listens to pointer events where the browser has them).

import SignaturePad from "signature_pad";
import { useEffect, useImperativeHandle, useRef, type Ref } from "react";

const PAPER = "#faf8f4";
const INK = "#1a1a1c";
const HEIGHT = 120;
const FALLBACK_WIDTH = 320;
const RESTORE_DELAY_MS = 30;

export interface SignatureSurfaceProps {
  /** A drawn signature to paint back when the surface is shown again. */
  initialImage?: string | null;
  /** A stroke ended with ink on the surface: the surface as a PNG data URL. */
  onInk: (imageDataUrl: string) => void;
  /** Lets the panel's "Clear" button repaint the paper. */
  ref?: Ref<SignatureSurfaceHandle>;
  label: string;
}

export interface SignatureSurfaceHandle {
  clear(): void;
}

export function SignatureSurface({ initialImage, onInk, ref, label }: SignatureSurfaceProps) {
  const canvasRef = useRef<HTMLCanvasElement>(null);
  const padRef = useRef<SignaturePad | null>(null);
  useImperativeHandle(ref, () => ({ clear: () => padRef.current?.clear() }), []);
  const onInkRef = useRef(onInk);
  useEffect(() => {
    onInkRef.current = onInk;
  }, [onInk]);

  useEffect(() => {
    const canvas = canvasRef.current!;
    const width = canvas.parentElement?.clientWidth || FALLBACK_WIDTH;
    const ratio = Math.max(window.devicePixelRatio || 1, 1);
    canvas.width = Math.round(width * ratio);
    canvas.height = Math.round(HEIGHT * ratio);
    canvas.style.width = `${width}px`;
    canvas.style.height = `${HEIGHT}px`;
    canvas.getContext("2d")!.scale(ratio, ratio);
    const pad = new SignaturePad(canvas, {
      backgroundColor: PAPER,
      penColor: INK,
      minWidth: 2,
      maxWidth: 2,
      dotSize: 2,
    });
    pad.clear();
    const ended = () => {
      if (!pad.isEmpty()) onInkRef.current(pad.toDataURL("image/png"));
    };
    pad.addEventListener("endStroke", ended);
    let timer: ReturnType<typeof setTimeout> | undefined;
    if (initialImage) {
      timer = setTimeout(() => {
        void pad.fromDataURL(initialImage, { ratio, width, height: HEIGHT }).catch(() => undefined);
      }, RESTORE_DELAY_MS);
    }
    padRef.current = pad;
    return () => {
      if (timer !== undefined) clearTimeout(timer);
      pad.removeEventListener("endStroke", ended);
      pad.off();
      padRef.current = null;
    };
    // The surface is prepared once per showing; later images come from its own strokes.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  return (
    <div className="w-full overflow-hidden rounded-md border border-dashed border-film-gold-dim">
      <canvas
        ref={canvasRef}
        role="img"
        aria-label={label}
        className="block touch-none cursor-crosshair"
        style={{ height: HEIGHT }}
        data-testid="signature-surface"
      />
    </div>
  );
}
