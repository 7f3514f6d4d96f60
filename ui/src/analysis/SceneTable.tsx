import { memo, useCallback, useRef, type KeyboardEvent } from "react";
import type { Scene } from "../lib/generated/records";
import { cn } from "../lib/cn";
import { Badge } from "../shell/ui/Badge";

export function padIndex(index: number): string {
  return String(index).padStart(2, "0");
}

/**
 * The scene table: click a row, or move with the arrow keys and press Enter, to select. Scenes a
 * new draft changed carry their "changed — review" mark under the heading.
 */
export function SceneTable({
  scenes,
  selectedId,
  reviewSceneIds,
  onSelect,
}: {
  scenes: Scene[];
  selectedId: string | null;
  reviewSceneIds: readonly string[];
  onSelect: (sceneId: string) => void;
}) {
  const body = useRef<HTMLTableSectionElement>(null);
  const current = useRef({ scenes, onSelect });
  current.current = { scenes, onSelect };

  // Stable across renders, so that unchanged rows are not drawn again after an edit.
  const onKeyDown = useCallback((event: KeyboardEvent<HTMLTableRowElement>, index: number) => {
    const { scenes, onSelect } = current.current;
    const rows = body.current?.querySelectorAll<HTMLTableRowElement>("tr");
    if (!rows) return;
    const go = (i: number) => {
      event.preventDefault();
      rows[Math.max(0, Math.min(rows.length - 1, i))]?.focus();
    };
    if (event.key === "ArrowDown") go(index + 1);
    else if (event.key === "ArrowUp") go(index - 1);
    else if (event.key === "Home") go(0);
    else if (event.key === "End") go(rows.length - 1);
    else if (event.key === "Enter" || event.key === " ") {
      event.preventDefault();
      onSelect(scenes[index]!.id);
    }
  }, []);

  return (
    <div className="min-h-0 flex-1 overflow-auto">
      <table className="w-full min-w-[680px] table-fixed text-sm" aria-label="Scenes">
        <thead className="sticky top-0 z-10 bg-card text-left text-[11px] uppercase tracking-wider text-muted-foreground">
          <tr>
            <th scope="col" className="w-12 px-3 py-2">
              #
            </th>
            <th scope="col" className="px-3 py-2">
              Heading
            </th>
            <th scope="col" className="w-36 px-3 py-2">
              Env
            </th>
            <th scope="col" className="w-16 px-3 py-2">
              Shots
            </th>
            <th scope="col" className="w-12 px-3 py-2 text-right">
              ⅛
            </th>
            <th scope="col" className="w-44 px-3 py-2">
              Flags
            </th>
          </tr>
        </thead>
        <tbody ref={body}>
          {scenes.map((scene, i) => (
            <SceneRow
              key={scene.id}
              scene={scene}
              index={i}
              selected={scene.id === selectedId}
              toReview={reviewSceneIds.includes(scene.id)}
              focusable={scene.id === selectedId || (selectedId === null && i === 0)}
              envLabel={scene.environmentClass.replace(/-/g, " ")}
              onSelect={onSelect}
              onKeyDown={onKeyDown}
            />
          ))}
        </tbody>
      </table>
    </div>
  );
}

const SceneRow = memo(function SceneRow({
  scene,
  index,
  selected,
  toReview,
  focusable,
  envLabel,
  onSelect,
  onKeyDown,
}: {
  scene: Scene;
  index: number;
  selected: boolean;
  toReview: boolean;
  focusable: boolean;
  envLabel: string;
  onSelect: (id: string) => void;
  onKeyDown: (event: KeyboardEvent<HTMLTableRowElement>, index: number) => void;
}) {
  const userAdded = scene.suggestedShots.some((shot) => shot.userAdded);
  const extraFlags = scene.flags.length - 2;
  return (
    <tr
      tabIndex={focusable ? 0 : -1}
      aria-selected={selected}
      data-scene-id={scene.id}
      onClick={() => onSelect(scene.id)}
      onKeyDown={(e) => onKeyDown(e, index)}
      className={cn(
        "cursor-pointer border-b border-border/60 outline-none transition-colors hover:bg-secondary/40 focus-visible:bg-secondary/60 focus-visible:ring-1 focus-visible:ring-inset focus-visible:ring-ring",
        selected && "bg-primary/10",
      )}
    >
      <td className="px-3 py-2 font-mono text-xs text-muted-foreground">{padIndex(scene.index)}</td>
      <td className="px-3 py-2 font-medium" title={scene.heading}>
        <div className="truncate">{scene.heading}</div>
        {toReview ? (
          <Badge variant="default" className="mt-1">
            changed — review
          </Badge>
        ) : null}
      </td>
      <td className="truncate px-3 py-2 text-muted-foreground">{envLabel}</td>
      <td className="px-3 py-2 font-mono text-xs">
        {scene.suggestedShots.length}
        {userAdded ? "+" : ""}
      </td>
      <td className="px-3 py-2 text-right font-mono text-xs">{scene.pageEighths}</td>
      <td className="px-3 py-2">
        <div className="flex min-w-0 flex-wrap gap-1">
          {scene.flags.slice(0, 2).map((flag) => (
            <Badge key={flag.flag} variant="danger" className="shrink-0">
              {flag.flag.replace(/_/g, " ")}
            </Badge>
          ))}
          {extraFlags > 0 ? (
            <Badge variant="secondary" className="shrink-0">
              +{extraFlags}
            </Badge>
          ) : null}
        </div>
      </td>
    </tr>
  );
});
