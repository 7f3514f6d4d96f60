// The producer's project list: every project with its page length, last change and both budget
// totals; new, open, rename, duplicate, delete (to the trash, kept for 30 days) and restore.

import { Copy, FolderOpen, Pencil, Plus, RotateCcw, Settings2, Trash2 } from "lucide-react";
import { useState } from "react";
import { useNavigate } from "react-router-dom";
import { projectActions, useMoney, useProject } from "../analysis/projectStore";
import type { ProjectSummary } from "../lib/generated/records";
import { useCommand } from "../lib/useCommand";
import { Button } from "../shell/ui/Button";
import { StatusLine } from "../shell/ui/StatusLine";
import { ProjectSettingsDialog } from "./ProjectSettingsDialog";

function when(iso: string): string {
  const date = new Date(iso);
  return Number.isNaN(date.getTime())
    ? "—"
    : date.toLocaleString(undefined, {
        year: "numeric",
        month: "short",
        day: "numeric",
        hour: "numeric",
        minute: "2-digit",
      });
}

function Row({
  entry,
  current,
  onOpen,
  run,
}: {
  entry: ProjectSummary;
  current: boolean;
  onOpen: () => void;
  run: ReturnType<typeof useCommand>["run"];
}) {
  const { money } = useMoney();
  const [renaming, setRenaming] = useState<string | null>(null);
  const commitRename = () => {
    const title = renaming?.trim();
    setRenaming(null);
    if (title && title !== entry.title)
      void run(
        "Renaming",
        () => projectActions.renameProject(entry.id, title),
        () => "Renamed.",
      );
  };
  const actions = [
    { verb: "Open", icon: FolderOpen, act: onOpen },
    { verb: "Rename", icon: Pencil, act: () => setRenaming(entry.title) },
    {
      verb: "Duplicate",
      icon: Copy,
      act: () =>
        void run(
          "Duplicating",
          () => projectActions.duplicateProject(entry.id),
          () => `Duplicated “${entry.title}”.`,
        ),
    },
    {
      verb: "Delete",
      icon: Trash2,
      act: () => {
        if (!window.confirm(`Move “${entry.title}” to the trash? It is kept there for 30 days.`))
          return;
        void run(
          "Deleting",
          () => projectActions.deleteProject(entry.id),
          () => `“${entry.title}” moved to the trash.`,
        );
      },
    },
  ];
  return (
    <tr className={current ? "bg-film-gold/5" : undefined} data-testid="project-row">
      <td className="max-w-0 py-2.5 pl-4 pr-3">
        {renaming !== null ? (
          <input
            aria-label="Project title"
            autoFocus
            value={renaming}
            onChange={(e) => setRenaming(e.target.value)}
            onBlur={commitRename}
            onKeyDown={(e) => {
              if (e.key === "Enter") commitRename();
              if (e.key === "Escape") setRenaming(null);
            }}
            className="h-8 w-full rounded-md border border-border bg-input px-2 text-sm"
          />
        ) : (
          <button
            type="button"
            onClick={onOpen}
            className="block max-w-full break-words text-left font-medium hover:text-film-gold"
            title={entry.title}
          >
            {entry.title}
          </button>
        )}
        {current ? <span className="text-[11px] text-film-gold">Open now</span> : null}
      </td>
      <td className="whitespace-nowrap px-3 text-sm text-muted-foreground">
        {entry.pageCount != null ? `${entry.pageCount} pp` : "No script yet"}
      </td>
      <td className="px-3 text-sm text-muted-foreground">{when(entry.updatedAt)}</td>
      <td className="money whitespace-nowrap px-3 text-right text-sm">
        {entry.traditionalTotal != null ? money(entry.traditionalTotal) : "—"}
      </td>
      <td className="money whitespace-nowrap px-3 text-right text-sm text-film-gold">
        {entry.hybridTotal != null ? money(entry.hybridTotal) : "—"}
      </td>
      <td className="whitespace-nowrap py-2 pl-1 pr-2 text-right">
        <div className="inline-flex gap-1">
          {actions.map(({ verb, icon: Icon, act }) => (
            <Button
              key={verb}
              size="icon"
              variant="ghost"
              aria-label={`${verb} ${entry.title}`}
              onClick={act}
            >
              <Icon className="h-4 w-4" aria-hidden />
            </Button>
          ))}
        </div>
      </td>
    </tr>
  );
}

