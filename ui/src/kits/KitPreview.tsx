// Preview mode: the whole kit (or the selected section) as document pages or presentation slides.
// Picking a page goes back to editing its section.

import { FileText, Layers, Presentation, SquareStack } from "lucide-react";
import type { Kit } from "../lib/generated/records";
import { cn } from "../lib/cn";
import { findSection, type KitLayout, type PreviewScope } from "./kitModel";
import { DocumentCover, DocumentPage, PresentationCover, PresentationPage } from "./KitPages";
import { Switch } from "./Switch";

const LAYOUTS = [
  {
    value: "document",
    label: "Document PDF",
    icon: <FileText className="h-3.5 w-3.5" aria-hidden="true" />,
  },
  {
    value: "presentation",
    label: "Presentation PDF",
    icon: <Presentation className="h-3.5 w-3.5" aria-hidden="true" />,
  },
] as const;

const SCOPES = [
  { value: "all", label: "Full kit", icon: <Layers className="h-3.5 w-3.5" aria-hidden="true" /> },
  {
    value: "section",
    label: "This section",
    icon: <SquareStack className="h-3.5 w-3.5" aria-hidden="true" />,
  },
] as const;

export function KitPreview({
  kit,
  selectedId,
  layout,
  scope,
  onLayout,
  onScope,
  onOpenSection,
}: {
  kit: Kit;
  selectedId: string | null;
  layout: KitLayout;
  scope: PreviewScope;
  onLayout: (layout: KitLayout) => void;
  onScope: (scope: PreviewScope) => void;
  onOpenSection: (id: string) => void;
}) {
  const selected = findSection(kit, selectedId);
  const showCover = scope === "all" || !selected;
  const sections = scope === "section" && selected ? [selected] : kit.sections;
  const document = layout === "document";
  return (
    <section className="flex min-w-0 flex-1 flex-col gap-4" aria-label="Kit preview">
      <div className="flex flex-wrap items-center gap-2">
        <Switch label="Preview layout" options={LAYOUTS} value={layout} onChange={onLayout} />
        <Switch label="Preview scope" options={SCOPES} value={scope} onChange={onScope} />
      </div>
      <div
        className={cn(
          "mx-auto flex w-full flex-col gap-6 @container",
          document ? "max-w-3xl" : "max-w-5xl",
        )}
        data-testid="preview-pages"
        data-layout={layout}
      >
        {showCover ? (
          document ? (
            <DocumentCover kit={kit} />
          ) : (
            <PresentationCover kit={kit} />
          )
        ) : null}
        {sections.map((section) =>
          document ? (
            <DocumentPage
              key={section.id}
              kit={kit}
              section={section}
              onPick={() => onOpenSection(section.id)}
            />
          ) : (
            <PresentationPage
              key={section.id}
              kit={kit}
              section={section}
              onPick={() => onOpenSection(section.id)}
            />
          ),
        )}
      </div>
    </section>
  );
}
