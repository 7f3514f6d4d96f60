// The interface's view of the session. The session itself lives in the host and is driven through
// the workspace commands "session_state" and "session_call"; every change of user made there also
// switches the storage scope and empties the previous user's stores. The view adds only what it
// needs while a call is under way (busy) and errors it finds itself (mismatched passwords), which
// never reach the host.

import { createContext, useCallback, useContext, useMemo, useState, type ReactNode } from "react";
import { errorText } from "../lib/errors";
import { invokeCommand } from "../lib/host";

export interface PublicUser {
  id: string;
  username: string;
  displayName: string;
  createdAt?: string;
}

export type SessionStatus = "booting" | "logged_out" | "logged_in" | "error";

export interface SessionState {
  status: SessionStatus;
  user: PublicUser | null;
  users: PublicUser[];
  dataRoot: string | null;
  documentsRoot: string | null;
  migrated: boolean;
  error: string | null;
  busy: boolean;
}

export interface AuthStoreView extends SessionState {
  bootstrap(): Promise<void>;
  /** Rejects with the failure text; the text is also the store's error. */
  login(username: string, password: string): Promise<void>;
  register(username: string, password: string, displayName?: string): Promise<void>;
  logout(): Promise<void>;
  clearError(): void;
  /** Shows an error found by the view itself, without calling the host. */
  showError(text: string): void;
  dismissMigrationNote(): void;
}

export const INITIAL_SESSION: SessionState = {
  status: "booting",
  user: null,
  users: [],
  dataRoot: null,
  documentsRoot: null,
  migrated: false,
  error: null,
  busy: false,
};

interface CallReply {
  state: SessionState;
  value: unknown;
}

const noop = async () => undefined;
const SIGNED_OUT: AuthStoreView = {
  ...INITIAL_SESSION,
  status: "logged_out",
  bootstrap: noop,
  login: noop,
  register: noop,
  logout: noop,
  clearError: () => undefined,
  showError: () => undefined,
  dismissMigrationNote: () => undefined,
};

const AuthStoreContext = createContext<AuthStoreView>(SIGNED_OUT);

export function AuthStoreProvider({ children }: { children: ReactNode }) {
  const [session, setSession] = useState<SessionState>(INITIAL_SESSION);
  const [pending, setPending] = useState(false);
  const [viewError, setViewError] = useState<string | null>(null);

  // Runs one session action; the reply carries the state after it. A refused action is re-read
  // so that its recorded error shows, then rejects with the failure text.
  const call = useCallback(async (action: string, args: Record<string, unknown> = {}) => {
    setViewError(null);
    try {
      const reply = await invokeCommand<CallReply>("session_call", { action, args });
      setSession(reply.state);
    } catch (failure) {
      const text = errorText(failure);
      try {
        setSession((await invokeCommand<{ state: SessionState }>("session_state")).state);
      } catch {
        setSession((s) => ({ ...s, error: text }));
      }
      throw new Error(text, { cause: failure });
    }
  }, []);

  const busyCall = useCallback(
    async (action: string, args: Record<string, unknown> = {}) => {
      setPending(true);
      try {
        await call(action, args);
      } finally {
        setPending(false);
      }
    },
    [call],
  );

  const bootstrap = useCallback(async () => {
    setSession((s) => ({ ...s, status: "booting", error: null }));
    try {
      await call("bootstrap");
      performance.mark("orvex:session");
    } catch (failure) {
      // Without the host there is no session to read: that is the start-up failure.
      setSession((s) => ({ ...s, status: "error", error: errorText(failure) }));
    }
  }, [call]);

  const view = useMemo<AuthStoreView>(
    () => ({
      ...session,
      busy: session.busy || pending,
      error: viewError ?? session.error,
      bootstrap,
      login: (username, password) => busyCall("login", { username, password }),
      register: (username, password, displayName) =>
        busyCall("register", { username, password, displayName: displayName ?? null }),
      logout: () => busyCall("logout").catch(() => undefined),
      // These two change nothing but the session's own flags: the view shows the change at once.
      clearError: () => {
        setViewError(null);
        if (session.error === null) return;
        setSession((s) => ({ ...s, error: null }));
        void call("clearError").catch(() => undefined);
      },
      showError: (text) => setViewError(text),
      dismissMigrationNote: () => {
        setSession((s) => ({ ...s, migrated: false }));
        void call("dismissMigrationNote").catch(() => undefined);
      },
    }),
    [session, pending, viewError, bootstrap, busyCall, call],
  );

  return <AuthStoreContext.Provider value={view}>{children}</AuthStoreContext.Provider>;
}

export function useAuthStore(): AuthStoreView {
  return useContext(AuthStoreContext);
}
