import { expect, it } from "vitest";
import { initials } from "./initials";

it.each([
  ["Ann Marie Lee", "ann", "AM"],
  ["", "producer", "P"],
  ["  ", "producer", "P"],
  ["élodie  roux", "er", "ÉR"],
])("%s / %s -> %s", (display, user, text) => {
  expect(initials(display, user)).toBe(text);
});
