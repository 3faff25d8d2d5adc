// Record form and date entry: the surface the module workspace and later screens import.

export type { ReponseSauvegarde, ResultatFormulaire } from "./contrat";
export { FormulaireEnregistrement, type ProprietesFormulaire } from "./FormulaireEnregistrement";
export { SaisieDate, type ProprietesSaisieDate } from "./date/SaisieDate";
export { libelleAvecEtoile } from "./libelles";
export { infobulleLibelle, placeholderChamp, texteAide } from "./aides";
export { dispositionLarge, type CelluleLarge } from "./disposition";
export {
  LARGEUR_LARGE_MIN,
  LARGEUR_TELEPHONE_MAX,
  dispositionTelephone,
  modeDisposition,
  type CelluleTelephone,
  type ModeDisposition,
  type Part,
} from "./dispositionTelephone";
export { REFUS_CREATION, REFUS_ENREGISTREMENT, REFUS_MODIFICATION, refusOuverture } from "./droits";
export { cleBrouillon } from "./brouillons";
export { validerFormulaire, type ErreursChamps } from "./validation";
export { interpreterReponse } from "./reponse";
export type { Valeurs } from "./valeurs";
