// The merge of one table received from another device with the records held here.
import { marqueurCouvre, type FicheRecue, type MarqueurSuppression } from "../../data";
import { versionDe, type Conflit } from "../conflits/conflit";

export interface FusionTable {
  ajoutes: FicheRecue[];
  remplaces: FicheRecue[];
  conflits: Conflit[];
}

/** What two versions hold once the members each write changes on its own are left out. */
function contenu(fiche: FicheRecue): string {
  return JSON.stringify(Object.fromEntries(Object.entries(fiche).filter(([cle]) => cle !== "modifie_le" && cle !== "op_uuid")));
}

/**
 * Unknown records are added, newer ones replace, an equal version with other content is a
 * conflict; the rest (older, or the same content) is ignored. A record deleted here is unknown
 * only when it changed on the other device after the version this deletion covers: otherwise it
 * is the deleted record coming back, and is ignored.
 */
export function fusionnerTable(
  locaux: readonly FicheRecue[],
  recus: readonly FicheRecue[],
  table: string,
  marqueurs: readonly MarqueurSuppression[] = [],
): FusionTable {
  const parId = new Map(locaux.map((fiche) => [fiche.id, fiche]));
  const supprimes = new Map(marqueurs.filter((m) => m.table === table).map((m) => [m.id, m]));
  const fusion: FusionTable = { ajoutes: [], remplaces: [], conflits: [] };
  for (const recu of recus) {
    const local = parId.get(recu.id);
    const marqueur = supprimes.get(recu.id);
    if (!local && marqueur && marqueurCouvre(marqueur, versionDe(recu))) continue;
    if (!local) fusion.ajoutes.push(recu);
    else if (versionDe(recu) > versionDe(local)) fusion.remplaces.push(recu);
    else if (versionDe(recu) === versionDe(local) && contenu(recu) !== contenu(local)) {
      fusion.conflits.push({ table, id: recu.id, local, distant: recu, source: "paquet" });
    }
  }
  return fusion;
}
