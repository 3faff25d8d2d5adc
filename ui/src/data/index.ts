// Records and storage: the one surface other domains import.

export {
  aujourdhui,
  cleTriDate,
  isoVersAffichage,
  masquerDate,
  validerDate,
  validerDateEnCours,
  type ValidationDate,
  type ValidationSaisie,
} from "./formats/dates";
export { DEVISE_DEFAUT, formatMontant } from "./formats/argent";
export {
  ESPACE_FINE,
  ESPACE_INSECABLE,
  afficherSaisieNombre,
  lireNombre,
  lireSaisieNombre,
} from "./formats/nombres";
export { montantEnLettres, nombreEnLettres } from "./formats/lettres";
export { CODE_PAYS_DEFAUT, PAYS, libellePays, mentionPays, paysParCode, type Pays } from "./formats/pays";
