// Applies the host's state patches (add / remove / replace at JSON-Pointer paths) without
// mutating the old state: only the objects and arrays along each path are copied, so every
// untouched slice keeps its identity and selector-based subscribers stay quiet.

export type PatchOperation =
  { op: "add" | "replace"; path: string; value: unknown } | { op: "remove"; path: string };

type Container = Record<string, unknown> | unknown[];

/** "/a/b~1c/0" → ["a", "b/c", "0"]; "" is the whole document. */
export function parsePointer(path: string): string[] {
  if (path === "") return [];
  if (!path.startsWith("/")) throw new Error(`Bad patch path "${path}"`);
  return path
    .slice(1)
    .split("/")
    .map((part) => part.replace(/~1/g, "/").replace(/~0/g, "~"));
}

function isContainer(value: unknown): value is Container {
  return typeof value === "object" && value !== null;
}

function shallowCopy(value: Container): Container {
  return Array.isArray(value) ? value.slice() : { ...value };
}

function arrayIndex(array: unknown[], token: string, forInsert: boolean): number {
  if (forInsert && token === "-") return array.length;
  const index = Number(token);
  const limit = forInsert ? array.length : array.length - 1;
  if (!/^(0|[1-9]\d*)$/.test(token) || index > limit) {
    throw new Error(`Bad array index "${token}" in a state patch`);
  }
  return index;
}

function applyAt(node: unknown, tokens: string[], depth: number, op: PatchOperation): unknown {
  if (depth === tokens.length) {
    if (op.op === "remove") throw new Error("A state patch cannot remove the whole state");
    return op.value;
  }
  if (!isContainer(node)) throw new Error(`State patch path "${tokens.join("/")}" leads nowhere`);
  const token = tokens[depth]!;
  const copy = shallowCopy(node);
  const last = depth === tokens.length - 1;
  if (Array.isArray(copy)) {
    const index = arrayIndex(copy, token, last && op.op === "add");
    if (!last) copy[index] = applyAt(copy[index], tokens, depth + 1, op);
    else if (op.op === "add") copy.splice(index, 0, op.value);
    else if (op.op === "remove") copy.splice(index, 1);
    else copy[index] = op.value;
    return copy;
  }
  if (!last) {
    if (!(token in copy)) throw new Error(`State patch path "${tokens.join("/")}" leads nowhere`);
    copy[token] = applyAt(copy[token], tokens, depth + 1, op);
  } else if (op.op === "remove") {
    delete copy[token];
  } else {
    copy[token] = op.value;
  }
  return copy;
}

/** The state after the operations, in order. Throws on a patch that does not fit the state (the
 * caller then fetches the whole state). */
export function applyPatches<T>(state: T, operations: readonly PatchOperation[]): T {
  let next: unknown = state;
  for (const op of operations) next = applyAt(next, parsePointer(op.path), 0, op);
  return next as T;
}
