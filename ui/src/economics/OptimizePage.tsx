import { PlaceholderPage } from "../pages/PlaceholderPage";

export function OptimizePage() {
  return <PlaceholderPage title="Optimize" needsResult />;
}
