import type { ReactNode } from "react";
import { Link } from "react-router-dom";
import { useProject } from "../../analysis/projectStore";
import { Button } from "../../shell/ui/Button";
import { EmptyState } from "../../shell/ui/EmptyState";

/** Shows the page's empty state, with the way back to the Script page, until a pipeline result
 * exists (and, with `whileReady`, while no run is under way); then the page itself. */
export function ResultGate(props: {
  icon: ReactNode;
  title: string;
  description: string;
  whileReady?: boolean;
  children: () => ReactNode;
}) {
  const hasResult = useProject(
    (s) => s.result !== null && (!props.whileReady || s.status === "ready"),
  );
  if (hasResult) return props.children();
  return (
    <EmptyState
      icon={props.icon}
      title={props.title}
      description={props.description}
      action={
        <Button asChild variant="gold">
          <Link to="/script">Go to Script</Link>
        </Button>
      }
    />
  );
}
