// The invitation as a ready-to-send message; asterisks are WhatsApp's bold marks.
import type { Invitation } from "./invitation";

const deuxChiffres = (n: number) => String(n).padStart(2, "0");

/** Local time of the expiry, "14:05". */
function heureExpiration(invitation: Invitation): string {
  const expiration = new Date(invitation.expire_le_ms);
  return `${deuxChiffres(expiration.getHours())}:${deuxChiffres(expiration.getMinutes())}`;
}

export function messageInvitation(entree: {
  nomApplication: string;
  invitation: Invitation;
  nomWifi: string;
  nomProprietaire: string;
}): string {
  const { nomApplication, invitation, nomProprietaire } = entree;
  const reseau = entree.nomWifi.trim() || "le réseau Wi-Fi de l'équipe";
  return [
    "*KELDRA | Invitation à rejoindre l'équipe*",
    "",
    `Bonjour *${invitation.nom_complet}*,`,
    "",
    `Votre accès collaborateur à *${nomApplication}* est prêt.`,
    "",
    "*1. Rejoignez le Wi-Fi de l'équipe*",
    `Connectez votre appareil à ${reseau}. L'appareil maître doit être allumé et le partage local actif.`,
    "",
    "*2. Ouvrez votre invitation*",
    invitation.lien_local,
    `Code d'invitation : *${invitation.code}*`,
    `Valable jusqu'à *${heureExpiration(invitation)}*, soit 15 minutes après sa génération.`,
    "",
    "*3. Connectez-vous à votre compte*",
    "Sur « Rejoindre l'équipe », saisissez le code d'invitation. Sur « Connexion collaborateur », utilisez votre identifiant *" +
      invitation.identifiant +
      "*, votre mot de passe et votre PIN personnel à six chiffres.",
    "",
    `Si votre invitation a expiré, demandez-en une nouvelle à ${nomProprietaire}.`,
  ].join("\n");
}
