// The audit journal's operations for screens: standalone appends, verification, latest entries.

import { comparerChaine, condenserEntrees } from "../journal/chaine";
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
 * cheaper than through the time index, and their digests are requested as soon as they
 * arrive; the entries are put in chain order once all are read. One transaction keeps the
 * journal as it stood when the check began; each batch arrives in a task of its own, so the
 * page paints the progress and answers input between batches.
 */
export async function verify(base: Base, taille = LOT_VERIFICATION, progression?: ProgressionVerification): Promise<ResultatVerification> {
  const entrees: EntreeJournal[] = [];
  const empreintes: Promise<ArrayBuffer[]>[] = [];
  try {
    await base.lire([TABLE_JOURNAL], async (tx) => {
      const magasin = tx.objectStore(TABLE_JOURNAL);
      const total = await magasin.count();
      let apres: IDBValidKey | undefined;
      for (;;) {
        const lot = (await magasin.getAll(apres === undefined ? null : IDBKeyRange.lowerBound(apres, true), taille)) as EntreeJournal[];
        entrees.push(...lot);
        empreintes.push(condenserEntrees(lot));
        progression?.(entrees.length, total);
        if (lot.length < taille) return;
        apres = (lot[lot.length - 1] as EntreeJournal).id;
      }
    });
  } finally {
    // Digests already requested must not end as unhandled failures if reading failed.
    for (const lot of empreintes) lot.catch(() => undefined);
  }
  return comparerChaine(entrees, (await Promise.all(empreintes)).flat());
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
