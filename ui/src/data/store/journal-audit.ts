// The audit journal's operations for screens: standalone appends, verification, latest entries.

import { verifierChaine } from "../journal/chaine";
import type { EntreeJournal, ResultatVerification } from "../journal/types";
import type { Base } from "./base";
import { TABLE_JOURNAL } from "./schema";

export const ENTREES_RECENTES = 80;

export async function append(
  base: Base,
  utilisateur: string,
  action: string,
  cible: string,
  details: string,
): Promise<EntreeJournal> {
  const { entree } = await base.journaliserAvecEntree([], async () => ({
    resultat: undefined,
    entree: { utilisateur, action, cible, details },
  }));
  return entree as EntreeJournal;
}

/** Reads the whole journal in chain order and checks every link. */
export async function verify(base: Base): Promise<ResultatVerification> {
  const entrees = await base.lire([TABLE_JOURNAL], (tx) => tx.objectStore(TABLE_JOURNAL).index("horodatage").getAll());
  return verifierChaine(entrees as EntreeJournal[]);
}

/** The most recent entries, newest first. */
export async function latest(base: Base, nombre = ENTREES_RECENTES): Promise<EntreeJournal[]> {
  return base.lire([TABLE_JOURNAL], async (tx) => {
    const entrees: EntreeJournal[] = [];
    let curseur = await tx.objectStore(TABLE_JOURNAL).index("horodatage").openCursor(null, "prev");
    while (curseur && entrees.length < nombre) {
      entrees.push(curseur.value as EntreeJournal);
      curseur = await curseur.continue();
    }
    return entrees;
  });
}
