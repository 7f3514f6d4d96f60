import { X } from "lucide-react";
import { projectActions } from "../../analysis/projectStore";
import type { LeverView } from "../../lib/generated/records";
import { Badge } from "../../shell/ui/Badge";
import { Button } from "../../shell/ui/Button";
import { Card } from "../../shell/ui/Card";

export const removeLever = (id: string) =>
  void projectActions.removeCostAlternative(id).catch(() => undefined);

/** Every applied lever, whatever the posture, in catalog order. */
export function AppliedList({ applied }: { applied: LeverView[] }) {
  return (
    <Card className="p-5" data-testid="applied-alternatives">
      <h3 className="font-display text-[18px] font-semibold">Currently applied alternatives</h3>
      <ul className="mt-3 divide-y divide-border" aria-label="Currently applied alternatives">
        {applied.map(({ lever, categoryLabel, savingsText }) => (
          <li key={lever.id} className="flex items-center gap-3 py-2.5" data-lever-id={lever.id}>
            <div className="flex shrink-0 flex-col items-start gap-1 sm:flex-row">
              <Badge variant="success">Applied</Badge>
              <Badge variant="outline">{categoryLabel}</Badge>
            </div>
            <div className="min-w-0 flex-1">
              <p className="truncate text-sm font-medium">{lever.title}</p>
              <p className="truncate text-xs text-muted-foreground">
                {lever.tagline} · saves {savingsText}
              </p>
            </div>
            <Button
              variant="ghost"
              size="sm"
              onClick={() => removeLever(lever.id)}
              aria-label={`Remove ${lever.title}`}
            >
              <X className="h-4 w-4" aria-hidden="true" />
              Remove
            </Button>
          </li>
        ))}
      </ul>
    </Card>
  );
}
