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

export type {
  DefinitionChamp,
  DefinitionIndicateur,
  DefinitionModule,
  DescripteurDocument,
  Generateur,
  TriDefaut,
  TypeChamp,
  ValeursEnregistrement,
} from "./catalogue/types";
export { CATALOGUE, TABLES_MODULES, estTableModule, moduleParId, moduleParTable } from "./catalogue/catalogue";
export { estChampMontant } from "./catalogue/montants";
export { appliquerCalculs, somme } from "./catalogue/calculs";
export { genererValeur, valeursNouvelles } from "./catalogue/generateurs";
export { afficherValeurChamp } from "./catalogue/affichage";
