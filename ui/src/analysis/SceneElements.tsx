import { Check, Pencil, Tag, X } from "lucide-react";
import { useEffect, useRef, useState, type FormEvent } from "react";
import type { ElementCategory, Scene, SceneElement } from "../lib/generated/records";
import { Badge } from "../shell/ui/Badge";
import { Button } from "../shell/ui/Button";
import { InputField, SelectField } from "../shell/ui/Field";
import { useElementCategories } from "./elementCategories";
import { groupByCategory, markElements, type CategoryInfo } from "./elementModel";
import { projectActions } from "./projectStore";

interface ScriptLine {
  type: "scene-heading" | "action" | "character" | "dialogue" | "parenthetical" | "transition";
  text: string;
}

/** The category last picked for tagging; kept while the producer moves between scenes. */
let tagCategory: ElementCategory = "props";

const LINE_STYLE: Record<ScriptLine["type"], string> = {
  "scene-heading": "font-semibold uppercase",
  action: "",
  character: "mt-1 pl-16 uppercase",
  dialogue: "pl-8 pr-6",
  parenthetical: "pl-12 italic text-muted-foreground",
  transition: "text-right uppercase text-muted-foreground",
};

function colourOf(
  categories: readonly CategoryInfo[],
  category: ElementCategory,
): CategoryInfo | undefined {
  return categories.find((c) => c.category === category);
}

export function SceneElements({ scene }: { scene: Scene }) {
  const categories = useElementCategories();
  const [script, setScript] = useState<ScriptLine[] | null>(null);
  const [name, setName] = useState("");
  const [category, setCategory] = useState<ElementCategory>(tagCategory);
  const textRef = useRef<HTMLDivElement>(null);

  useEffect(() => {
    let current = true;
    projectActions
      .call<ScriptLine[]>("sceneScript", { sceneId: scene.id })
      .then((lines) => current && setScript(lines))
      .catch(() => current && setScript([]));
    return () => {
      current = false;
    };
  }, [scene.id]);

  const choices = categories.map((c) => ({ value: c.category, label: c.label }));
  const chooseCategory = (value: ElementCategory) => {
    tagCategory = value;
    setCategory(value);
  };
  // Words selected in the scene text become the name to tag.
  const takeSelection = () => {
    const selection = window.getSelection();
    if (!selection || selection.isCollapsed || !textRef.current) return;
    if (!textRef.current.contains(selection.anchorNode)) return;
    const text = selection.toString().replace(/\s+/g, " ").trim();
    if (text) setName(text);
  };
  const tag = (event: FormEvent) => {
    event.preventDefault();
    if (!name.trim()) return;
    void projectActions.call("addElement", { sceneId: scene.id, category, name: name.trim() });
    setName("");
  };

  return (
    <section aria-label="Elements" className="flex flex-col gap-3">
      <h4 className="text-xs font-semibold uppercase tracking-wider text-muted-foreground">
        Elements · {scene.elements.length}
      </h4>
      <div
        ref={textRef}
        role="region"
        aria-label="Scene text"
        tabIndex={0}
        onMouseUp={takeSelection}
        onKeyUp={takeSelection}
        className="max-h-64 overflow-y-auto rounded-lg border border-border bg-background/60 p-3 font-mono text-[11px] leading-relaxed focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring"
        data-testid="scene-text"
      >
        {script === null ? (
          <p className="text-muted-foreground">Reading the scene…</p>
        ) : script.length === 0 ? (
          <p className="text-muted-foreground">The scene’s text is not available.</p>
        ) : (
          script.map((line, i) => (
            <p key={i} className={`whitespace-pre-wrap break-words ${LINE_STYLE[line.type] ?? ""}`}>
              {markElements(line.text, scene.elements).map((run, j) =>
                run.element ? (
                  <mark
                    key={j}
                    className="rounded-sm px-0.5 text-foreground"
                    data-element-category={run.element.category}
                    title={colourOf(categories, run.element.category)?.label}
                    style={{
                      backgroundColor: `${colourOf(categories, run.element.category)?.colour ?? "#888888"}33`,
                      boxShadow: `inset 0 -2px 0 ${colourOf(categories, run.element.category)?.colour ?? "#888888"}`,
                    }}
                  >
                    {run.text}
                  </mark>
                ) : (
                  <span key={j}>{run.text}</span>
                ),
              )}
            </p>
          ))
        )}
      </div>
      <form
        onSubmit={tag}
        className="grid grid-cols-[1fr_9rem] items-end gap-2"
        aria-label="Tag an element"
      >
        <InputField
          label="Element name"
          value={name}
          placeholder="Select words above or type"
          onChange={(e) => setName(e.target.value)}
        />
        <SelectField
          label="Category"
          value={category}
          choices={choices.length ? choices : [{ value: category, label: category }]}
          onChange={(e) => chooseCategory(e.target.value as ElementCategory)}
        />
        <Button
          type="submit"
          variant="gold"
          size="sm"
          className="col-span-2"
          disabled={!name.trim()}
        >
          <Tag className="h-3.5 w-3.5" aria-hidden="true" />
          Tag element
        </Button>
      </form>
      <ElementGroups scene={scene} categories={categories} />
    </section>
  );
}

