import { RouterProvider } from "react-router-dom";
import { AuthStoreProvider } from "./accounts/authStore";
import { SessionGate } from "./accounts/SessionGate";
import { ProjectStoreProvider } from "./analysis/projectStore";
import { ErrorScreen } from "./shell/ErrorScreen";
import { createAppRouter } from "./shell/routes";
import { TooltipProvider } from "./shell/ui/Tooltip";

const router = createAppRouter();

/** From the outside in: the error screen, the session gate (with accounts), the router. The
 * project store sits inside the gate, so every signed-in user starts from a fresh view of it. */
export function App() {
  return (
    <ErrorScreen>
      <AuthStoreProvider>
        <TooltipProvider>
          <SessionGate>
            <ProjectStoreProvider>
              <RouterProvider router={router} />
            </ProjectStoreProvider>
          </SessionGate>
        </TooltipProvider>
      </AuthStoreProvider>
    </ErrorScreen>
  );
}
