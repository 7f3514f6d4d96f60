import { createBrowserRouter, redirect, useRouteError, type RouteObject } from "react-router-dom";
import { NotFoundPage, PlaceholderPage } from "../pages/PlaceholderPage";
import { NAV_ITEMS } from "./nav";
import { PAGE_MODULES } from "./pageModules";
import { ShellLayout } from "./ShellLayout";

// Each page loads lazily from its own module; a page that has not landed shows its placeholder.
const pageRoutes: RouteObject[] = NAV_ITEMS.map((item) => {
  const load = PAGE_MODULES[item.path];
  return load
    ? {
        path: item.path.slice(1),
        // Start-up timing (read by the start-up benchmark): when the first page's code arrived.
        lazy: () => load().finally(() => performance.mark(`orvex:page:${item.path}`)),
      }
    : {
        path: item.path.slice(1),
        element: <PlaceholderPage title={item.label} needsResult={item.needsResult} />,
      };
});

// The router would catch a failure of the shell or a page with its own screen; hand it on to the
// application's error screen instead.
function PassFailureOn(): never {
  throw useRouteError();
}

export const routes: RouteObject[] = [
  {
    id: "shell",
    path: "/",
    element: <ShellLayout />,
    errorElement: <PassFailureOn />,
    children: [
      { index: true, loader: () => redirect("/script") },
      ...pageRoutes,
      {
        path: "projects",
        lazy: () => import("../projects/ProjectsPage").then((m) => ({ Component: m.ProjectsPage })),
      },
      { path: "*", element: <NotFoundPage /> },
    ],
  },
];

export function createAppRouter() {
  return createBrowserRouter(routes);
}
