import { PlaceholderPage } from "../pages/PlaceholderPage";

export function ExportsPage() {
  return <PlaceholderPage title="Exports" needsResult />;
}
