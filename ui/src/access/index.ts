// Access: accounts, rights, first start, PIN lock. The one surface other domains import.
export { type Compte, lireCompte, lireComptes } from "./comptes/compte";
export { droitsDe, estRole, libelleRole, ROLES, type Droits, type Role } from "./comptes/droits";
export { egalSansFuite, hacherSecret, ITERATIONS_PBKDF2, nouveauSel } from "./comptes/hachage";
export { RAISONS_VERROUILLAGE } from "./verrouillage/surveillance";
export { creerAcces, type Acces, type EtatAcces, type OptionsAcces } from "./session/acces";
export { CLE_MARQUEUR } from "./session/marqueur";
export { CLE_PROGRESSION } from "./assistant/progression";
export { EcranAssistant } from "./ecrans/EcranAssistant";
export { EcranDeverrouillage } from "./ecrans/EcranDeverrouillage";
export { imageQr } from "./qr/imageQr";
export {
  ajouterInvitation,
  CLE_INVITATIONS,
  codeInvitation,
  creerInvitation,
  DUREE_INVITATION_MS,
  lienInvitation,
  lireInvitations,
  tirerCode,
  validerCode,
  validiteInvitation,
  type Invitation,
  type StatutInvitation,
} from "./equipe/invitation";
export { messageInvitation } from "./equipe/message";
export { libelleAppareil } from "./equipe/appareil";
export {
  MESSAGE_INVITATION_COPIEE,
  MESSAGE_LIEN_COPIE,
  messageCodeValide,
  messageCreation,
  messageNouvelleInvitation,
  messageRevocation,
  verifierCreation,
} from "./equipe/messages";
export { EcranRejoindre, type ProprietesEcranRejoindre } from "./rejoindre/EcranRejoindre";
export type { AppelsEquipe, CorpsConnexion, ReponseServeur } from "./rejoindre/contrat";
