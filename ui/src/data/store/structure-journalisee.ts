// The organisation profile saved from the settings screen: the profile and its "MAJ_PARAMETRES"
// entry in one transaction, so the journal never misses a change of the document header.

import { CLE_STRUCTURE, profilSurDefauts, type ProfilStructure } from "../structure";
import { journaliser, sansEtat } from "./ecriture-journalisee";
import { TABLE_PARAMETRES } from "./schema";
import type { Base } from "./base";

export async function enregistrerStructureJournalisee(base: Base, profil: ProfilStructure, utilisateur: string): Promise<ProfilStructure> {
  const complet = profilSurDefauts(profil);
  const { resultat } = await journaliser(
    base,
    sansEtat([TABLE_PARAMETRES], {
      resultat: complet,
      entree: { utilisateur, action: "MAJ_PARAMETRES", cible: CLE_STRUCTURE, details: complet.nomOrganisme },
      ecrire: async (tx) => tx.objectStore(TABLE_PARAMETRES).put({ cle: CLE_STRUCTURE, valeur: complet }),
    }),
  );
  return resultat;
}
