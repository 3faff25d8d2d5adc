// Records read from a file (a backup, a sync packet) may repeat an id or carry none: each id is
// kept once, so that it is stored once and counted once.

import { versionStockee } from "./enregistrement";

type Identifiee<F> = F & { id: string };

function aUnId<F extends object>(fiche: F): fiche is Identifiee<F> {
  const id = (fiche as { id?: unknown }).id;
  return typeof id === "string" && id !== "";
}

/** Whether `b` is newer than `a`: a higher version, or the same version modified later. */
function plusRecente(a: object, b: object): boolean {
  const va = versionStockee((a as { version_enregistrement?: unknown }).version_enregistrement);
  const vb = versionStockee((b as { version_enregistrement?: unknown }).version_enregistrement);
  if (va !== vb) return vb > va;
  const ma = (a as { modifie_le?: unknown }).modifie_le;
  const mb = (b as { modifie_le?: unknown }).modifie_le;
  return typeof ma === "string" && typeof mb === "string" && mb > ma;
}

/**
 * One record per id, the newest of its copies (the first of equals) in the place of the first
 * copy; records without a text id are left out.
 */
export function unParId<F extends object>(fiches: readonly F[]): Identifiee<F>[] {
  const parId = new Map<string, Identifiee<F>>();
  for (const fiche of fiches) {
    if (!aUnId(fiche)) continue;
    const avant = parId.get(fiche.id);
    if (!avant || plusRecente(avant, fiche)) parId.set(fiche.id, fiche);
  }
  return [...parId.values()];
}
