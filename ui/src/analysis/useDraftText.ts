// Text the user types into a field that the host store owns. The field shows what was typed at
// once and sends it to the store (after `delayMs` of quiet, or on every change when 0, and at
// once on `flush`). While a send is out, replies for older keystrokes never replace the newer
// text in the field; the field follows the store only when the store's text changes for another
// reason (a load, a reset, another page).

import { useCallback, useEffect, useRef, useState } from "react";

export function useDraftText(
  stored: string,
  send: (text: string) => Promise<unknown>,
  delayMs = 250,
) {
  const [draft, setDraft] = useState(stored);
  const draftRef = useRef(stored);
  const inFlight = useRef(0);
  const pending = useRef<string | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);

  const flush = useCallback(async () => {
    if (timer.current !== undefined) clearTimeout(timer.current);
    timer.current = undefined;
    const text = pending.current;
    if (text === null) return;
    pending.current = null;
    inFlight.current++;
    try {
      await send(text);
    } finally {
      inFlight.current--;
    }
  }, [send]);

  const change = useCallback(
    (text: string) => {
      draftRef.current = text;
      setDraft(text);
      pending.current = text;
      if (timer.current !== undefined) clearTimeout(timer.current);
      if (delayMs <= 0) void flush().catch(() => undefined);
      else timer.current = setTimeout(() => void flush().catch(() => undefined), delayMs);
    },
    [flush, delayMs],
  );

  useEffect(() => {
    if (inFlight.current === 0 && pending.current === null && stored !== draftRef.current) {
      draftRef.current = stored;
      setDraft(stored);
    }
  }, [stored]);

  useEffect(() => () => void flush().catch(() => undefined), [flush]);

  return { draft, change, flush };
}