function ElementGroups({ scene, categories }: { scene: Scene; categories: CategoryInfo[] }) {
  const groups = groupByCategory(scene.elements, categories);
  if (!groups.length)
    return <p className="text-sm text-muted-foreground">No elements on this scene.</p>;
  return (
    <div className="flex flex-col gap-2" data-testid="scene-elements">
      {groups.map(({ info, elements }) => (
        <div key={info.category} role="group" aria-label={info.label} data-category={info.category}>
          <p className="mb-1 flex items-center gap-1.5 text-[11px] font-semibold uppercase tracking-wider">
            <span
              className="inline-block h-2.5 w-2.5 rounded-sm"
              style={{ backgroundColor: info.colour }}
              aria-hidden
            />
            {info.label} · {elements.length}
          </p>
          <ul className="flex flex-col gap-1">
            {elements.map((element) => (
              <ElementRow
                key={`${element.category}:${element.name}`}
                sceneId={scene.id}
                element={element}
                info={info}
                categories={categories}
              />
            ))}
          </ul>
        </div>
      ))}
    </div>
  );
}

function ElementRow({
  sceneId,
  element,
  info,
  categories,
}: {
  sceneId: string;
  element: SceneElement;
  info: CategoryInfo;
  categories: CategoryInfo[];
}) {
  const [editing, setEditing] = useState(false);
  const [name, setName] = useState(element.name);
  const [category, setCategory] = useState<ElementCategory>(element.category);
  const from = { category: element.category, name: element.name };
  const save = (event: FormEvent) => {
    event.preventDefault();
    if (!name.trim()) return;
    void projectActions.call("changeElement", {
      sceneId,
      from,
      to: { category, name: name.trim() },
    });
    setEditing(false);
  };
  if (editing) {
    return (
      <li className="rounded-md border border-border bg-secondary/30 p-2">
        <form
          onSubmit={save}
          className="grid grid-cols-[1fr_8rem] items-end gap-2"
          aria-label={`Edit ${element.name}`}
        >
          <InputField
            label="Name"
            value={name}
            autoFocus
            onChange={(e) => setName(e.target.value)}
          />
          <SelectField
            label="Category"
            value={category}
            choices={categories.map((c) => ({ value: c.category, label: c.label }))}
            onChange={(e) => setCategory(e.target.value as ElementCategory)}
          />
          <div className="col-span-2 flex justify-end gap-2">
            <Button type="button" size="sm" variant="ghost" onClick={() => setEditing(false)}>
              Cancel
            </Button>
            <Button type="submit" size="sm" variant="secondary" disabled={!name.trim()}>
              <Check className="h-3.5 w-3.5" aria-hidden="true" />
              Save
            </Button>
          </div>
        </form>
      </li>
    );
  }
  return (
    <li
      className="flex items-center gap-2 rounded-md border border-border bg-secondary/20 py-1 pl-2 pr-1 text-xs"
      style={{ borderLeft: `3px solid ${info.colour}` }}
      data-element={element.name}
    >
      <div className="min-w-0 flex-1">
        <p className="truncate font-medium" title={element.name}>
          {element.name}
          {element.origin === "user" ? (
            <Badge variant="secondary" className="ml-1.5 align-middle text-[10px]">
              Yours
            </Badge>
          ) : null}
        </p>
        {element.source && element.source !== element.name ? (
          <p className="truncate text-[11px] text-muted-foreground" title={element.source}>
            {element.source}
          </p>
        ) : null}
      </div>
      <Button
        size="icon"
        variant="ghost"
        className="h-7 w-7"
        aria-label={`Edit ${element.name}`}
        onClick={() => setEditing(true)}
      >
        <Pencil className="h-3.5 w-3.5" aria-hidden="true" />
      </Button>
      <Button
        size="icon"
        variant="ghost"
        className="h-7 w-7"
        aria-label={`Remove ${element.name}`}
        onClick={() => void projectActions.call("removeElement", { sceneId, ...from })}
      >
        <X className="h-3.5 w-3.5" aria-hidden="true" />
      </Button>
    </li>
  );
}
