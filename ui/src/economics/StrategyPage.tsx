import { PlaceholderPage } from "../pages/PlaceholderPage";

export function StrategyPage() {
  return <PlaceholderPage title="Strategy" needsResult />;
}
