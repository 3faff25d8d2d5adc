// The team screen's outcome texts, and the checks of the collaborator creation form.

export const MESSAGE_LIEN_COPIE = "Lien d'invitation exact copié dans le presse-papiers.";
export const MESSAGE_INVITATION_COPIEE = "Message d'invitation copié dans le presse-papiers.";

export const messageCreation = (code: string) =>
  `Collaborateur créé (premier accès protégé). Invitation ${code} valable 15 minutes prête.`;

export const messageNouvelleInvitation = (nomComplet: string, code: string) =>
  `Nouvelle invitation 15 minutes générée pour ${nomComplet} : code ${code}.`;

export const messageCodeValide = (code: string, nomComplet: string, identifiant: string) =>
  `Invitation ${code} vérifiée et validée pour ${nomComplet} (${identifiant}). Ce collaborateur peut se connecter.`;

/** `actif`: the account's state after the change. */
export const messageRevocation = (identifiant: string, actif: boolean) =>
  actif ? `Compte ${identifiant} réactivé.` : `Accès de ${identifiant} révoqué immédiatement.`;

export const MESSAGES_CREATION = {
  incomplet:
    "Saisissez le nom complet, l'identifiant, un mot de passe initial (6 caractères min.) et un PIN initial à 6 chiffres.",
  doublon: "Cet identifiant existe déjà sur cet appareil.",
} as const;

/** Nothing is stored unless this passes; the identifier comes back trimmed and in lower case. */
export function verifierCreation(
  champs: { nomComplet: string; identifiant: string; pin: string; motDePasse: string },
  identifiantsExistants: readonly string[],
): { ok: true; identifiant: string } | { ok: false; message: string } {
  const utilisable =
    champs.nomComplet.trim() !== "" &&
    champs.identifiant.trim() !== "" &&
    [...champs.motDePasse].length >= 6 &&
    /^\d{6}$/.test(champs.pin);
  if (!utilisable) return { ok: false, message: MESSAGES_CREATION.incomplet };
  const identifiant = champs.identifiant.trim().toLowerCase();
  if (identifiantsExistants.some((e) => e.toLowerCase() === identifiant)) return { ok: false, message: MESSAGES_CREATION.doublon };
  return { ok: true, identifiant };
}
