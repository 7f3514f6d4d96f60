// The templates view: one card per form of the catalog.

import { FileSignature } from "lucide-react";
import { Badge } from "../shell/ui/Badge";
import type { TemplateEntry } from "./libraryClient";

export function TemplatesView({
  templates,
  onChoose,
}: {
  templates: TemplateEntry[];
  onChoose: (entry: TemplateEntry) => void;
}) {
  return (
    <section className="flex flex-col gap-3" aria-labelledby="templates-heading">
      <div>
        <h3 id="templates-heading" className="font-display text-xl font-semibold">
          Document templates
        </h3>
        <p className="mt-1 text-sm text-muted-foreground">
          {templates.length} industry forms as branded multi-page PDFs (ORVEX header, signature
          blocks, legal sections). Choose one, fill details, then save into the correct category
          folder.
        </p>
      </div>
      <ul className="grid grid-cols-1 gap-3 sm:grid-cols-2 xl:grid-cols-3 2xl:grid-cols-4">
        {templates.map((entry) => (
          <li key={entry.template.id}>
            <button
              type="button"
              onClick={() => onChoose(entry)}
              className="group flex h-full w-full flex-col gap-2 rounded-xl border border-border bg-card p-4 text-left transition-colors hover:border-film-gold/50 hover:bg-secondary/40 focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring"
              aria-label={`${entry.template.name}: use this template`}
              data-template-id={entry.template.id}
            >
              <div className="flex items-start justify-between gap-2">
                <FileSignature className="h-6 w-6 shrink-0 text-film-gold" aria-hidden />
                <Badge variant="outline" className="normal-case tracking-normal">
                  {entry.template.category}
                </Badge>
              </div>
              <span className="font-display text-base font-semibold leading-snug">
                {entry.template.name}
              </span>
              <span className="flex-1 text-sm text-muted-foreground">
                {entry.template.description}
              </span>
              <span className="text-sm font-medium text-film-gold group-hover:underline">
                Use this template
              </span>
            </button>
          </li>
        ))}
      </ul>
    </section>
  );
}
