// The signed-in user as the frame sees it. Accounts arrive with their own subsystem; until then
// nobody is signed in and the user menu stays hidden.

import { createContext, useContext, type ReactNode } from "react";

export interface PublicUser {
  id: string;
  username: string;
  displayName: string;
}

export interface AuthStoreView {
  user: PublicUser | null;
  busy: boolean;
  logout(): Promise<void>;
}

const SIGNED_OUT: AuthStoreView = { user: null, busy: false, logout: async () => undefined };

const AuthStoreContext = createContext<AuthStoreView>(SIGNED_OUT);

export function AuthStoreProvider({ value, children }: { value?: AuthStoreView; children: ReactNode }) {
  return <AuthStoreContext.Provider value={value ?? SIGNED_OUT}>{children}</AuthStoreContext.Provider>;
}

export function useAuthStore(): AuthStoreView {
  return useContext(AuthStoreContext);
}
