// The stripboard: the host's shooting schedule as strips under day breaks, and the cast's
// day-out-of-days. Strips move with the mouse (drag onto a strip or a day's end) or the keyboard
// (Space picks a strip up, the arrow keys move it, Space drops it, Escape puts it back); the host
// checks every move and keeps the board with the project.

import { CalendarDays, GripVertical, Lock, RotateCcw, Sparkles, Unlock } from "lucide-react";
import { memo, useEffect, useMemo, useState, type DragEvent, type KeyboardEvent } from "react";
import { projectActions, useProject } from "../analysis/projectStore";
import { ResultGate } from "../economics/stages/ResultGate";
import { cn } from "../lib/cn";
import type {
  DayOutOfDaysRow,
  Methodology,
  Scene,
  ScenePart,
  Schedule,
  ShootDay,
} from "../lib/generated/records";
import { useCommand } from "../lib/useCommand";
import { Badge } from "../shell/ui/Badge";
import { Button } from "../shell/ui/Button";
import { StatusLine } from "../shell/ui/StatusLine";

export function SchedulePage() {
  return (
    <ResultGate
      icon={<CalendarDays size={28} aria-hidden />}
      title="No schedule yet"
      description="Once the script is analysed and priced, the scheduler puts every scene on a shoot day within the budget's days."
    >
      {() => <ScheduleView />}
    </ResultGate>
  );
}

/** Where a strip would land: a day (from 1) and a position in it. */
interface Slot {
  day: number;
  position: number;
}

function eighthsText(eighths: number): string {
  const pages = Math.floor(eighths / 8);
  const rest = eighths % 8;
  if (rest === 0) return `${pages}`;
  return pages === 0 ? `${rest}/8` : `${pages} ${rest}/8`;
}

/** Every place the strip can go, in board order: each day's positions without the strip, then a
 * new day after the last. */
function slotsFor(days: ShootDay[], sceneId: string): Slot[] {
  const slots: Slot[] = [];
  days.forEach((d) => {
    const others = d.sceneIds.filter((id) => id !== sceneId).length;
    for (let p = 0; p <= others; p++) slots.push({ day: d.number, position: p });
  });
  slots.push({ day: days.length + 1, position: 0 });
  return slots;
}

function slotOf(days: ShootDay[], sceneId: string): Slot {
  for (const d of days) {
    const at = d.sceneIds.indexOf(sceneId);
    if (at >= 0) return { day: d.number, position: at };
  }
  return { day: 1, position: 0 };
}

/** The board as it would be with the strip at `slot` (for the keyboard's preview). */
function previewDays(days: ShootDay[], sceneId: string, slot: Slot): ShootDay[] {
  const out = days.map((d) => ({ ...d, sceneIds: d.sceneIds.filter((id) => id !== sceneId) }));
  const target = out[slot.day - 1];
  if (target) {
    target.sceneIds.splice(slot.position, 0, sceneId);
    return out;
  }
  const from = days.find((d) => d.sceneIds.includes(sceneId));
  const newDay: ShootDay = {
    number: slot.day,
    kind: from?.kind ?? "practical",
    sceneIds: [sceneId],
    pageEighths: 0,
    hours: 0,
    companyMoves: 0,
    night: false,
    afterRest: false,
    parts: [],
  };
  return [...out, newDay];
}

function stripColour(scene: Scene): string {
  const night = scene.timeOfDay === "NIGHT";
  const exterior = scene.intExt === "EXT" || scene.intExt === "INT/EXT";
  if (night) return exterior ? "bg-green-200 text-green-950" : "bg-blue-200 text-blue-950";
  return exterior ? "bg-yellow-100 text-yellow-950" : "bg-white text-neutral-900";
}

