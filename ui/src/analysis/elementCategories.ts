// The element categories with the labels and breakdown colours the host gives them, read once.

import { useEffect, useState } from "react";
import type { CategoryInfo } from "./elementModel";
import { projectActions } from "./projectStore";

let categories: Promise<CategoryInfo[]> | null = null;

export function useElementCategories(): CategoryInfo[] {
  const [list, setList] = useState<CategoryInfo[]>([]);
  useEffect(() => {
    let current = true;
    categories ??= projectActions.call<CategoryInfo[]>("elementCategories").catch((failure) => {
      categories = null;
      throw failure;
    });
    categories.then((value) => current && setList(value)).catch(() => {});
    return () => {
      current = false;
    };
  }, []);
  return list;
}
