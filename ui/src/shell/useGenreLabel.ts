import { useEffect, useState } from "react";
import { hostAvailable, invokeCommand } from "../lib/host";

/** The genre as the host labels it ("sci-fi" -> "Sci Fi"). Empty while the host answers; the key
 * itself when there is no host to ask or the host cannot answer. */
export function useGenreLabel(genre: string): string {
  const [label, setLabel] = useState<{ genre: string; text: string } | null>(null);
  useEffect(() => {
    if (!hostAvailable()) return;
    let current = true;
    invokeCommand<string>("analysis_genre_label", { genre }).then(
      (text) => current && setLabel({ genre, text }),
      () => current && setLabel({ genre, text: genre }),
    );
    return () => {
      current = false;
    };
  }, [genre]);
  if (!hostAvailable()) return genre;
  return label?.genre === genre ? label.text : "";
}
