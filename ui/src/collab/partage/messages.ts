// The team messages of the sharing panel.

export const MESSAGE_SANS_HOTE =
  "Le serveur Wi-Fi local intégré s'exécute nativement sur l'application Windows (.exe) et Android (.apk). En aperçu navigateur, utilisez les paquets de synchronisation (.json) ou lancez l'application installée.";

export const MESSAGE_ARRET = "Partage Wi-Fi local arrêté. Aucun appareil secondaire ne peut plus se connecter.";

export const messageDemarrage = (urlBase: string) =>
  `Partage Wi-Fi local actif sur ${urlBase}. Vos collaborateurs peuvent scanner le QR Code ou ouvrir le lien d'invitation.`;

export const messageEchecBascule = (erreur: string) => `Impossible de basculer le serveur Wi-Fi local : ${erreur}`;

/** Invitation links carry the server's address: none is made while sharing cannot run. */
export const refusSansPartage = (erreur: string) => `Activez d'abord le partage Wi-Fi : ${erreur}`;

/** Put before the outcome of an invitation for which sharing had to be started. */
export const messagePartageDemarre = (urlBase: string) => `Partage Wi-Fi local activé sur ${urlBase} pour cette invitation.`;

/** Ends that session only: the account may sign in again, which revoking the account prevents. */
export const messageAppareilDeconnecte = (libelle: string) =>
  `Appareil « ${libelle} » déconnecté. Pour lui retirer l'accès, révoquez le compte (« Révoquer »).`;

/** The host refused: the device is still connected, and saying otherwise would mislead the owner. */
export const messageEchecDeconnexionAppareil = (erreur: string) => `Déconnexion de l'appareil impossible : ${erreur}`;
