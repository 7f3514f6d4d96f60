import { AlertCircle, Layers } from "lucide-react";
import { useId, useState, type FormEvent, type ReactNode } from "react";
import { cn } from "../lib/cn";
import { Button } from "../shell/ui/Button";
import { Card } from "../shell/ui/Card";
import { useAuthStore } from "./authStore";
import { Spinner } from "./Spinner";

type Mode = "login" | "register";

const inputClasses =
  "h-9 w-full rounded-md border border-border bg-input px-3 text-sm placeholder:text-muted-foreground/70 focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring";

function Field({
  label,
  hint,
  children,
  htmlFor,
}: {
  label: string;
  hint?: string;
  htmlFor: string;
  children: ReactNode;
}) {
  return (
    <div className="flex flex-col gap-1.5">
      <label htmlFor={htmlFor} className="text-sm font-medium">
        {label}
        {hint ? <span className="font-normal text-muted-foreground"> {hint}</span> : null}
      </label>
      {children}
    </div>
  );
}

export function SignInScreen() {
  const auth = useAuthStore();
  const { users, busy, error, migrated } = auth;
  const [mode, setMode] = useState<Mode>(users.length > 0 ? "login" : "register");
  const [username, setUsername] = useState(users.length === 1 ? (users[0]?.username ?? "") : "");
  const [password, setPassword] = useState("");
  const [displayName, setDisplayName] = useState("");
  const [confirm, setConfirm] = useState("");
  const id = useId();

  const switchMode = (next: Mode) => {
    setMode(next);
    auth.clearError();
  };

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    try {
      if (mode === "login") {
        await auth.login(username, password);
      } else if (password !== confirm) {
        auth.showError("Passwords do not match.");
      } else {
        await auth.register(
          username,
          password,
          displayName.trim() === "" ? undefined : displayName,
        );
      }
    } catch {
      // Shown through the store's error; the screen and what was typed stay.
    }
  };

  const selected = users.some((u) => u.username === username) ? username : "";

  return (
    <div className="relative flex h-full overflow-y-auto bg-background">
      <div className="grain-overlay" aria-hidden />
      <div
        aria-hidden
        className="pointer-events-none absolute inset-x-0 top-0 h-[28rem] bg-[radial-gradient(ellipse_at_top,rgba(212,175,55,0.14),transparent_65%)]"
      />
      <main className="relative m-auto flex w-full max-w-[28rem] flex-col items-center gap-5 px-4 py-6">
        <div className="flex flex-col items-center gap-2 text-center">
          <div className="flex h-12 w-12 items-center justify-center rounded-xl border border-film-gold/50 bg-film-strip">
            <Layers size={24} className="text-film-gold" aria-hidden />
          </div>
          <h1 className="font-display text-3xl font-semibold text-film-gold">ORVEX-Studio</h1>
          <p className="text-sm text-muted-foreground">
            Local accounts · offline · data stays on this computer
          </p>
        </div>

        {migrated ? (
          <div
            role="note"
            className="w-full rounded-lg border border-primary/40 bg-primary/10 p-3 text-sm leading-relaxed"
          >
            <strong>Data migrated.</strong> Your existing production documents were moved into a
            default account. Sign in as{" "}
            <code className="rounded bg-muted px-1 font-mono text-xs">producer</code> with the
            initial password set for this installation, then change the password by creating a new
            user if you prefer.
          </div>
        ) : null}

        <Card className="w-full p-5">
          <div
            role="group"
            aria-label="Mode"
            className="mb-4 grid grid-cols-2 gap-1 rounded-lg border border-border p-1"
          >
            {(
              [
                ["login", "Sign in"],
                ["register", "Create user"],
              ] as const
            ).map(([value, label]) => (
              <button
                key={value}
                type="button"
                aria-pressed={mode === value}
                onClick={() => switchMode(value)}
                className={cn(
                  "h-9 rounded-md text-sm font-medium transition-colors duration-150 focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring",
                  mode === value
                    ? "bg-secondary text-foreground ring-1 ring-border"
                    : "text-muted-foreground hover:text-foreground",
                )}
              >
                {label}
              </button>
            ))}
          </div>

          <form
            onSubmit={submit}
            className="flex flex-col gap-3"
            aria-label={mode === "login" ? "Sign in" : "Create user"}
          >
            {mode === "login" && users.length > 0 ? (
              <Field label="Account" htmlFor={`${id}-account`}>
                <select
                  id={`${id}-account`}
                  value={selected}
                  onChange={(e) => setUsername(e.target.value)}
                  className={inputClasses}
                >
                  <option value="">Select user…</option>
                  {users.map((u) => (
                    <option key={u.id} value={u.username}>
                      {u.displayName} (@{u.username})
                    </option>
                  ))}
                </select>
              </Field>
            ) : null}
            <Field label="Username" htmlFor={`${id}-username`}>
              <input
                id={`${id}-username`}
                type="text"
                value={username}
                onChange={(e) => setUsername(e.target.value)}
                placeholder="e.g. alex"
                required
                minLength={3}
                autoComplete="username"
                autoCapitalize="none"
                spellCheck={false}
                className={inputClasses}
              />
            </Field>
            {mode === "register" ? (
              <Field label="Display name" hint="(optional)" htmlFor={`${id}-display`}>
                <input
                  id={`${id}-display`}
                  type="text"
                  value={displayName}
                  onChange={(e) => setDisplayName(e.target.value)}
                  placeholder="How you appear in the app"
                  autoComplete="name"
                  className={inputClasses}
                />
              </Field>
            ) : null}
            <Field label="Password" htmlFor={`${id}-password`}>
              <input
                id={`${id}-password`}
                type="password"
                value={password}
                onChange={(e) => setPassword(e.target.value)}
                required
                minLength={6}
                autoComplete={mode === "login" ? "current-password" : "new-password"}
                className={inputClasses}
              />
            </Field>
            {mode === "register" ? (
              <Field label="Confirm password" htmlFor={`${id}-confirm`}>
                <input
                  id={`${id}-confirm`}
                  type="password"
                  value={confirm}
                  onChange={(e) => setConfirm(e.target.value)}
                  required
                  minLength={6}
                  autoComplete="new-password"
                  className={inputClasses}
                />
              </Field>
            ) : null}

            {error ? (
              <div
                role="alert"
                className="flex items-start gap-2 rounded-md border border-destructive/50 bg-destructive/10 p-3 text-sm text-destructive"
              >
                <AlertCircle size={16} className="mt-0.5 shrink-0" aria-hidden />
                <span>{error}</span>
              </div>
            ) : null}

            <Button type="submit" variant="gold" size="lg" disabled={busy} className="w-full">
              {busy ? <Spinner className="h-4 w-4" /> : null}
              {mode === "login" ? "Sign in" : "Create account & continue"}
            </Button>
          </form>
        </Card>

        <p className="text-center text-xs leading-relaxed text-muted-foreground">
          Passwords are hashed with Argon2 on the desktop app.
          <br />
          Each user has an isolated documents library and settings.
        </p>
      </main>
    </div>
  );
}
