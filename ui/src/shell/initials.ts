/** Up to two upper-case initials from the display name, or the username when it is empty. */
export function initials(displayName: string, username: string): string {
  const source = displayName.trim() !== "" ? displayName : username;
  return source
    .trim()
    .split(/\s+/)
    .filter(Boolean)
    .map((word) => Array.from(word)[0] ?? "")
    .join("")
    .slice(0, 2)
    .toUpperCase();
}