export function ProjectsPage() {
  const projects = useProject((s) => s.projects);
  const currentId = useProject((s) => s.project.id);
  const navigate = useNavigate();
  const command = useCommand();
  const [settingsOpen, setSettingsOpen] = useState(false);
  const live = projects.filter((p) => !p.deletedAt);
  const trash = projects.filter((p) => p.deletedAt);

  const open = (id: string) =>
    void command
      .run("Opening", () => projectActions.openProject(id))
      .then(() => navigate("/script"));

  return (
    <div className="h-full overflow-y-auto">
      <div className="mx-auto max-w-[1200px] space-y-6 p-6 lg:p-8">
        <div className="flex flex-wrap items-end justify-between gap-4">
          <div>
            <div className="text-[11px] font-semibold uppercase tracking-[0.18em] text-film-gold">
              Your projects
            </div>
            <h2 className="font-display text-3xl font-semibold">Projects</h2>
            <p className="mt-1 text-sm text-muted-foreground">
              Each project keeps its own script, settings, ledger, levers, workbench and kit edits.
            </p>
          </div>
          <div className="flex gap-2">
            <Button variant="outline" onClick={() => setSettingsOpen(true)}>
              <Settings2 className="h-4 w-4" aria-hidden />
              Project settings
            </Button>
            <Button
              variant="gold"
              onClick={() =>
                void command
                  .run("Creating", () => projectActions.newProject())
                  .then((id) => (id ? navigate("/script") : undefined))
              }
            >
              <Plus className="h-4 w-4" aria-hidden />
              New project
            </Button>
          </div>
        </div>
        <StatusLine status={command.status} />
        <div className="overflow-x-auto rounded-xl border border-border bg-card">
          <table className="w-full min-w-[760px] table-fixed text-left">
            <colgroup>
              <col />
              <col className="w-[72px]" />
              <col className="w-[150px]" />
              <col className="w-[115px]" />
              <col className="w-[115px]" />
              <col className="w-[172px]" />
            </colgroup>
            <thead className="border-b border-border text-[11px] uppercase tracking-wider text-muted-foreground">
              <tr>
                <th className="py-2.5 pl-4 pr-3 font-medium">Title</th>
                <th className="px-3 font-medium">Length</th>
                <th className="px-3 font-medium">Last change</th>
                <th className="px-3 text-right font-medium">Traditional</th>
                <th className="px-3 text-right font-medium">Hybrid</th>
                <th className="py-2.5 pl-1 pr-2 text-right font-medium">
                  <span className="sr-only">Actions</span>
                </th>
              </tr>
            </thead>
            <tbody className="divide-y divide-border">
              {live.map((entry) => (
                <Row
                  key={entry.id}
                  entry={entry}
                  current={entry.id === currentId}
                  onOpen={() => open(entry.id)}
                  run={command.run}
                />
              ))}
            </tbody>
          </table>
        </div>
        {trash.length > 0 ? (
          <section aria-label="Trash" className="space-y-2">
            <h3 className="font-display text-lg font-semibold">Trash</h3>
            <p className="text-sm text-muted-foreground">
              Deleted projects are kept here for 30 days.
            </p>
            <ul className="divide-y divide-border rounded-xl border border-border bg-card">
              {trash.map((entry) => (
                <li key={entry.id} className="flex items-center gap-3 px-4 py-2.5 text-sm">
                  <span className="min-w-0 flex-1 truncate">{entry.title}</span>
                  <span className="whitespace-nowrap text-muted-foreground">
                    Deleted {when(entry.deletedAt ?? "")}
                  </span>
                  <Button
                    size="sm"
                    variant="outline"
                    aria-label={`Restore ${entry.title}`}
                    onClick={() =>
                      void command.run(
                        "Restoring",
                        () => projectActions.restoreProject(entry.id),
                        () => `“${entry.title}” restored.`,
                      )
                    }
                  >
                    <RotateCcw className="h-3.5 w-3.5" aria-hidden />
                    Restore
                  </Button>
                </li>
              ))}
            </ul>
          </section>
        ) : null}
      </div>
      {settingsOpen ? <ProjectSettingsDialog onClose={() => setSettingsOpen(false)} /> : null}
    </div>
  );
}
