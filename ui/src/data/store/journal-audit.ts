// The audit journal's operations for screens: standalone appends, verification, latest entries.

import { verificationChaine } from "../journal/chaine";
import type { EntreeJournal, ResultatVerification } from "../journal/types";
import type { Base } from "./base";
import { journaliser, sansEtat } from "./ecriture-journalisee";
import { TABLE_JOURNAL } from "./schema";

export const ENTREES_RECENTES = 80;

export async function append(
  base: Base,
  utilisateur: string,
  action: string,
  cible: string,
  details: string,
): Promise<EntreeJournal> {
  const { entree } = await journaliser(base, sansEtat([], { resultat: undefined, entree: { utilisateur, action, cible, details } }));
  return entree as EntreeJournal;
}

/** Entries read per request while verifying: hashing a batch overlaps reading the next. */
const LOT_VERIFICATION = 4096;

/** Called after each batch with the entries read so far and the number the check reads in all. */
export type ProgressionVerification = (lues: number, total: number) => void;

/**
 * Reads the whole journal and checks every link. Batches are read by identifier, which is
 * cheaper than through the time index; each next batch is asked for at once and the one just
 * read is checked while the engine reads it, so that reading and checking overlap. One
 * transaction keeps the journal as it stood when the check began; each batch arrives in a task of
 * its own, so the page paints the progress and answers input between them.
 */
export async function verify(base: Base, taille = LOT_VERIFICATION, progression?: ProgressionVerification): Promise<ResultatVerification> {
  const verification = verificationChaine();
  await base.lire([TABLE_JOURNAL], async (tx) => {
    const magasin = tx.objectStore(TABLE_JOURNAL);
    const total = await magasin.count();
    let lues = 0;
    let lecture = magasin.getAll(null, taille) as Promise<EntreeJournal[]>;
    for (;;) {
      const lot = await lecture;
      const dernier = lot.length === taille ? lot[lot.length - 1] : undefined;
      if (dernier) lecture = magasin.getAll(IDBKeyRange.lowerBound(dernier.id, true), taille) as Promise<EntreeJournal[]>;
      verification.ajouter(lot);
      lues += lot.length;
      progression?.(lues, total);
      if (!dernier) return;
    }
  });
  return verification.conclure();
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
