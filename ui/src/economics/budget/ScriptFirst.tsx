import type { ReactNode } from "react";
import { Link } from "react-router-dom";
import { Button } from "../../shell/ui/Button";
import { EmptyState } from "../../shell/ui/EmptyState";

/** What an economics page shows before the pipeline has a result: why, and the way to Script. */
export function ScriptFirst({
  icon,
  title,
  description,
}: {
  icon: ReactNode;
  title: string;
  description: string;
}) {
  return (
    <EmptyState
      icon={icon}
      title={title}
      description={description}
      action={
        <Button asChild variant="gold">
          <Link to="/script">Go to Script</Link>
        </Button>
      }
    />
  );
}
