import { useEffect, useRef, useState, type KeyboardEvent } from "react";
import { cn } from "../../lib/cn";
import { formatMoneyEntry, parseMoneyEntry } from "./moneyEntry";

export interface MoneyCellProps {
  /** The stored figure, or null when there is none. */
  value: number | null;
  placeholder: string;
  tone: "estimate" | "actual";
  /** Stores the figure read from the text (null clears it); resolves once the store holds it. */
  onCommit: (value: number | null) => Promise<unknown>;
  /** Names the row the cell belongs to, for tests and styling hooks. */
  "data-department"?: string;
}

/**
 * One producer figure. Typing changes only the text; leaving the field (Enter leaves it too)
 * reads the text as an amount, commits it and shows the amount's plain form. A figure that
 * changes elsewhere (a reset, a lever, a re-run) replaces the text, except while the user is
 * typing or while this cell's own commit is still on its way: then the typed text stays.
 */
export function MoneyCell({ value, placeholder, tone, onCommit, ...rest }: MoneyCellProps) {
  const [text, setText] = useState(() => formatMoneyEntry(value));
  const typing = useRef(false);
  const inFlight = useRef(0);
  const latest = useRef(value);

  useEffect(() => {
    latest.current = value;
    if (!typing.current && inFlight.current === 0) setText(formatMoneyEntry(value));
  }, [value]);

  const commit = (typed: string) => {
    typing.current = false;
    const amount = parseMoneyEntry(typed);
    setText(formatMoneyEntry(amount));
    inFlight.current++;
    void onCommit(amount)
      .catch(() => undefined)
      .finally(() => {
        inFlight.current--;
        // The store has answered: show what it holds now (normally the committed amount).
        if (inFlight.current === 0 && !typing.current) setText(formatMoneyEntry(latest.current));
      });
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === "Enter") {
      event.preventDefault();
      event.currentTarget.blur();
    }
  };

  return (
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
      {...rest}
    />
  );
}
