// Encrypted backup and restore: the surface the settings screen uses.
export {
  MESSAGE_ECHEC_SAUVEGARDE,
  MESSAGE_PHRASE_COURTE,
  MESSAGE_SAUVEGARDE_INVALIDE,
  PREFIXE_SAUVEGARDE_CREEE,
  TYPE_SAUVEGARDE,
  appliquerSauvegarde,
  avertissementRestauration,
  dateARevoir,
  instantDansNom,
  messageRestauration,
  ouvrirSauvegarde,
  phraseAcceptable,
  preparerSauvegarde,
  type FichierSauvegarde,
  type Restauration,
  type SauvegardeOuverte,
} from "./operations";
