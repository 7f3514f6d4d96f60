import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { App } from "./App";
import "./index.css";

// Start-up timing (read by the start-up benchmark): the moment the bundle starts to run.
performance.mark("orvex:bundle-run");

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <App />
  </StrictMode>,
);
