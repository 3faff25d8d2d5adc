// What one Enter at the door leads to: the answer for a card, the members to pick from a typed
// name, and whether this answer is a new visit or a second scan of one just counted.

import { texte, type Enregistrement } from "../../data";
import { membresNommes, normaliserCode, type IndexCartes } from "./cartes";
import { passageRecent } from "./passages";
import { reponsePour, type ReponsePointage } from "./reponse";

export type Decision =
  | { type: "vide" }
  | { type: "choix"; membres: Enregistrement[] }
  | { type: "reponse"; reponse: ReponsePointage; dejaCompte?: Enregistrement };

export interface EntreeSaisie {
  index: IndexCartes;
  passages: readonly Enregistrement[];
  saisie: string;
  maintenant: Date;
  devise: string;
}

/** A card number always wins over a name: a name is looked for only when no card has that number. */
export function deciderSaisie({ index, passages, saisie, maintenant, devise }: EntreeSaisie): Decision {
  const code = saisie.trim();
  if (code === "") return { type: "vide" };
  const abonnement = index.parCode.get(normaliserCode(code));
  if (!abonnement) {
    const membres = membresNommes(index, code);
    if (membres.length > 0) return { type: "choix", membres };
  }
  const reponse = reponsePour(abonnement, code, maintenant, devise);
  const dejaCompte = passageRecent(passages, reponse.code, reponse.ton !== "rouge", maintenant);
  return dejaCompte ? { type: "reponse", reponse, dejaCompte } : { type: "reponse", reponse };
}

export const texteDejaCompte = (passage: Enregistrement): string => `Passage déjà compté à ${texte(passage["heure"])}`;
