import { Gauge } from "lucide-react";
import { projectActions, useProject } from "../../analysis/projectStore";
import { cn } from "../../lib/cn";
import type { SliderPosition } from "../../lib/generated/records";
import { Button } from "../../shell/ui/Button";
import { Card } from "../../shell/ui/Card";

const setPosition = (position: SliderPosition) =>
  void projectActions.setCostSlider(position).catch(() => undefined);

const TRACK =
  "linear-gradient(90deg, var(--color-method-volume, #6a92b8), var(--color-film-gold, #d4af37), var(--color-savings, #5cb88a))";

/** The quality posture: a three-stop slider and the same three stops as buttons. */
export function PostureCard() {
  const position = useProject((s) => s.costOptimization.sliderPosition);
  const postures = useProject((s) => s.economicsView.optimize?.postures ?? []);
  const index = postures.findIndex((p) => p.position === position);
  const label = postures[index]?.label ?? "";
  return (
    <Card className="min-w-0 p-5">
      <h3 className="flex items-center gap-2 font-display text-[18px] font-semibold">
        <Gauge className="h-5 w-5 text-film-gold" aria-hidden="true" />
        Quality posture
      </h3>
      <p className="mt-1 text-sm text-muted-foreground">
        Sets which alternatives surface and the recommended package.
      </p>
      <input
        type="range"
        min={0}
        max={2}
        step={1}
        value={index}
        aria-label="Quality versus cost slider"
        aria-valuetext={label}
        onChange={(e) => setPosition(postures[Number(e.target.value)]?.position ?? "balanced")}
        style={{ background: TRACK }}
        className={cn(
          "mt-5 h-2 w-full cursor-pointer appearance-none rounded-full outline-none",
          "focus-visible:ring-2 focus-visible:ring-ring focus-visible:ring-offset-2 focus-visible:ring-offset-card",
          "[&::-webkit-slider-thumb]:h-5 [&::-webkit-slider-thumb]:w-5 [&::-webkit-slider-thumb]:appearance-none",
          "[&::-webkit-slider-thumb]:rounded-full [&::-webkit-slider-thumb]:border-2 [&::-webkit-slider-thumb]:border-film-gold",
          "[&::-webkit-slider-thumb]:bg-background [&::-webkit-slider-thumb]:shadow",
          "[&::-moz-range-thumb]:h-5 [&::-moz-range-thumb]:w-5 [&::-moz-range-thumb]:rounded-full",
          "[&::-moz-range-thumb]:border-2 [&::-moz-range-thumb]:border-film-gold [&::-moz-range-thumb]:bg-background",
        )}
      />
      <div className="mt-4 grid grid-cols-3 gap-2" role="group" aria-label="Quality posture">
        {postures.map((p) => (
          <Button
            key={p.position}
            variant="outline"
            size="sm"
            aria-pressed={p.position === position}
            onClick={() => setPosition(p.position)}
            className={cn(
              p.position === position && "bg-secondary text-film-gold ring-1 ring-film-gold/40",
            )}
          >
            {p.label}
          </Button>
        ))}
      </div>
    </Card>
  );
}
