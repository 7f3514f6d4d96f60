/** A colour of the theme, read from its custom property (charts draw with plain colour values). */
export function themeColour(property: string, fallback: string): string {
  if (typeof document === "undefined") return fallback;
  const value = getComputedStyle(document.documentElement).getPropertyValue(property).trim();
  return value || fallback;
}
