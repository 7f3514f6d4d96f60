import { FileSpreadsheet, FileText, Share2 } from "lucide-react";
import { useEffect, useState } from "react";
import { projectActions, useProject } from "../analysis/projectStore";
import { saveTextExport } from "../lib/exportSave";
import { useCommand } from "../lib/useCommand";
import { Button } from "../shell/ui/Button";
import { Card } from "../shell/ui/Card";
import { ResultGate } from "../economics/stages/ResultGate";
import { StatusLine } from "../shell/ui/StatusLine";
import { EXPORT_CARDS, type ExportCard, type ExportKind } from "./exportCards";

interface ExportFile {
  fileName: string;
  text: string;
}

export function ExportsPage() {
  return (
    <ResultGate
      icon={<Share2 size={28} aria-hidden />}
      title="Nothing to export"
      description="Run the full pipeline to generate methodology plans, dual budgets, stage shortlists, and investor-facing strategy packets."
    >
      {() => <ExportsView />}
    </ResultGate>
  );
}

/** The file name the topsheet would get now; follows the project title. */
function useExampleFileName(): string {
  const title = useProject((s) => s.project.title);
  const [name, setName] = useState("");
  useEffect(() => {
    let current = true;
    projectActions
      .call<string>("exportFileName", { kind: "budget-topsheet" satisfies ExportKind })
      .then((value) => {
        if (current) setName(value);
      })
      .catch(() => {});
    return () => {
      current = false;
    };
  }, [title]);
  return name;
}

function ExportsView() {
  const command = useCommand();
  const example = useExampleFileName();

  const runExport = (card: ExportCard) =>
    void command.run(
      `Exporting ${card.statusLabel}…`,
      async () => {
        const file = await projectActions.call<ExportFile>("renderExport", { kind: card.kind });
        const saved = await saveTextExport(file.fileName, file.text);
        if (!saved.ok && !saved.cancelled) throw new Error(saved.error ?? "Export failed.");
        return { saved, fileName: file.fileName };
      },
      ({ saved, fileName }) => {
        if (!saved.ok) return undefined; // cancelled: back to idle without a message
        return saved.method === "native"
          ? `Saved ${card.statusLabel} → ${saved.path}`
          : `Downloaded ${fileName}`;
      },
    );

  return (
    <div className="h-full overflow-y-auto animate-fade-in">
      <section
        className="mx-auto flex max-w-5xl flex-col gap-5 px-6 py-6"
        aria-labelledby="exports-title"
      >
        <header>
          <p className="text-[11px] font-semibold uppercase tracking-[0.2em] text-film-gold">
            F7 · Reports &amp; exports
          </p>
          <h2 id="exports-title" className="font-display text-2xl font-semibold">
            Deliverables
          </h2>
          <p className="mt-1 max-w-3xl text-sm text-muted-foreground">
            Exports use a native Save dialog in the desktop app. Files include cost-opt overlays,
            producer estimates/actuals, and live Strategy numbers. Filenames like{" "}
            <span className="break-all font-mono text-film-gold" data-testid="export-example">
              {example}
            </span>
            .
          </p>
        </header>
        <StatusLine status={command.status} />
        <div className="grid grid-cols-1 gap-4 sm:grid-cols-2">
          {EXPORT_CARDS.map((card) => (
            <ExportCardView key={card.kind} card={card} busy={command.busy} onExport={runExport} />
          ))}
        </div>
      </section>
    </div>
  );
}

function ExportCardView({
  card,
  busy,
  onExport,
}: {
  card: ExportCard;
  busy: boolean;
  onExport: (card: ExportCard) => void;
}) {
  const Icon = card.spreadsheet ? FileSpreadsheet : FileText;
  const titleId = `export-${card.kind}-title`;
  return (
    <Card
      className="flex flex-col gap-3 p-5"
      aria-labelledby={titleId}
      role="group"
      data-export={card.kind}
    >
      <div className="flex items-start gap-3">
        <div className="flex h-10 w-10 shrink-0 items-center justify-center rounded-lg bg-muted text-film-gold">
          <Icon size={20} aria-hidden />
        </div>
        <div className="min-w-0">
          <h3 id={titleId} className="font-display text-lg font-semibold leading-tight">
            {card.title}
          </h3>
          <p className="mt-1 text-sm text-muted-foreground">{card.description}</p>
        </div>
      </div>
      <div className="mt-auto">
        <Button
          variant="secondary"
          size="sm"
          disabled={busy}
          tooltip={`Export ${card.title} to a local file`}
          aria-label={`${card.action}: ${card.title}`}
          onClick={() => onExport(card)}
        >
          {card.action}
        </Button>
      </div>
    </Card>
  );
}
