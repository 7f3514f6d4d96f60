import { PlaceholderPage } from "../pages/PlaceholderPage";

export function KitsPage() {
  return <PlaceholderPage title="Marketing" needsResult />;
}
