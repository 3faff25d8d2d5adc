// Records and storage: the one surface other domains import.

export {
  aujourdhui,
  heureMinutes,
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
  arrondiA,
  formatNombre,
  lireNombre,
  lireSaisieNombre,
} from "./formats/nombres";
export { montantEnLettres, nombreEnLettres } from "./formats/lettres";
export { CODE_PAYS_DEFAUT, PAYS, libellePays, mentionPays, paysParCode, villeApresChoixPays, type Pays } from "./formats/pays";

export type {
  DefinitionChamp,
  DefinitionIndicateur,
  DefinitionModule,
  DescripteurDocument,
  Generateur,
  ResumeEnregistrement,
  TriDefaut,
  TypeChamp,
  ValeursEnregistrement,
} from "./catalogue/types";
export { CATALOGUE, TABLES_FICHES, TABLES_MODULES, estTableFiches, moduleParId, moduleParTable } from "./catalogue/catalogue";
export { TABLE_CLOTURES, TABLE_PASSAGES, TABLE_RELANCES, TABLES_ANNEXES } from "./catalogue/annexes";
export { estChampMontant } from "./catalogue/montants";
export { appliquerCalculs, somme } from "./catalogue/calculs";
export {
  estAnnule,
  estExemple,
  evaluerIndicateur,
  libelleLigneTotal,
  lignesTotaux,
  mentionExemples,
  mentionPartExemples,
  texteIndicateur,
  type GenreTotal,
  type LigneTotal,
  type ValeurIndicateur,
} from "./catalogue/totaux";
export { genererValeur, valeursNouvelles } from "./catalogue/generateurs";
export { afficherValeurChamp } from "./catalogue/affichage";
export { champEtiquette, libelleEnregistrement } from "./catalogue/resume";
export { estDevise, libelleFormulaire, sansFinParasite } from "./catalogue/libelles";

export type { Resultat } from "./resultat";
export { nouvelUuid } from "./uuid";
export { estObjet, texte } from "./valeursLues";
export { ouvrirStore, storePage, type Store } from "./store/store";
export type { OptionsOuverture } from "./store/base";
export type { Enregistrement, MetadonneesEnregistrement } from "./store/enregistrement";
export { versionSuivante } from "./store/enregistrement";
export type { ActionResolution, FicheRecue, StoreSynchronisation } from "./store/synchronisation";
export { MARQUEURS_MAX, marqueurCouvre, type MarqueurSuppression } from "./store/marqueurs";
export { unParId } from "./store/doublons";
export { CLE_NUMEROS_RECUS } from "./store/numerosRecus";
export type { CompteStocke } from "./store/reglages";
export { NOM_BASE, VERSION_SCHEMA } from "./store/schema";
export { ENTREES_RECENTES, type ProgressionVerification } from "./store/journal-audit";
export { compterHorsFormation, type ComptesTables, type EcartComptes, type LectureComptes } from "./store/comptes-modules";
export type { EntreeJournal, ResultatVerification } from "./journal/types";
export { horodatageAffiche } from "./journal/affichage";
export {
  CLE_STRUCTURE,
  PROFIL_STRUCTURE_DEFAUT,
  profilAvecPays,
  profilSurDefauts,
  type ProfilStructure,
} from "./structure";
export { preferences, session, type MagasinTexte } from "./cles-valeurs";
