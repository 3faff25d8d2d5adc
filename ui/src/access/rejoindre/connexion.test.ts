import { describe, expect, it, vi } from "vitest";
import { envoyerConnexion } from "./connexion";
import type { CorpsConnexion, ReponseServeur } from "./contrat";
import type { Secrets } from "./saisie";

const SEL = "a1b2";
const NOUVEAU_SEL = "0123456789abcdef0123456789abcdef";
const secrets: Secrets = { motDePasse: "initial", pin: "111111", nouveauMdp: "perso!", confirmationMdp: "perso!", nouveauPin: "222222", confirmationPin: "222222" };
const hacher = vi.fn(async (secret: string, sel: string) => `h(${secret},${sel})`);
const PREMIER_ACCES = { ok: false, erreur: "Premier accès : vous devez définir votre nouveau mot de passe personnel (6+ caractères) et votre nouveau PIN à 6 chiffres." };
const SESSION = { ok: true, token: "t".repeat(64), compte: { id: "c1" } };

/** The main device as the sign-in meets it: one answer per call, in turn. */
function serveur(...reponses: (ReponseServeur | null | "rejet")[]) {
  return vi.fn(async (_corps: CorpsConnexion) => {
    const reponse = reponses.shift();
    if (reponse === "rejet") throw new Error("réseau");
    return reponse ?? null;
  });
}

async function envoyer(premierAcces: boolean, connexion: ReturnType<typeof serveur>) {
  hacher.mockClear();
  const progression: string[] = [];
  const compte = { sel: SEL, aMotDePasse: true, premierAcces };
  const lu = await envoyerConnexion({ identifiant: "caisse", compte, codeInvite: "042917", secrets, appareil: "iPhone / iPad" }, connexion, { hacher, surProgression: (t) => progression.push(t) }, () => NOUVEAU_SEL);
  return { lu, progression, derivations: hacher.mock.calls.map(([secret]) => secret) };
}

describe("sending the sign-in", () => {
  it("on a first access, checks the initial PIN and password before deriving the new ones", async () => {
    const connexion = serveur(PREMIER_ACCES, SESSION);
    const { lu, progression, derivations } = await envoyer(true, connexion);
    expect(lu).toEqual({ ok: true, reponse: SESSION });
    expect(derivations).toEqual(["111111", "initial", "222222", "perso!"]);
    const [essai, complet] = connexion.mock.calls.map(([corps]) => corps);
    expect(essai).toMatchObject({ pin_hash_hex: `h(111111,${SEL})`, mot_de_passe_hash_hex: `h(initial,${SEL})`, code_invite: "042917", nouveau_sel_hex: "", nouveau_pin_hash_hex: "", nouveau_mdp_hash_hex: "" });
    expect(complet).toEqual({ ...essai, nouveau_sel_hex: NOUVEAU_SEL, nouveau_pin_hash_hex: `h(222222,${NOUVEAU_SEL})`, nouveau_mdp_hash_hex: `h(perso!,${NOUVEAU_SEL})` });
    expect(progression).toEqual([
      "Vérification du PIN… 1/2",
      "Vérification du mot de passe… 2/2",
      "Préparation de votre nouveau PIN… 1/2",
      "Préparation de votre nouveau mot de passe… 2/2",
    ]);
  });

  it.each([
    ["a wrong initial PIN", { ok: false, erreur: "Code PIN incorrect." }, { ok: false, message: "Code PIN incorrect." }],
    ["a wrong initial password", { ok: false, erreur: "Mot de passe incorrect." }, { ok: false, message: "Mot de passe incorrect." }],
    ["no answer", "rejet" as const, { ok: false, message: "Erreur de communication avec l'appareil maître sur le Wi-Fi local." }],
    ["an account already personalised meanwhile", SESSION, { ok: true, reponse: SESSION }],
  ])("on a first access, %s ends after two derivations and one request", async (_cas, reponse, attendu) => {
    const connexion = serveur(reponse);
    const { lu, derivations } = await envoyer(true, connexion);
    expect(lu).toEqual(attendu);
    expect(derivations).toEqual(["111111", "initial"]);
    expect(connexion).toHaveBeenCalledTimes(1);
  });

  it("outside a first access, sends once and takes the server's word, even a first-access refusal", async () => {
    const connexion = serveur(PREMIER_ACCES, SESSION);
    const { lu, derivations } = await envoyer(false, connexion);
    expect(lu).toEqual({ ok: false, message: PREMIER_ACCES.erreur });
    expect(derivations).toEqual(["111111", "initial"]);
    expect(connexion).toHaveBeenCalledTimes(1);
  });

  it("reports an unreadable salt as its message, without calling the main device", async () => {
    const connexion = serveur(SESSION);
    const lu = await envoyerConnexion({ identifiant: "c", compte: { sel: "zz", aMotDePasse: false, premierAcces: false }, codeInvite: "", secrets, appareil: "" }, connexion);
    expect(lu).toEqual({ ok: false, message: "Sel du compte illisible." });
    expect(connexion).not.toHaveBeenCalled();
  });
});
