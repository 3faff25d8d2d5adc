// The interface's only door to the desktop host. Every wrapper answers a value, never throws, and
// says what happens in a plain browser.
export { hotePresent, plateforme, type Plateforme } from "./hote";
export { base64EnOctets, octetsEnBase64, texteEnBase64, TAILLE_TRANCHE_BASE64 } from "./base64";
export { nomDossierApplication } from "./dossier";
export { enregistrerFichier, partagerFichier, type ResultatEnregistrement } from "./fichiers";
export {
  ecrireSauvegardeAuto,
  listerSauvegardesAuto,
  supprimerSauvegardeAuto,
  MESSAGE_SANS_HOTE_SAUVEGARDE_AUTO,
  type ResultatDossierSauvegardes,
} from "./sauvegardesAuto";
export { lienWhatsApp, ouvrirWhatsApp, MESSAGE_WHATSAPP_OUVERT, type ResultatWhatsApp } from "./whatsapp";
export {
  arreterPartageWifi,
  demarrerPartageWifi,
  etatWifiInitial,
  lireEtatWifi,
  pousserSnapshotWifi,
  revoquerSessionWifi,
  tirerMutationsWifi,
  PORT_WIFI_PAR_DEFAUT,
  type ChangementsWifi,
  type EtatWifi,
  type ResultatDemarrageWifi,
  type ResultatSnapshotWifi,
  type ResultatTirageWifi,
  type ResultatWifi,
} from "./wifi";
export {
  annulerTelechargementMaj,
  etatTelechargementMaj,
  lireManifesteMaj,
  telechargerEtLancerMaj,
  MESSAGE_SUPPORT_NATIF_INDISPONIBLE,
  type EtatTelechargementMaj,
  type ReponseManifeste,
  type ResultatTelechargementMaj,
} from "./maj";
export type { ObjetJson } from "./lecture";
