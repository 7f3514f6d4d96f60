import { useEffect, type ReactNode } from "react";
import { Button } from "../shell/ui/Button";
import { useAuthStore } from "./authStore";
import { SignInScreen } from "./SignInScreen";
import { Spinner } from "./Spinner";

/** Nothing of the workspace is shown until a user is signed in. */
export function SessionGate({ children }: { children: ReactNode }) {
  const auth = useAuthStore();
  const { bootstrap } = auth;

  useEffect(() => {
    void bootstrap();
  }, [bootstrap]);

  if (auth.status === "booting") {
    return (
      <div role="status" className="flex h-full flex-col items-center justify-center gap-4">
        <Spinner />
        <p className="text-sm text-muted-foreground">Starting ORVEX-Studio…</p>
      </div>
    );
  }
  if (auth.status === "error" && !auth.user) {
    return (
      <div className="flex h-full flex-col items-center justify-center gap-3 p-6 text-center">
        <p role="alert" className="max-w-xl text-destructive">
          {auth.error ?? "Could not start authentication."}
        </p>
        <button
          type="button"
          onClick={() => void bootstrap()}
          className="text-sm font-medium text-primary underline-offset-4 hover:underline focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring rounded"
        >
          Retry
        </button>
      </div>
    );
  }
  if (auth.status !== "logged_in") return <SignInScreen />;
  return (
    <>
      {children}
      {auth.migrated ? (
        <div
          role="status"
          className="fixed left-1/2 top-4 z-[100] flex w-[min(40rem,calc(100%-2rem))] -translate-x-1/2 items-start gap-4 rounded-lg border border-primary/40 bg-popover p-4 text-sm shadow-2xl animate-fade-in"
        >
          <p className="min-w-0 flex-1 leading-relaxed">
            <strong>Welcome back.</strong> Legacy documents were imported into this account (
            <code className="rounded bg-muted px-1 font-mono text-xs">producer</code>). Change
            password by creating a new secure user when ready.
          </p>
          <Button size="sm" variant="outline" onClick={auth.dismissMigrationNote}>
            Dismiss
          </Button>
        </div>
      ) : null}
    </>
  );
}
