import { Construction, FileText } from "lucide-react";
import { Link } from "react-router-dom";
import { useProjectStore } from "../analysis/projectStore";
import { Button } from "../shell/ui/Button";
import { EmptyState } from "../shell/ui/EmptyState";

/** Stands in for a page until that page lands; pages that need a pipeline result show the
 * standard empty state while there is none. */
export function PlaceholderPage({ title, needsResult }: { title: string; needsResult: boolean }) {
  const { result } = useProjectStore();
  return (
    <div className="h-full overflow-y-auto p-8 animate-fade-in">
      <h2 className="font-display text-3xl font-semibold">{title}</h2>
      {needsResult && !result ? (
        <EmptyState
          icon={<FileText size={28} aria-hidden />}
          title="No analysis yet"
          description="Run the script analysis first; this page shows its results."
          action={
            <Button asChild variant="outline">
              <Link to="/script">Go to Script</Link>
            </Button>
          }
        />
      ) : (
        <EmptyState
          icon={<Construction size={28} aria-hidden />}
          title={title}
          description="This page is being built."
        />
      )}
    </div>
  );
}

export function NotFoundPage() {
  return (
    <EmptyState
      icon={<FileText size={28} aria-hidden />}
      title="Page not found"
      description="There is no page at this address."
      action={
        <Button asChild variant="outline">
          <Link to="/script">Go to Script</Link>
        </Button>
      }
    />
  );
}
