// Writes a synthetic Fountain screenplay for the large-script benchmarks: scene after scene over a
// small set of recurring locations (so every location group is large), with action lines that
// raise production flags, cues and dialogue. The text is the same for the same arguments.
//   node bench/make_script.mjs OUT --scenes N        a script of N scenes
//   node bench/make_script.mjs OUT --bytes N         scenes until the text holds N bytes
import { writeFileSync } from "node:fs";

const [out, mode, value] = process.argv.slice(2);
const limit = Number(value);
if (!out || !["--scenes", "--bytes"].includes(mode) || !(limit > 0)) {
  process.stderr.write("usage: make_script.mjs OUT --scenes N | --bytes N\n");
  process.exit(2);
}

const places = [
  ["INT.", "HARBOR MASTER'S OFFICE"],
  ["EXT.", "FISHING TRAWLER - DECK"],
  ["INT.", "FISHING TRAWLER - WHEELHOUSE"],
  ["EXT.", "COASTAL ROAD"],
  ["INT.", "MIRA'S KITCHEN"],
  ["EXT.", "FOREST CLEARING"],
  ["INT.", "POLICE STATION - BULLPEN"],
  ["EXT.", "VILLAGE MARKETPLACE"],
  ["INT.", "CHAPEL"],
  ["EXT.", "CLIFF EDGE"],
  ["INT./EXT.", "PICKUP TRUCK"],
  ["INT.", "HOSPITAL CORRIDOR"],
];
const times = ["DAY", "NIGHT", "DUSK", "DAWN", "CONTINUOUS", "LATER"];
const people = ["MIRA", "DANIEL", "FATHER OKAFOR", "INSPECTOR VANCE", "LENA", "OLD TOM"];
const actions = [
  "Rain hammers the windows while the storm rolls in off the sea.",
  "She leaps over the railing and lands hard on the wet planks.",
  "A crowd gathers at the edge of the square, hundreds of faces turned toward the fire.",
  "He drives too fast along the coast, headlights cutting through the fog.",
  "Candles burn low on the altar. Somewhere a dog barks.",
  "The kitchen is small and warm. A kettle rattles on the stove.",
  "Waves crash against the hull; the boat lurches and a lamp shatters.",
  "Two children chase each other between the market stalls.",
];
const lines = [
  "We can't keep doing this. Not after what happened at the harbor.",
  "You don't get to decide that for me.",
  "Then tell me what you saw. All of it.",
  "The tide turns at midnight. If we wait, we lose him.",
  "I know. I've known since the night of the storm.",
];

let text = "Title: Benchmark Tide\nAuthor: Generated\n\n";
let scene = 0;
const chunks = [text];
let size = Buffer.byteLength(text);
const done = () => (mode === "--scenes" ? scene >= limit : size >= limit);
while (!done()) {
  const [prefix, place] = places[(scene * 7 + (scene >> 3)) % places.length];
  const time = times[(scene * 5) % times.length];
  let s = `${prefix} ${place} - ${time}\n\n`;
  s += `${actions[scene % actions.length]} ${actions[(scene * 3 + 1) % actions.length]}\n\n`;
  const speakers = 2 + (scene % 3);
  for (let i = 0; i < speakers; i++) {
    s += `${people[(scene + i * 2) % people.length]}\n${lines[(scene + i) % lines.length]}\n\n`;
  }
  s += `${actions[(scene * 5 + 2) % actions.length]}\n\n`;
  chunks.push(s);
  size += Buffer.byteLength(s);
  scene += 1;
}
writeFileSync(out, chunks.join(""));
process.stdout.write(`${out}: ${scene} scenes, ${size} bytes\n`);