function ScheduleView() {
  const schedule = useProject((s) => s.schedule);
  const scenes = useProject((s) => s.result!.breakdown.scenes);
  const plan = useProject((s) => s.result!.plan.scenes);
  const locked = useProject((s) => s.scheduleEdits.locked);
  const undoDepth = useProject((s) => s.scheduleUndoDepth);
  const priced = useProject((s) => s.scheduleEdits.priceFromSchedule);
  const command = useCommand();
  const [held, setHeld] = useState<{ sceneId: string; slot: Slot } | null>(null);
  const [dragging, setDragging] = useState<string | null>(null);

  // A held strip may change lists as it moves: keep the keyboard on it.
  useEffect(() => {
    if (!held) return;
    document
      .querySelector<HTMLButtonElement>(`[data-scene-id="${held.sceneId}"] [data-strip-grip]`)
      ?.focus();
  }, [held]);

  const sceneById = useMemo(() => new Map(scenes.map((s) => [s.id, s])), [scenes]);
  const methodOf = useMemo(
    () =>
      new Map<string, Methodology>(plan.map((p) => [p.sceneId, p.userOverride ?? p.recommended])),
    [plan],
  );
  const castNumberOf = useMemo(
    () => new Map((schedule?.dayOutOfDays ?? []).map((r) => [r.name, r.castNumber])),
    [schedule],
  );
  if (!schedule) return null;

  const move = (sceneId: string, slot: Slot) =>
    void command.run(
      "Moving",
      () => projectActions.moveScheduleStrip(sceneId, slot.day, slot.position),
      () => `Scene ${sceneById.get(sceneId)?.index ?? ""} is on day ${slot.day}.`,
    );
  const days = held ? previewDays(schedule.days, held.sceneId, held.slot) : schedule.days;

  const onStripKey = (event: KeyboardEvent, sceneId: string) => {
    const key = event.key;
    if (!held) {
      if (key === " " || key === "Enter") {
        event.preventDefault();
        setHeld({ sceneId, slot: slotOf(schedule.days, sceneId) });
      }
      return;
    }
    if (held.sceneId !== sceneId) return;
    const slots = slotsFor(schedule.days, sceneId);
    const at = slots.findIndex((s) => s.day === held.slot.day && s.position === held.slot.position);
    if (key === "ArrowDown" || key === "ArrowUp") {
      event.preventDefault();
      const next =
        slots[Math.min(slots.length - 1, Math.max(0, at + (key === "ArrowDown" ? 1 : -1)))];
      if (next) setHeld({ sceneId, slot: next });
    } else if (key === " " || key === "Enter") {
      event.preventDefault();
      const start = slotOf(schedule.days, sceneId);
      setHeld(null);
      if (start.day !== held.slot.day || start.position !== held.slot.position)
        move(sceneId, held.slot);
    } else if (key === "Escape") {
      event.preventDefault();
      setHeld(null);
    }
  };

  const dropOn = (event: DragEvent, slot: Slot) => {
    event.preventDefault();
    const sceneId = event.dataTransfer.getData("text/plain") || dragging;
    setDragging(null);
    if (sceneId) move(sceneId, slot);
  };

  const heldScene = held ? sceneById.get(held.sceneId) : undefined;

  return (
    <div className="flex h-full min-h-0 flex-col">
      <div className="shrink-0 border-b border-border px-6 py-4">
        <p className="text-[11px] font-semibold uppercase tracking-[0.2em] text-film-gold">
          Shooting schedule
        </p>
        <div className="flex flex-wrap items-center justify-between gap-3">
          <h2 className="font-display text-2xl font-semibold">Stripboard</h2>
          <div className="flex gap-2">
            <Button
              variant={priced ? "secondary" : "outline"}
              size="sm"
              aria-pressed={priced}
              disabled={command.busy}
              data-testid="price-from-schedule"
              onClick={() =>
                void command.run(
                  "Pricing",
                  () => projectActions.setPriceFromSchedule(!priced),
                  () =>
                    priced
                      ? "The budget prices its own shoot days again."
                      : "The budget prices this schedule's shoot days and company moves.",
                )
              }
            >
              Price from this schedule
            </Button>
            <Button
              variant="outline"
              size="sm"
              disabled={undoDepth === 0 || command.busy}
              onClick={() => void command.run("Undoing", () => projectActions.undoScheduleEdit())}
            >
              <RotateCcw size={14} aria-hidden className="mr-1.5" />
              Undo
            </Button>
            <Button
              variant="gold"
              size="sm"
              disabled={command.busy}
              onClick={() =>
                void command.run(
                  "Re-optimising",
                  () => projectActions.reoptimiseSchedule(),
                  () => "Re-optimised around the locked strips.",
                )
              }
            >
              <Sparkles size={14} aria-hidden className="mr-1.5" />
              Re-optimise
            </Button>
          </div>
        </div>
        <ScheduleSummary schedule={schedule} />
        <StatusLine status={command.status} className="mt-2" />
        <p className="sr-only" aria-live="assertive" data-testid="strip-announcement">
          {held && heldScene
            ? `Scene ${heldScene.index} picked up: day ${held.slot.day}, position ${held.slot.position + 1}. Arrow keys move it, Space drops it, Escape puts it back.`
            : ""}
        </p>
      </div>
      <div className="min-h-0 flex-1 overflow-y-auto px-6 py-4">
        <ol aria-label="Shoot days" className="flex flex-col gap-3">
          {days.map((day) => (
            <li key={day.number} data-testid={`shoot-day-${day.number}`}>
              <DayBreak day={day} />
              <ul aria-label={`Day ${day.number} strips`} className="mt-1 flex flex-col gap-0.5">
                {day.sceneIds.map((id, position) => {
                  const scene = sceneById.get(id);
                  if (!scene) return null;
                  return (
                    <Strip
                      key={id}
                      scene={scene}
                      part={day.parts.find((p) => p.sceneId === id)}
                      wall={day.kind === "wall"}
                      method={methodOf.get(id) ?? "PRACTICAL"}
                      castNumbers={scene.characters
                        .map((c) => castNumberOf.get(c))
                        .filter((n): n is number => n !== undefined)
                        .sort((a, b) => a - b)}
                      locked={locked.includes(id)}
                      held={held?.sceneId === id}
                      onKeyDown={(e) => onStripKey(e, id)}
                      onDragStart={(e) => {
                        e.dataTransfer.setData("text/plain", id);
                        e.dataTransfer.effectAllowed = "move";
                        setDragging(id);
                      }}
                      onDragOver={(e) => e.preventDefault()}
                      onDrop={(e) => dropOn(e, { day: day.number, position })}
                      onLock={(lock) =>
                        void command.run("Saving", () =>
                          projectActions.setScheduleStripLocked(id, lock),
                        )
                      }
                    />
                  );
                })}
                <li
                  className="h-3 rounded border border-dashed border-transparent"
                  data-testid={`day-${day.number}-end`}
                  onDragOver={(e) => e.preventDefault()}
                  onDrop={(e) =>
                    dropOn(e, {
                      day: day.number,
                      position: day.sceneIds.filter((x) => x !== dragging).length,
                    })
                  }
                  aria-hidden
                />
              </ul>
            </li>
          ))}
        </ol>
        <DayOutOfDays rows={schedule.dayOutOfDays} dayCount={schedule.days.length} />
      </div>
    </div>
  );
}

