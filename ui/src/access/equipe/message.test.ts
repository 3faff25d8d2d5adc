import { describe, expect, it } from "vitest";
import { creerInvitation } from "./invitation";
import { messageInvitation } from "./message";

// 14:05 local time, whatever the machine's zone.
const expiration = new Date(2026, 11, 14, 14, 5).getTime();
const invitation = creerInvitation(
  { id: "c1", identifiant: "caisse", nom_complet: "Awa Mabiala" },
  "http://10.0.0.5:47820",
  expiration - 900_000,
  "042917",
);

describe("invitation message", () => {
  it("has the 18 lines with the local time of expiry", () => {
    const lignes = messageInvitation({ nomApplication: "KELDRA Gymora", invitation, nomWifi: "Salle Atlas", nomProprietaire: "Jean Patron" }).split("\n");
    expect(lignes).toEqual([
      "*KELDRA | Invitation à rejoindre l'équipe*",
      "",
      "Bonjour *Awa Mabiala*,",
      "",
      "Votre accès collaborateur à *KELDRA Gymora* est prêt.",
      "",
      "*1. Rejoignez le Wi-Fi de l'équipe*",
      "Connectez votre appareil à Salle Atlas. L'appareil maître doit être allumé et le partage local actif.",
      "",
      "*2. Ouvrez votre invitation*",
      "http://10.0.0.5:47820/rejoindre-equipe?invite=042917",
      "Code d'invitation : *042917*",
      "Valable jusqu'à *14:05*, soit 15 minutes après sa génération.",
      "",
      "*3. Connectez-vous à votre compte*",
      "Sur « Rejoindre l'équipe », saisissez le code d'invitation. Sur « Connexion collaborateur », utilisez votre identifiant *caisse*, votre mot de passe et votre PIN personnel à six chiffres.",
      "",
      "Si votre invitation a expiré, demandez-en une nouvelle à Jean Patron.",
    ]);
  });

  it.each(["", "   "])("names the team's network when the Wi-Fi name is %j", (nomWifi) => {
    const lignes = messageInvitation({ nomApplication: "KELDRA Gymora", invitation, nomWifi, nomProprietaire: "Jean" }).split("\n");
    expect(lignes[7]).toBe("Connectez votre appareil à le réseau Wi-Fi de l'équipe. L'appareil maître doit être allumé et le partage local actif.");
  });
});
