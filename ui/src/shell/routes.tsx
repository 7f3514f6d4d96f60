import { createBrowserRouter, redirect, type RouteObject } from "react-router-dom";
import { NotFoundPage, PlaceholderPage } from "../pages/PlaceholderPage";
import { NAV_ITEMS } from "./nav";
import { ShellLayout } from "./ShellLayout";

// Pages land with their own subsystems; each replaces its placeholder here.
const pageRoutes: RouteObject[] = NAV_ITEMS.map((item) => ({
  path: item.path.slice(1),
  element: <PlaceholderPage title={item.label} needsResult={item.needsResult} />,
}));

export const routes: RouteObject[] = [
  {
    id: "shell",
    path: "/",
    element: <ShellLayout />,
    children: [
      { index: true, loader: () => redirect("/script") },
      ...pageRoutes,
      { path: "*", element: <NotFoundPage /> },
    ],
  },
];

export function createAppRouter() {
  return createBrowserRouter(routes);
}
