import { describe, expect, it } from "vitest";
import { hacherSecret } from "../comptes/hachage";
import { corpsSansNouveauxAcces, nouveauxAcces } from "./corps";
import type { Secrets } from "./saisie";

// A few rounds keep the derivations quick; the round count itself is the hash's own test.
const hacher = (secret: string, sel: string) => hacherSecret(secret, sel, 3);
const NOUVEAU_SEL = "0123456789abcdef0123456789abcdef";
const secrets: Secrets = { motDePasse: "initial", pin: "111111", nouveauMdp: "perso!", confirmationMdp: "perso!", nouveauPin: "222222", confirmationPin: "222222" };

describe("sign-in body", () => {
  it("hashes the typed secrets with the account's salt and carries no new credentials", async () => {
    const corps = await corpsSansNouveauxAcces(
      { identifiant: " Caisse ", compte: { sel: "a1b2", aMotDePasse: true, premierAcces: true }, codeInvite: "042917", secrets, appareil: "iPhone / iPad" },
      { hacher },
    );
    expect(corps).toEqual({
      identifiant: "caisse",
      pin_hash_hex: await hacher("111111", "a1b2"),
      mot_de_passe_hash_hex: await hacher("initial", "a1b2"),
      code_invite: "042917",
      nouveau_sel_hex: "",
      nouveau_pin_hash_hex: "",
      nouveau_mdp_hash_hex: "",
      device_label: "iPhone / iPad",
    });
  });

  it("sends no password hash for an account without one", async () => {
    const corps = await corpsSansNouveauxAcces(
      { identifiant: "coach", compte: { sel: "a1b2", aMotDePasse: false, premierAcces: false }, codeInvite: "", secrets, appareil: "Ordinateur Mac" },
      { hacher },
    );
    expect(corps).toMatchObject({ mot_de_passe_hash_hex: "", code_invite: "", nouveau_sel_hex: "" });
    expect(corps.pin_hash_hex).toBe(await hacher("111111", "a1b2"));
  });

  it("rejects with the hash's own message on an unreadable salt", async () => {
    const entree = { identifiant: "c", compte: { sel: "zz", aMotDePasse: false, premierAcces: false }, codeInvite: "", secrets, appareil: "" };
    await expect(corpsSansNouveauxAcces(entree, { hacher })).rejects.toThrow("Sel du compte illisible.");
  });
});

describe("first access's new credentials", () => {
  it("hashes the new PIN and password with a new salt", async () => {
    expect(await nouveauxAcces(secrets, { hacher }, () => NOUVEAU_SEL)).toEqual({
      nouveau_sel_hex: NOUVEAU_SEL,
      nouveau_pin_hash_hex: await hacher("222222", NOUVEAU_SEL),
      nouveau_mdp_hash_hex: await hacher("perso!", NOUVEAU_SEL),
    });
  });

  it.each([
    ["a new PIN short of six digits: nothing", { nouveauPin: "22222" }, { nouveau_sel_hex: "", nouveau_pin_hash_hex: "", nouveau_mdp_hash_hex: "" }],
    ["a new password too short: no password hash", { nouveauMdp: "court" }, { nouveau_sel_hex: NOUVEAU_SEL, nouveau_mdp_hash_hex: "" }],
  ])("%s", async (_cas, changement, attendu) => {
    expect(await nouveauxAcces({ ...secrets, ...changement }, { hacher }, () => NOUVEAU_SEL)).toMatchObject(attendu);
  });

  it("draws a real 16-byte salt by default", async () => {
    expect((await nouveauxAcces(secrets, { hacher })).nouveau_sel_hex).toMatch(/^[0-9a-f]{32}$/);
  });
});
