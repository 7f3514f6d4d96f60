import { useEffect, useState } from "react";
import type { ElementCategory } from "../lib/generated/records";
import { SelectField } from "../shell/ui/Field";
import { useElementCategories } from "./elementCategories";
import { projectActions, useProject } from "./projectStore";

interface ProjectElement {
  category: ElementCategory;
  name: string;
  scenes: number[];
}

const ALL = "all";

/** Every element of the breakdown with the scenes it appears in, filterable by category. */
export function ElementList() {
  const breakdown = useProject((s) => s.result?.breakdown ?? null);
  const categories = useElementCategories();
  const [filter, setFilter] = useState<string>(ALL);
  const [elements, setElements] = useState<ProjectElement[]>([]);

  useEffect(() => {
    let current = true;
    projectActions
      .call<ProjectElement[]>("projectElements")
      .then((list) => current && setElements(list))
      .catch(() => {});
    return () => {
      current = false;
    };
  }, [breakdown]);

  const shown = filter === ALL ? elements : elements.filter((e) => e.category === filter);
  const info = (category: ElementCategory) => categories.find((c) => c.category === category);
  return (
    <div className="flex min-h-0 flex-1 flex-col">
      <div className="flex shrink-0 items-end gap-3 border-b border-border px-6 py-3">
        <SelectField
          label="Category"
          className="w-56"
          value={filter}
          choices={[
            { value: ALL, label: "All categories" },
            ...categories.map((c) => ({
              value: c.category,
              label: `${c.label} (${elements.filter((e) => e.category === c.category).length})`,
            })),
          ]}
          onChange={(e) => setFilter(e.target.value)}
        />
        <p className="pb-1.5 text-sm text-muted-foreground" data-testid="element-count">
          {shown.length} {shown.length === 1 ? "element" : "elements"}
        </p>
      </div>
      <div className="min-h-0 flex-1 overflow-auto">
        <table className="w-full table-fixed text-sm" aria-label="Project elements">
          <thead className="sticky top-0 bg-background text-left text-[11px] uppercase tracking-wider text-muted-foreground">
            <tr>
              <th className="w-[34%] px-6 py-2 font-medium">Element</th>
              <th className="w-[22%] px-2 py-2 font-medium">Category</th>
              <th className="px-2 py-2 font-medium">Scenes</th>
              <th className="w-16 px-6 py-2 text-right font-medium">Count</th>
            </tr>
          </thead>
          <tbody>
            {shown.map((e) => (
              <tr
                key={`${e.category}:${e.name}`}
                className="border-t border-border/60"
                data-element-row={e.name}
              >
                <td className="truncate px-6 py-1.5 font-medium" title={e.name}>
                  <span
                    className="mr-2 inline-block h-2.5 w-2.5 rounded-sm align-middle"
                    style={{ backgroundColor: info(e.category)?.colour }}
                    aria-hidden
                  />
                  {e.name}
                </td>
                <td className="truncate px-2 py-1.5 text-muted-foreground">
                  {info(e.category)?.label ?? e.category}
                </td>
                <td className="truncate px-2 py-1.5 font-mono text-xs" title={e.scenes.join(", ")}>
                  {e.scenes.join(", ")}
                </td>
                <td className="px-6 py-1.5 text-right tabular-nums">{e.scenes.length}</td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
    </div>
  );
}
