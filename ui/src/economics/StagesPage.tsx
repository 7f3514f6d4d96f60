import { PlaceholderPage } from "../pages/PlaceholderPage";

export function StagesPage() {
  return <PlaceholderPage title="Stages" needsResult />;
}
