import { describe, expect, it } from "vitest";
import { messageRevocation, verifierCreation } from "./messages";

const INCOMPLET = "Saisissez le nom complet, l'identifiant, un mot de passe initial (6 caractères min.) et un PIN initial à 6 chiffres.";
const champs = { nomComplet: "Awa Mabiala", identifiant: "Caisse2", pin: "123456", motDePasse: "secret" };
const existants = ["proprietaire", "caisse"];

describe("collaborator creation form", () => {
  it.each([
    ["full name blank", { nomComplet: "  " }, INCOMPLET],
    ["identifier blank", { identifiant: " " }, INCOMPLET],
    ["password of 5 characters", { motDePasse: "abcde" }, INCOMPLET],
    ["PIN of 5 digits", { pin: "12345" }, INCOMPLET],
    ["PIN with a letter", { pin: "12345a" }, INCOMPLET],
    ["identifier differing by capitals only", { identifiant: " CAISSE " }, "Cet identifiant existe déjà sur cet appareil."],
    ["owner's identifier typed in capitals", { identifiant: "Proprietaire" }, "Cet identifiant existe déjà sur cet appareil."],
  ])("refuses %s", (_cas, change, message) => {
    expect(verifierCreation({ ...champs, ...change }, existants)).toEqual({ ok: false, message });
  });

  it("accepts and lower-cases a new identifier; a 6-character password counts characters, not bytes", () => {
    expect(verifierCreation({ ...champs, identifiant: "  Coach.Ali " }, existants)).toEqual({ ok: true, identifiant: "coach.ali" });
    expect(verifierCreation({ ...champs, motDePasse: "éééééé" }, ["Patron"])).toEqual({ ok: true, identifiant: "caisse2" });
  });
});

describe("team messages", () => {
  it.each([
    [true, "Compte caisse réactivé."],
    [false, "Accès de caisse révoqué immédiatement."],
  ])("account active afterwards: %s", (actif, message) => {
    expect(messageRevocation("caisse", actif)).toBe(message);
  });
});
