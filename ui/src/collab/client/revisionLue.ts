// The snapshot's revision as the digits the server wrote. Past 2^53 a JavaScript number rounds
// neighbouring revisions to one value, and a new snapshot would look like the one already read;
// as text, two revisions are equal only when they are.

const CHIFFRES = /\s*(-?\d+)/y;

/** The literal after the top-level "revision" key of a JSON object's text; empty when there is none. */
export function revisionLue(json: string): string {
  let profondeur = 0;
  let attendCle = false;
  for (let i = 0; i < json.length; i += 1) {
    const c = json[i];
    if (c === '"') {
      const fin = finDeChaine(json, i);
      if (profondeur === 1 && attendCle) {
        attendCle = false;
        const deuxPoints = json.indexOf(":", fin);
        if (deuxPoints > 0 && cleLue(json.slice(i, fin)) === "revision") {
          CHIFFRES.lastIndex = deuxPoints + 1;
          return CHIFFRES.exec(json)?.[1] ?? "";
        }
      }
      i = fin - 1;
    } else if (c === "{" || c === "[") {
      profondeur += 1;
      attendCle = profondeur === 1 && c === "{";
    } else if (c === "}" || c === "]") {
      profondeur -= 1;
    } else if (c === "," && profondeur === 1) {
      attendCle = true;
    }
  }
  return "";
}

/** The index just past the string that opens at `debut`. */
function finDeChaine(json: string, debut: number): number {
  for (let i = debut + 1; i < json.length; i += 1) {
    if (json[i] === "\\") i += 1;
    else if (json[i] === '"') return i + 1;
  }
  return json.length;
}

function cleLue(litteral: string): string {
  try {
    return String(JSON.parse(litteral));
  } catch {
    return "";
  }
}
