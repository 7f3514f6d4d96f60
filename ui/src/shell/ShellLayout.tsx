import { Outlet } from "react-router-dom";
import { Header } from "./Header";
import { SaveErrorBanner } from "./SaveErrorBanner";
import { Sidebar } from "./Sidebar";

export function ShellLayout() {
  return (
    <div className="flex h-full overflow-hidden">
      <div className="grain-overlay" aria-hidden />
      <Sidebar />
      <div className="flex min-w-0 flex-1 flex-col">
        <Header />
        <SaveErrorBanner />
        <main className="min-h-0 flex-1 overflow-hidden">
          <Outlet />
        </main>
      </div>
    </div>
  );
}
