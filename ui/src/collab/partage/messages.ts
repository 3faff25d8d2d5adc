// The team messages of the sharing panel.

export const MESSAGE_SANS_HOTE =
  "Le serveur Wi-Fi local intégré s'exécute nativement sur l'application Windows (.exe) et Android (.apk). En aperçu navigateur, utilisez les paquets de synchronisation (.json) ou lancez l'application installée.";

export const MESSAGE_ARRET = "Partage Wi-Fi local arrêté. Aucun appareil secondaire ne peut plus se connecter.";

export const messageDemarrage = (urlBase: string) =>
  `Partage Wi-Fi local actif sur ${urlBase}. Vos collaborateurs peuvent scanner le QR Code ou ouvrir le lien d'invitation.`;

export const messageEchecBascule = (erreur: string) => `Impossible de basculer le serveur Wi-Fi local : ${erreur}`;

/** The host refused: the device is still connected, and saying otherwise would mislead the owner. */
export const messageEchecRevocationAppareil = (erreur: string) => `Révocation de l'appareil impossible : ${erreur}`;
