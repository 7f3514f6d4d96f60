// The host's kit commands as the Kits page uses them. The kit texts, the edit merge, the file
// names (dated by the host) and the PDF files all come from the host; the page only shows and
// edits.

import { useEffect, useState } from "react";
import { errorText } from "../lib/errors";
import { invokeCommand } from "../lib/host";
import type { Kit, KitKind, KitKindCard } from "../lib/generated/records";
import { base64ToBytes, type KitLayout } from "./kitModel";

export type KitKindInfo = KitKindCard;

/** The fresh kit with the producer's non-blank edits of `previous` kept. */
export function mergeKitEdits(fresh: Kit, previous: Kit): Promise<Kit> {
  return invokeCommand<Kit>("kit_merge", { fresh, previous });
}

/** The PDF's file name for a project title, kind and layout, dated with the host's local date. */
export function kitPdfFileName(title: string, kind: KitKind, layout: KitLayout): Promise<string> {
  return invokeCommand<string>("kit_pdf_file_name", { title, kind, layout });
}

/** The kit as a PDF in the given layout. */
export async function renderKitPdf(kit: Kit, layout: KitLayout): Promise<Uint8Array> {
  return base64ToBytes(await invokeCommand<string>("kit_render_pdf", { kit, layout }));
}

let kindsRequest: Promise<KitKindInfo[]> | null = null;

/** The four kinds in card order (asked once per window; a failed answer is asked again on the
 * next visit). Empty until the host answers; `error` is the failure's text. */
export function useKitKinds(): { kinds: KitKindInfo[]; error: string | null } {
  const [answer, setAnswer] = useState<{ kinds: KitKindInfo[]; error: string | null }>({
    kinds: [],
    error: null,
  });
  useEffect(() => {
    let live = true;
    kindsRequest ??= invokeCommand<KitKindInfo[]>("kit_kinds", {});
    kindsRequest.then(
      (kinds) => live && setAnswer({ kinds, error: null }),
      (failure: unknown) => {
        kindsRequest = null;
        if (live) setAnswer({ kinds: [], error: errorText(failure) });
      },
    );
    return () => {
      live = false;
    };
  }, []);
  return answer;
}