/** "1 day", "2 days". */
function counted(n: number, one: string, many: string): string {
  return `${n} ${n === 1 ? one : many}`;
}

function ScheduleSummary({ schedule }: { schedule: Schedule }) {
  const o = schedule.objective;
  const wall = schedule.days.filter((d) => d.kind === "wall").length;
  return (
    <div className="mt-1 text-sm text-muted-foreground" data-testid="schedule-summary">
      <p>
        {counted(o.days, "shoot day", "shoot days")} ({o.days - wall} practical, {wall} wall; the
        budget prices {schedule.pricedPracticalDays} and {schedule.pricedWallDays}) ·{" "}
        {counted(o.companyMoves, "company move", "company moves")} ·{" "}
        {counted(o.holdDays, "cast hold day", "cast hold days")} ·{" "}
        {counted(schedule.restDays, "rest day", "rest days")} after nights
      </p>
      <p className="text-xs">
        Greedy baseline: {counted(o.baseline.days, "day", "days")},{" "}
        {counted(o.baseline.companyMoves, "move", "moves")},{" "}
        {counted(o.baseline.holdDays, "hold day", "hold days")}. Lower bound:{" "}
        {counted(o.lowerBound.days, "day", "days")},{" "}
        {counted(o.lowerBound.companyMoves, "move", "moves")}.
      </p>
      {schedule.shortfall ? (
        <p className="mt-1 text-xs text-destructive" data-testid="schedule-shortfall">
          {schedule.shortfall}
        </p>
      ) : null}
    </div>
  );
}

function DayBreak({ day }: { day: ShootDay }) {
  return (
    <div className="flex flex-wrap items-center gap-x-3 gap-y-1 rounded bg-secondary px-3 py-1.5 text-xs font-semibold">
      <span className="text-sm">Day {day.number}</span>
      <Badge variant={day.kind === "wall" ? "default" : "outline"}>
        {day.kind === "wall" ? "Wall" : "Practical"}
      </Badge>
      <span>{eighthsText(day.pageEighths)} pages</span>
      <span>{day.hours} h</span>
      <span>
        {day.companyMoves} {day.companyMoves === 1 ? "move" : "moves"}
      </span>
      {day.night ? <span>Night</span> : null}
      {day.afterRest ? <span className="text-film-gold">After a rest day</span> : null}
    </div>
  );
}

