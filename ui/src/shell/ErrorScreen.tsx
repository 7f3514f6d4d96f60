import { Component, type ErrorInfo, type ReactNode } from "react";
import { Button } from "./ui/Button";

interface State {
  error: unknown;
  failed: boolean;
}

/** Catches any failure while drawing what lies below it and replaces the window with a panel
 * that offers a reload. */
export class ErrorScreen extends Component<{ children: ReactNode }, State> {
  state: State = { error: null, failed: false };

  static getDerivedStateFromError(error: unknown): State {
    return { error, failed: true };
  }

  componentDidCatch(error: unknown, info: ErrorInfo) {
    console.error("ORVEX Studio unhandled error", error, info.componentStack);
  }

  private reload = () => {
    this.setState({ error: null, failed: false });
    window.location.reload();
  };

  render() {
    if (!this.state.failed) return this.props.children;
    const error = this.state.error;
    const message =
      error instanceof Error && error.message
        ? error.message
        : typeof error === "string" && error
          ? error
          : "An unexpected error occurred.";
    return (
      <div role="alert" className="flex h-full items-center justify-center bg-[#0a0a0d] p-6">
        <div className="w-full max-w-xl rounded-xl border border-border bg-[#121218] p-8">
          <p className="text-[11px] uppercase tracking-[0.16em] text-primary">
            ORVEX Studio · error
          </p>
          <h1 className="mt-2 font-display text-2xl font-semibold">Something derailed the app.</h1>
          <p className="mt-3 text-sm text-muted-foreground">
            Your project data is stored per project and was not lost. Reload to resume. If this
            repeats, capture the console output — the full stack is logged there.
          </p>
          <pre className="mt-4 max-h-40 overflow-auto rounded-md border border-border bg-background p-3 font-mono text-xs whitespace-pre-wrap">
            {message}
          </pre>
          <Button className="mt-5" onClick={this.reload}>
            Reload app
          </Button>
        </div>
      </div>
    );
  }
}
