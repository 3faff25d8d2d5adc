// Countries offered at set-up and in the settings, in display order.

export interface Pays {
  nom: string;
  code: string;
  indicatif: string;
  /** ISO currency code, shown in the document mention. */
  devise: string;
  /** The currency as written next to amounts. */
  deviseAffichee: string;
  /** The city proposed for signing documents. */
  capitale: string;
}

export const PAYS: readonly Pays[] = [
  { nom: "Cameroun", code: "CM", indicatif: "+237", devise: "XAF", deviseAffichee: "FCFA", capitale: "Yaoundé" },
  { nom: "République centrafricaine", code: "CF", indicatif: "+236", devise: "XAF", deviseAffichee: "FCFA", capitale: "Bangui" },
  { nom: "République du Congo", code: "CG", indicatif: "+242", devise: "XAF", deviseAffichee: "FCFA", capitale: "Brazzaville" },
  { nom: "Gabon", code: "GA", indicatif: "+241", devise: "XAF", deviseAffichee: "FCFA", capitale: "Libreville" },
  { nom: "Tchad", code: "TD", indicatif: "+235", devise: "XAF", deviseAffichee: "FCFA", capitale: "N'Djamena" },
  { nom: "Bénin", code: "BJ", indicatif: "+229", devise: "XOF", deviseAffichee: "FCFA", capitale: "Porto-Novo" },
  { nom: "Burkina Faso", code: "BF", indicatif: "+226", devise: "XOF", deviseAffichee: "FCFA", capitale: "Ouagadougou" },
  { nom: "Côte d'Ivoire", code: "CI", indicatif: "+225", devise: "XOF", deviseAffichee: "FCFA", capitale: "Yamoussoukro" },
  { nom: "Mali", code: "ML", indicatif: "+223", devise: "XOF", deviseAffichee: "FCFA", capitale: "Bamako" },
  { nom: "Niger", code: "NE", indicatif: "+227", devise: "XOF", deviseAffichee: "FCFA", capitale: "Niamey" },
  { nom: "Sénégal", code: "SN", indicatif: "+221", devise: "XOF", deviseAffichee: "FCFA", capitale: "Dakar" },
  { nom: "Togo", code: "TG", indicatif: "+228", devise: "XOF", deviseAffichee: "FCFA", capitale: "Lomé" },
  { nom: "République démocratique du Congo", code: "CD", indicatif: "+243", devise: "CDF", deviseAffichee: "CDF", capitale: "Kinshasa" },
];

export const CODE_PAYS_DEFAUT = "CG";

/** The country of a code; an unlisted or empty code gives the Republic of the Congo. */
export function paysParCode(code: string | undefined | null): Pays {
  return PAYS.find((p) => p.code === code) ?? (PAYS.find((p) => p.code === CODE_PAYS_DEFAUT) as Pays);
}

/** "République du Congo (+242 — FCFA)". */
export function libellePays(pays: Pays): string {
  return `${pays.nom} (${pays.indicatif} — ${pays.deviseAffichee})`;
}

/** The right-hand mention of documents for a country: its name, then its currency on a second line. */
export function mentionPays(pays: Pays): string {
  return `${pays.nom}\nDevise : ${pays.deviseAffichee} (${pays.devise})`;
}

/**
 * The signing city once another country is chosen: the new country's capital, unless the city
 * is one the user typed (neither empty nor a capital proposed earlier).
 */
export function villeApresChoixPays(ville: string, paysCode: string): string {
  const saisie = ville.trim().toLocaleLowerCase("fr");
  const proposee = saisie === "" || PAYS.some((p) => p.capitale.toLocaleLowerCase("fr") === saisie);
  return proposee ? paysParCode(paysCode).capitale : ville;
}
