#!/usr/bin/env bash
# Writes an account that is already signed in into a configuration folder, so that a window
# started with XDG_CONFIG_HOME=CONFIG_DIR opens straight on the workspace instead of the sign-in
# screen. The stored hash matches no password: nobody can sign in to this account later.
#   seed_account.sh CONFIG_DIR
set -euo pipefail
root="$1/ORVEX-Studio"
mkdir -p "$root/users"
cat >"$root/users.json" <<'JSON'
{
  "version": "auth-1.0.0",
  "users": [
    {
      "id": "usr_18bcfe56800_83c4e800",
      "username": "smoke",
      "displayName": "Smoke Test",
      "passwordHash": "$argon2id$v=19$m=19456,t=2,p=1$AAAAAAAAAAAAAAAAAAAAAA$AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
      "createdAt": "2023-11-14T22:13:20Z",
      "updatedAt": "2023-11-14T22:13:20Z"
    }
  ]
}
JSON
cat >"$root/current_user.json" <<'JSON'
{
  "userId": "usr_18bcfe56800_83c4e800",
  "loggedInAt": "2023-11-14T22:13:20Z"
}
JSON
