import { describe, expect, it } from "vitest";
import { lireConnexion, lireRejoindre, lireSel } from "./reponses";

describe("join answer", () => {
  const bonne = { ok: true, identifiant: "caisse", nom_complet: "Awa Mabiala", sel_hex: "00ff", a_mot_de_passe: true, premier_acces: true, role: "operateur" };
  it.each([
    ["no answer", null, "Impossible de joindre l'appareil maître sur le réseau Wi-Fi local."],
    ["server refusal", { ok: false, erreur: "Cette invitation a déjà été utilisée." }, "Cette invitation a déjà été utilisée."],
    ["refusal without text", { ok: false }, "Code d'invitation refusé par l'appareil maître."],
    ["ok without identifier", { ...bonne, identifiant: "" }, "Code d'invitation refusé par l'appareil maître."],
    ["ok without salt", { ...bonne, sel_hex: undefined }, "Code d'invitation refusé par l'appareil maître."],
  ])("%s", (_cas, reponse, message) => {
    expect(lireRejoindre(reponse)).toEqual({ ok: false, message });
  });

  it("fills the account, the name falling back to the identifier", () => {
    expect(lireRejoindre(bonne)).toEqual({
      ok: true,
      compte: { identifiant: "caisse", nom: "Awa Mabiala", sel: "00ff", aMotDePasse: true, premierAcces: true },
      info: "Invitation validée pour Awa Mabiala. Connectez-vous et personnalisez immédiatement votre mot de passe et votre PIN.",
    });
    expect(lireRejoindre({ ...bonne, nom_complet: "", premier_acces: false, a_mot_de_passe: "oui" })).toEqual({
      ok: true,
      compte: { identifiant: "caisse", nom: "caisse", sel: "00ff", aMotDePasse: false, premierAcces: false },
      info: "Invitation validée pour caisse. Saisissez vos identifiants.",
    });
  });
});

describe("salt answer", () => {
  it.each([
    ["no answer", null, { ok: false, message: "Compte collaborateur introuvable sur l'appareil maître." }],
    ["revoked", { ok: false, erreur: "Ce compte a été révoqué par le Propriétaire." }, { ok: false, message: "Ce compte a été révoqué par le Propriétaire." }],
    ["ok without salt", { ok: true }, { ok: false, message: "Compte collaborateur introuvable sur l'appareil maître." }],
    ["account", { ok: true, sel_hex: "ab", a_mot_de_passe: false, premier_acces: true }, { ok: true, compte: { sel: "ab", aMotDePasse: false, premierAcces: true } }],
  ])("%s", (_cas, reponse, verdict) => {
    expect(lireSel(reponse)).toEqual(verdict);
  });
});

describe("sign-in answer", () => {
  it.each([
    ["no answer", null, { ok: false, message: "Erreur de communication avec l'appareil maître sur le Wi-Fi local." }],
    ["refusal", { ok: false, erreur: "Code PIN incorrect." }, { ok: false, message: "Code PIN incorrect." }],
    ["refusal without text", { ok: false }, { ok: false, message: "Connexion refusée par l'appareil maître." }],
    ["ok without token", { ok: true, compte: {} }, { ok: false, message: "Connexion refusée par l'appareil maître." }],
    ["success", { ok: true, token: "t0k", compte: { id: "c1" } }, { ok: true, reponse: { ok: true, token: "t0k", compte: { id: "c1" } } }],
  ])("%s", (_cas, reponse, verdict) => {
    expect(lireConnexion(reponse)).toEqual(verdict);
  });
});