const Strip = memo(function Strip(props: {
  scene: Scene;
  /** The part of a scene longer than a day that this day shoots. */
  part?: ScenePart;
  wall: boolean;
  method: Methodology;
  castNumbers: number[];
  locked: boolean;
  held: boolean;
  onKeyDown: (e: KeyboardEvent) => void;
  onDragStart: (e: DragEvent) => void;
  onDragOver: (e: DragEvent) => void;
  onDrop: (e: DragEvent) => void;
  onLock: (lock: boolean) => void;
}) {
  const { scene, part, wall, locked, held } = props;
  const number = scene.index;
  const name = part ? `scene ${number} part ${part.part} of ${part.of}` : `scene ${number}`;
  const night = scene.timeOfDay === "NIGHT";
  return (
    <li
      className={cn(
        "flex items-center gap-2 rounded border border-neutral-300 px-2 py-1 font-mono text-xs",
        stripColour(scene),
        wall && "border-l-4 border-l-film-gold",
        held && "ring-2 ring-primary",
      )}
      data-testid={part && part.part > 1 ? `strip-${scene.id}-${part.part}` : `strip-${scene.id}`}
      data-scene-id={scene.id}
      draggable={!locked}
      onDragStart={props.onDragStart}
      onDragOver={props.onDragOver}
      onDrop={props.onDrop}
    >
      <button
        type="button"
        className="flex shrink-0 items-center rounded p-0.5 focus-visible:outline focus-visible:outline-2 focus-visible:outline-primary"
        aria-label={`Move ${name}`}
        data-strip-grip
        aria-pressed={held}
        disabled={locked}
        onKeyDown={props.onKeyDown}
      >
        <GripVertical size={14} aria-hidden />
      </button>
      <span className="w-10 shrink-0 font-semibold">{number}</span>
      <span className="w-14 shrink-0">{scene.intExt}</span>
      <span className="w-10 shrink-0">{night ? "N" : "D"}</span>
      <span className="min-w-0 flex-1 truncate font-sans" title={scene.location}>
        {scene.location}
      </span>
      <span className="w-12 shrink-0 text-right">
        {eighthsText(part ? part.pageEighths : scene.pageEighths)}
      </span>
      <span className="w-12 shrink-0">{part ? `pt ${part.part}/${part.of}` : ""}</span>
      <span className="w-28 shrink-0 truncate" title={props.castNumbers.join(", ")}>
        {props.castNumbers.join(", ")}
      </span>
      <span className="w-20 shrink-0 truncate">{props.method}</span>
      <button
        type="button"
        className="shrink-0 rounded p-0.5 focus-visible:outline focus-visible:outline-2 focus-visible:outline-primary"
        aria-label={`${locked ? "Unlock" : "Lock"} ${name}`}
        aria-pressed={locked}
        onClick={() => props.onLock(!locked)}
      >
        {locked ? <Lock size={14} aria-hidden /> : <Unlock size={14} aria-hidden />}
      </button>
    </li>
  );
});

function DayOutOfDays({ rows, dayCount }: { rows: DayOutOfDaysRow[]; dayCount: number }) {
  const dayNumbers = Array.from({ length: dayCount }, (_, i) => i + 1);
  return (
    <section aria-labelledby="dood-title" className="mt-6">
      <h3 id="dood-title" className="text-sm font-semibold">
        Day out of days
      </h3>
      <div className="mt-2 overflow-x-auto">
        <table className="border-collapse font-mono text-[11px]" data-testid="day-out-of-days">
          <thead>
            <tr>
              <th scope="col" className="sticky left-0 bg-background px-2 py-1 text-left">
                Cast
              </th>
              {dayNumbers.map((n) => (
                <th key={n} scope="col" className="min-w-8 px-1 py-1 text-center">
                  {n}
                </th>
              ))}
              <th scope="col" className="px-2 py-1">
                Work
              </th>
              <th scope="col" className="px-2 py-1">
                Hold
              </th>
            </tr>
          </thead>
          <tbody>
            {rows.map((row) => (
              <tr key={row.castNumber} className="border-t border-border">
                <th
                  scope="row"
                  className="sticky left-0 max-w-48 truncate bg-background px-2 py-1 text-left font-normal"
                >
                  {row.castNumber}. {row.name}
                </th>
                {row.codes.map((code, i) => (
                  <td
                    key={i}
                    className={cn(
                      "px-1 py-1 text-center",
                      code === "H" && "text-muted-foreground",
                      code !== "" && code !== "H" && "font-semibold",
                    )}
                  >
                    {code}
                  </td>
                ))}
                <td className="px-2 py-1 text-right">{row.workDays}</td>
                <td className="px-2 py-1 text-right">{row.holdDays}</td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
    </section>
  );
}
