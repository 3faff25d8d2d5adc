// The WhatsApp summary of one record, written for the member who receives it: a bold title line,
// then one line per amount field and per other field that holds a value, each with its label
// shortened and its value as screens show it. The staff's free-text notes stay out of it.

import { afficherValeurChamp, estChampMontant, sansFinParasite, type DefinitionChamp, type DefinitionModule, type ValeursEnregistrement } from "../../data";

function libelleResume(libelle: string): string {
  return sansFinParasite(libelle.replace(/\([^()]*\)/g, " ").replace(/\s+/g, " "));
}

/** Free text (the "observations" of every module: habits, history, state of a machine) is written for the staff. */
const estNoteInterne = (champ: DefinitionChamp) => champ.type === "textarea";

const estRempli = (valeur: unknown) => valeur !== undefined && valeur !== null && String(valeur).trim() !== "";

export function recapitulatifWhatsApp(
  module: DefinitionModule,
  enregistrement: ValeursEnregistrement,
  nomOrganisme: string,
  devise: string,
): string {
  const lignes = [`*${nomOrganisme} — ${module.objetCentral}*`];
  for (const champ of module.champs) {
    if (estNoteInterne(champ)) continue;
    const valeur = enregistrement[champ.cle];
    if (estChampMontant(champ) || estRempli(valeur)) {
      lignes.push(`- ${libelleResume(champ.libelle)} : ${afficherValeurChamp(champ, valeur, devise)}`);
    }
  }
  return lignes.join("\n");
}
