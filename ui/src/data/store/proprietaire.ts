// The owner's creation on a new device: the account, the organisation profile and the
// "INITIALISATION" entry in one transaction, so that a failure leaves a device still to be set
// up, never one with an owner but no profile or an unjournaled owner.

import { CLE_STRUCTURE, profilSurDefauts, type ProfilStructure } from "../structure";
import { INCONNU, type Base, type TransactionEcriture } from "./base";
import { journaliser } from "./ecriture-journalisee";
import { ErreurDonnees } from "./erreurs";
import type { CompteStocke } from "./reglages";
import { TABLE_COMPTES, TABLE_PARAMETRES } from "./schema";

// A value the engine refuses throws at once; as a rejection it joins the other requests, which the
// abort then fails, instead of leaving them unheard.
const mettre = async (tx: TransactionEcriture, table: string, valeur: unknown) => tx.objectStore(table).put(valeur);

/** `cree` false: the device already had an account (set up meanwhile in another tab); nothing was written. */
export type CreationProprietaire<C> = { cree: true; compte: C; structure: ProfilStructure } | { cree: false };

export async function creerProprietaire<C extends CompteStocke>(
  base: Base,
  compte: C,
  profil: ProfilStructure,
): Promise<CreationProprietaire<C>> {
  if (typeof compte?.id !== "string" || compte.id === "") throw new ErreurDonnees("identifiant de compte invalide.");
  const copie = { ...compte };
  const structure = profilSurDefauts(profil);
  const { resultat } = await journaliser<number, CreationProprietaire<C>>(base, {
    tables: [TABLE_COMPTES, TABLE_PARAMETRES],
    etatPresume: INCONNU,
    lireEtat: (tx) => tx.objectStore(TABLE_COMPTES).count(),
    memeEtat: (a, b) => a === b,
    planifier: (nombreComptes) =>
      nombreComptes > 0
        ? { resultat: { cree: false }, sansEcriture: true }
        : {
            resultat: { cree: true, compte: copie, structure },
            entree: { utilisateur: copie.identifiant, action: "INITIALISATION", cible: "appareil_maitre", details: structure.nomOrganisme },
            ecrire: (tx) =>
              Promise.all([mettre(tx, TABLE_COMPTES, copie), mettre(tx, TABLE_PARAMETRES, { cle: CLE_STRUCTURE, valeur: structure })]),
          },
  });
  return resultat;
}
