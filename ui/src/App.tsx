import { RouterProvider } from "react-router-dom";
import { AuthStoreProvider } from "./accounts/authStore";
import { ProjectStoreProvider } from "./analysis/projectStore";
import { ErrorScreen } from "./shell/ErrorScreen";
import { createAppRouter } from "./shell/routes";
import { TooltipProvider } from "./shell/ui/Tooltip";

const router = createAppRouter();

/** From the outside in: the error screen, the session gate (with accounts), the router. */
export function App() {
  return (
    <ErrorScreen>
      <AuthStoreProvider>
        <ProjectStoreProvider>
          <TooltipProvider>
            <RouterProvider router={router} />
          </TooltipProvider>
        </ProjectStoreProvider>
      </AuthStoreProvider>
    </ErrorScreen>
  );
}
