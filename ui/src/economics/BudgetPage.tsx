import { PlaceholderPage } from "../pages/PlaceholderPage";

export function BudgetPage() {
  return <PlaceholderPage title="Budget" needsResult />;
}
