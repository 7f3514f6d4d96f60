// Text the user types into a field that the host store owns. The field shows the typed text at
// once; the store is told after a short pause (and at once on `flush`), and the field follows
// the store only when the store's text changes for another reason (a load, a reset).

import { useCallback, useEffect, useRef, useState } from "react";

export function useDraftText(stored: string, send: (text: string) => Promise<unknown>, delayMs = 250) {
  const [draft, setDraft] = useState(stored);
  const sent = useRef(stored);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const pending = useRef<string | null>(null);

  const flush = useCallback(async () => {
    if (timer.current !== undefined) clearTimeout(timer.current);
    timer.current = undefined;
    const text = pending.current;
    pending.current = null;
    if (text !== null) await send(text);
  }, [send]);

  const change = useCallback(
    (text: string) => {
      setDraft(text);
      sent.current = text;
      pending.current = text;
      if (timer.current !== undefined) clearTimeout(timer.current);
      timer.current = setTimeout(() => void flush().catch(() => undefined), delayMs);
    },
    [flush, delayMs],
  );

  useEffect(() => {
    if (stored !== sent.current && pending.current === null) {
      sent.current = stored;
      setDraft(stored);
    }
  }, [stored]);

  useEffect(() => () => void flush().catch(() => undefined), [flush]);

  return { draft, change, flush };
}
