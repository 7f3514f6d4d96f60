// Locations the producer confirms: the parsed location groups, merges the host suggests, and
// merge, rename and split. Every engine that counts locations (permits, company moves,
// environments, stage requirements, previz) uses the confirmed ones.

import { GitMerge, Pencil, Split } from "lucide-react";
import { useState } from "react";
import { useCommand } from "../lib/useCommand";
import type { LocationGroup } from "../lib/generated/records";
import { Badge } from "../shell/ui/Badge";
import { Button } from "../shell/ui/Button";
import { StatusLine } from "../shell/ui/StatusLine";
import { projectActions, useProject } from "./projectStore";

function permitCount(items: { account: string; scenario: string; quantity: number }[]): number {
  const line = items.find((i) => i.account === "2810 · Permits" && i.scenario === "traditional");
  return line?.quantity ?? 0;
}

export function LocationsPanel() {
  const locations = useProject((s) => s.result!.breakdown.locations);
  const suggestions = useProject((s) => s.locationSuggestions);
  const confirmed = useProject((s) => s.confirmedLocations);
  const schedule = useProject((s) => s.result!.budget.schedule);
  const permits = useProject((s) => permitCount(s.result!.budget.lineItems));
  const command = useCommand();
  const [chosen, setChosen] = useState<string[]>([]);
  const [mergeName, setMergeName] = useState("");
  const [renaming, setRenaming] = useState<{ id: string; name: string } | null>(null);
  const byId = new Map(locations.map((l) => [l.id, l]));
  const isConfirmed = (group: LocationGroup) =>
    confirmed.some((c) => c.name === group.name && c.keys.length > 1);

  const merge = (groupIds: string[], name: string) =>
    void command
      .run(
        "Merging",
        () => projectActions.mergeLocations(groupIds, name.trim() || undefined),
        () => `Merged ${groupIds.length} locations.`,
      )
      .then(() => {
        setChosen([]);
        setMergeName("");
      });

  const commitRename = () => {
    if (!renaming) return;
    const { id, name } = renaming;
    setRenaming(null);
    if (name.trim() && name.trim() !== byId.get(id)?.name)
      void command.run(
        "Renaming",
        () => projectActions.renameLocation(id, name),
        () => "Renamed.",
      );
  };

  return (
    <div
      className="flex min-h-0 flex-1 flex-col overflow-y-auto px-6 py-4"
      data-testid="locations-panel"
    >
      <p className="text-sm text-muted-foreground" data-testid="location-figures">
        <span>{locations.length} locations</span>
        <span className="mx-1.5 opacity-50">·</span>
        <span data-testid="permit-count">{permits} permits (traditional)</span>
        <span className="mx-1.5 opacity-50">·</span>
        <span data-testid="company-moves">
          Company moves {schedule.companyMovesTraditional} traditional →{" "}
          {schedule.companyMovesHybrid} hybrid
        </span>
      </p>
      <StatusLine status={command.status} className="mt-2" />

      {suggestions.length > 0 ? (
        <section aria-labelledby="suggested-merges" className="mt-4">
          <h3 id="suggested-merges" className="text-sm font-semibold">
            Suggested merges
          </h3>
          <ul className="mt-2 flex flex-col gap-2">
            {suggestions.map((s) => (
              <li
                key={s.groupIds.join(",")}
                className="flex flex-wrap items-center gap-3 rounded-lg border border-film-gold/30 bg-film-gold/5 px-3 py-2"
                data-testid="merge-suggestion"
              >
                <div className="min-w-0 flex-1">
                  <div className="font-medium">{s.name}</div>
                  <div className="truncate text-xs text-muted-foreground">
                    {s.groupIds.map((id) => byId.get(id)?.name ?? id).join(" · ")}
                  </div>
                  <div className="text-xs text-muted-foreground">{s.reason}</div>
                </div>
                <Button
                  size="sm"
                  variant="outline"
                  aria-label={`Merge into ${s.name}`}
                  onClick={() => merge(s.groupIds, s.name)}
                >
                  <GitMerge className="h-3.5 w-3.5" aria-hidden />
                  Merge
                </Button>
              </li>
            ))}
          </ul>
        </section>
      ) : null}

      <div className="mt-4 flex flex-wrap items-end gap-2">
        <label className="flex min-w-[220px] flex-1 flex-col gap-1 text-xs">
          <span className="text-muted-foreground">Name of the merged location</span>
          <input
            value={mergeName}
            onChange={(e) => setMergeName(e.target.value)}
            placeholder={byId.get(chosen[0] ?? "")?.name ?? "Choose two or more below"}
            className="h-8 rounded-md border border-border bg-input px-2.5 text-sm"
          />
        </label>
        <Button
          size="sm"
          variant="gold"
          disabled={chosen.length < 2}
          onClick={() => merge(chosen, mergeName)}
        >
          <GitMerge className="h-3.5 w-3.5" aria-hidden />
          Merge {chosen.length > 1 ? chosen.length : ""} selected
        </Button>
      </div>

      <table className="mt-3 w-full table-fixed text-left text-sm">
        <colgroup>
          <col className="w-10" />
          <col />
          <col className="w-[72px]" />
          <col className="w-[70px]" />
          <col className="w-[80px]" />
          <col className="w-[96px]" />
        </colgroup>
        <thead className="text-[11px] uppercase tracking-wider text-muted-foreground">
          <tr className="border-b border-border">
            <th className="py-2">
              <span className="sr-only">Choose</span>
            </th>
            <th className="py-2 font-medium">Location</th>
            <th className="font-medium">Int/Ext</th>
            <th className="text-right font-medium">Scenes</th>
            <th className="text-right font-medium">Pages</th>
            <th>
              <span className="sr-only">Actions</span>
            </th>
          </tr>
        </thead>
        <tbody className="divide-y divide-border">
          {locations.map((group) => (
            <tr key={group.id} data-testid="location-row">
              <td className="py-1.5">
                <input
                  type="checkbox"
                  aria-label={`Choose ${group.name}`}
                  checked={chosen.includes(group.id)}
                  onChange={(e) =>
                    setChosen((c) =>
                      e.target.checked ? [...c, group.id] : c.filter((id) => id !== group.id),
                    )
                  }
                />
              </td>
              <td className="min-w-0 py-1.5 pr-2">
                {renaming?.id === group.id ? (
                  <input
                    aria-label="Location name"
                    autoFocus
                    value={renaming.name}
                    onChange={(e) => setRenaming({ id: group.id, name: e.target.value })}
                    onBlur={commitRename}
                    onKeyDown={(e) => {
                      if (e.key === "Enter") commitRename();
                      if (e.key === "Escape") setRenaming(null);
                    }}
                    className="h-7 w-full rounded-md border border-border bg-input px-2 text-sm"
                  />
                ) : (
                  <div className="flex min-w-0 items-center gap-2">
                    <span className="truncate" title={group.name}>
                      {group.name}
                    </span>
                    {isConfirmed(group) ? <Badge className="shrink-0">Merged</Badge> : null}
                  </div>
                )}
              </td>
              <td className="text-muted-foreground">{group.intExt}</td>
              <td className="text-right">{group.sceneIds.length}</td>
              <td className="text-right text-muted-foreground">
                {(group.totalPageEighths / 8).toFixed(1)}
              </td>
              <td className="text-right">
                <Button
                  size="icon"
                  variant="ghost"
                  className="h-7 w-7"
                  aria-label={`Rename ${group.name}`}
                  onClick={() => setRenaming({ id: group.id, name: group.name })}
                >
                  <Pencil className="h-3.5 w-3.5" aria-hidden />
                </Button>
                {isConfirmed(group) ? (
                  <Button
                    size="icon"
                    variant="ghost"
                    className="h-7 w-7"
                    aria-label={`Split ${group.name}`}
                    onClick={() =>
                      void command.run(
                        "Splitting",
                        () => projectActions.splitLocation(group.id),
                        () => `Split ${group.name}.`,
                      )
                    }
                  >
                    <Split className="h-3.5 w-3.5" aria-hidden />
                  </Button>
                ) : null}
              </td>
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}
