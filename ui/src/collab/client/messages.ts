// The French texts the collaborator client shows of its own.

export const MESSAGES = {
  sessionNonActive: "Session Wi-Fi non active.",
  revoqueRafraichissement: "Votre session a été révoquée ou a expiré.",
  revoqueEnvoi: "Session révoquée ou expirée.",
  revoqueMutation: "Session révoquée ou expirée par le Propriétaire.",
  horsLigne: "Hors ligne : opération mise en brouillon local et sera synchronisée au retour du Wi-Fi.",
  conflit: "Conflit de version détecté (HTTP 409) : choisissez la version à conserver.",
  refus: "Action refusée par l'appareil maître.",
  inactif: "Session Wi-Fi expirée après 5 minutes d'inactivité.",
  inactifCache: "Session Wi-Fi fermée après 5 minutes d'inactivité.",
  deconnexion: "Vous avez été déconnecté de l'équipe.",
} as const;
