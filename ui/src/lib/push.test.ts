import { describe, expect, it } from "vitest";
import { isPushMessage, takeEvents } from "./push";

describe("push stream", () => {
  it("splits complete events and keeps the unfinished tail", () => {
    const seen: string[] = [];
    const rest = takeEvents('data: {"workspace":"project","revision":1}\n\ndata: {"work', (d) =>
      seen.push(d),
    );
    expect(seen).toEqual(['{"workspace":"project","revision":1}']);
    expect(rest).toBe('data: {"work');
    const tail = takeEvents(rest + 'space":"project","revision":2}\n\n: keep-alive\n\n', (d) =>
      seen.push(d),
    );
    expect(seen[1]).toBe('{"workspace":"project","revision":2}');
    expect(tail).toBe("");
  });

  it.each([
    [{ workspace: "project", revision: 2 }, true],
    [{ workspace: "project" }, false],
    [{ revision: 2 }, false],
    [null, false],
    ["project", false],
  ])("recognises %j as a push: %s", (value, expected) => {
    expect(isPushMessage(value)).toBe(expected);
  });
});
