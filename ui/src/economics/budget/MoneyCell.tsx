import { useEffect, useId, useRef, useState, type KeyboardEvent } from "react";
import { cn } from "../../lib/cn";
import { errorText } from "../../lib/errors";

/** The cell text of a stored figure: its whole dollars as plain digits; empty for none. */
const entryText = (value: number | null) => (value === null ? "" : String(value));

export interface MoneyCellProps {
  /** The stored figure, or null when there is none. */
  value: number | null;
  placeholder: string;
  tone: "estimate" | "actual";
  /** Hands the typed text to the host, which reads it (an empty text clears the figure);
   * resolves once the store holds it, rejects with the host's message when it cannot read it. */
  onCommit: (text: string) => Promise<unknown>;
  /** Names the row the cell belongs to, for tests and styling hooks. */
  "data-department"?: string;
}

/**
 * One producer figure. Typing changes only the text; leaving the field (Enter leaves it too)
 * hands the text to the host, which reads it; the cell then shows the figure the store holds.
 * Text the host cannot read leaves the figure as it was and shows the host's message under the
 * field. A figure that changes elsewhere (a reset, a lever, a re-run) replaces the text, except
 * while the user is typing or while this cell's own commit is still on its way.
 */
export function MoneyCell({ value, placeholder, tone, onCommit, ...rest }: MoneyCellProps) {
  const [text, setText] = useState(() => entryText(value));
  const [error, setError] = useState<string | null>(null);
  const typing = useRef(false);
  const inFlight = useRef(0);
  const latest = useRef(value);
  const errorId = useId();

  useEffect(() => {
    latest.current = value;
    if (!typing.current && inFlight.current === 0) setText(entryText(value));
  }, [value]);

  const commit = (typed: string) => {
    typing.current = false;
    if (typed.trim() === entryText(latest.current)) return;
    inFlight.current++;
    void onCommit(typed)
      .then(
        () => setError(null),
        (failure: unknown) => setError(errorText(failure)),
      )
      .finally(() => {
        inFlight.current--;
        // The store has answered: show what it holds now (the previous figure on a refusal).
        if (inFlight.current === 0 && !typing.current) setText(entryText(latest.current));
      });
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === "Enter") {
      event.preventDefault();
      event.currentTarget.blur();
    }
  };

  return (
    <>
      <input
        type="text"
        inputMode="decimal"
        autoComplete="off"
        spellCheck={false}
        aria-label="Producer money value"
        className={cn("money-input", tone)}
        placeholder={placeholder}
        value={text}
        onChange={(e) => {
          typing.current = true;
          setText(e.target.value);
        }}
        onBlur={(e) => commit(e.currentTarget.value)}
        onKeyDown={onKeyDown}
        data-tone={tone}
        aria-invalid={error ? true : undefined}
        aria-describedby={error ? errorId : undefined}
        {...rest}
      />
      {error ? (
        <span
          id={errorId}
          role="alert"
          className="mt-1 block max-w-[220px] whitespace-normal text-left text-[11px] leading-snug text-cost-up"
          data-testid="money-entry-error"
        >
          {error}
        </span>
      ) : null}
    </>
  );
}
