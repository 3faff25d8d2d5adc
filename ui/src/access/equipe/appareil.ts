// The label a collaborator's device goes by in the owner's list of connected devices.

const REGLES: readonly [readonly string[], string][] = [
  [["android"], "Téléphone / Tablette Android"],
  [["iphone", "ipad", "ios"], "iPhone / iPad"],
  [["windows"], "Ordinateur Windows"],
  [["mac"], "Ordinateur Mac"],
];

/** From the browser's identification string; the first matching rule wins. */
export function libelleAppareil(userAgent: string): string {
  const ua = userAgent.toLowerCase();
  return REGLES.find(([motifs]) => motifs.some((m) => ua.includes(m)))?.[1] ?? "Navigateur collaborateur";
}
