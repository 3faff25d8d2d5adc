// The WhatsApp summary of one record: a bold title line, then one line per amount field and per
// other field that holds a value, each with its label shortened and its value as screens show it.

import { afficherValeurChamp, estChampMontant, sansFinParasite, type DefinitionModule, type ValeursEnregistrement } from "../../data";

function libelleResume(libelle: string): string {
  return sansFinParasite(libelle.replace(/\([^()]*\)/g, " ").replace(/\s+/g, " "));
}

const estRempli = (valeur: unknown) => valeur !== undefined && valeur !== null && String(valeur).trim() !== "";

export function recapitulatifWhatsApp(
  module: DefinitionModule,
  enregistrement: ValeursEnregistrement,
  nomOrganisme: string,
  devise: string,
): string {
  const lignes = [`*${nomOrganisme} — ${module.objetCentral}*`];
  for (const champ of module.champs) {
    const valeur = enregistrement[champ.cle];
    if (estChampMontant(champ) || estRempli(valeur)) {
      lignes.push(`- ${libelleResume(champ.libelle)} : ${afficherValeurChamp(champ, valeur, devise)}`);
    }
  }
  return lignes.join("\n");
}
