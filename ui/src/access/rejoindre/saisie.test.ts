import { describe, expect, it } from "vitest";
import { chiffresInvite, premierAccesAFaire, verifierCode, verifierIdentite, verifierSecrets, type CompteVise, type Secrets } from "./saisie";

describe("join link and invitation code", () => {
  it.each([
    ["042917", "042917"],
    ["12a3456", "123456"],
    [" 12 34 ", "1234"],
    ["abc", ""],
    ["", ""],
  ])("invite parameter %j fills the field with %j", (parametre, code) => {
    expect(chiffresInvite(parametre)).toBe(code);
  });

  it.each([
    [" 042917 ", { ok: true, code: "042917" }],
    ["04291", { ok: false, message: "Saisissez le code d'invitation à 6 chiffres fourni par le Propriétaire." }],
    ["", { ok: false, message: "Saisissez le code d'invitation à 6 chiffres fourni par le Propriétaire." }],
  ])("code %j", (saisi, verdict) => {
    expect(verifierCode(saisi)).toEqual(verdict);
  });
});

describe("sign-in checks before the salt", () => {
  it.each([
    ["  ", "123456", { ok: false, message: "Saisissez votre identifiant collaborateur." }],
    ["", "12", { ok: false, message: "Saisissez votre identifiant collaborateur." }],
    ["caisse", "12345", { ok: false, message: "Saisissez votre code PIN à 6 chiffres." }],
    [" Caisse ", "123456", { ok: true, identifiant: "caisse" }],
  ])("%j with PIN %j", (identifiant, pin, verdict) => {
    expect(verifierIdentite(identifiant, pin)).toEqual(verdict);
  });
});

describe("sign-in checks once the account is known", () => {
  const habituel: CompteVise = { sel: "00", aMotDePasse: true, premierAcces: false };
  const premier: CompteVise = { ...habituel, premierAcces: true };
  const sansMotDePasse: CompteVise = { ...premier, aMotDePasse: false };
  const bons: Secrets = { motDePasse: "initial", pin: "111111", nouveauMdp: "perso!", confirmationMdp: "perso!", nouveauPin: "222222", confirmationPin: "222222" };

  it.each<[string, CompteVise, Partial<Secrets>, string | undefined]>([
    ["usual account, all typed", habituel, { nouveauMdp: "", nouveauPin: "" }, undefined],
    ["password missing", habituel, { motDePasse: "" }, "Saisissez votre mot de passe."],
    ["password missing comes before the first-access checks", premier, { motDePasse: "", nouveauMdp: "" }, "Saisissez votre mot de passe."],
    ["first access, all good", premier, {}, undefined],
    ["new password of 5", premier, { nouveauMdp: "abcde", confirmationMdp: "abcde" }, "Votre nouveau mot de passe personnel doit contenir au moins 6 caractères."],
    ["confirmation differs", premier, { confirmationMdp: "perso?" }, "La confirmation du nouveau mot de passe ne correspond pas."],
    ["same password", premier, { nouveauMdp: "initial", confirmationMdp: "initial" }, "Choisissez un mot de passe différent du mot de passe initial."],
    ["same password, account without one", sansMotDePasse, { motDePasse: "", nouveauMdp: "initial", confirmationMdp: "initial" }, undefined],
    ["new PIN of 5", premier, { nouveauPin: "22222", confirmationPin: "22222" }, "Votre nouveau PIN personnel doit comporter exactement 6 chiffres."],
    ["PIN confirmation differs", premier, { confirmationPin: "222223" }, "La confirmation du nouveau PIN ne correspond pas."],
    ["same PIN", premier, { nouveauPin: "111111", confirmationPin: "111111" }, "Choisissez un PIN personnel différent du PIN initial."],
    ["password checks win over PIN checks", premier, { confirmationMdp: "x", nouveauPin: "1" }, "La confirmation du nouveau mot de passe ne correspond pas."],
  ])("%s", (_cas, compte, change, message) => {
    expect(verifierSecrets(compte, { ...bons, ...change })).toBe(message);
  });

  it.each<[string, CompteVise, Partial<Secrets>, boolean]>([
    ["usual account", habituel, { nouveauMdp: "", nouveauPin: "" }, false],
    ["first access, new password empty", premier, { nouveauMdp: "" }, true],
    ["first access, new PIN empty", premier, { nouveauPin: "" }, true],
    ["first access, both typed", premier, {}, false],
  ])("first-access stop after the salt: %s", (_cas, compte, change, arrete) => {
    expect(premierAccesAFaire(compte, { ...bons, ...change }) !== undefined).toBe(arrete);
  });
});
