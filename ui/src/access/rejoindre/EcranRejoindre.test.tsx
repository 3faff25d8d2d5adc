// @vitest-environment happy-dom
import { render } from "preact";
import { act } from "preact/test-utils";
import { describe, expect, it, vi } from "vitest";
import { hacherSecret } from "../comptes/hachage";
import type { AppelsEquipe, CorpsConnexion, ReponseServeur } from "./contrat";
import { EcranRejoindre } from "./EcranRejoindre";
import { racineDeTest } from "../../composants/racine-de-test";

const SEL = "00112233445566778899aabbccddeeff";
const hacherVite = (secret: string, sel: string) => hacherSecret(secret, sel, 2);

const racine = racineDeTest();

interface Reponses {
  rejoindre?: ReponseServeur | null;
  sel?: ReponseServeur | null;
  connexion?: ReponseServeur | null | ((corps: CorpsConnexion) => ReponseServeur);
}
function faux(reponses: Reponses) {
  const appels = {
    rejoindre: vi.fn(async (_code: string, _appareil: string) => reponses.rejoindre ?? null),
    sel: vi.fn(async (_identifiant: string) => reponses.sel ?? null),
    connexion: vi.fn(async (corps: CorpsConnexion) => (typeof reponses.connexion === "function" ? reponses.connexion(corps) : (reponses.connexion ?? null))),
  } satisfies AppelsEquipe;
  return appels;
}

const SESSION = { ok: true, token: "t".repeat(64), compte: { id: "c1" } };
/** The main device with an account in first access: it asks for the new credentials once the initial ones are right. */
const premierAccesAttendu = (corps: CorpsConnexion) =>
  corps.nouveau_sel_hex === ""
    ? { ok: false, erreur: "Premier accès : vous devez définir votre nouveau mot de passe personnel (6+ caractères) et votre nouveau PIN à 6 chiffres." }
    : SESSION;

async function ouvrir(appels: AppelsEquipe, options: { inviteParam?: string; messageOuverture?: string; reel?: boolean } = {}) {
  const surConnexion = vi.fn();
  await act(async () => {
    render(
      <EcranRejoindre
        appels={appels}
        nomApplication="KELDRA Gymora"
        nomStructure="Salle Atlas"
        inviteParam={options.inviteParam ?? ""}
        messageOuverture={options.messageOuverture ?? ""}
        surConnexion={surConnexion}
        hacher={options.reel ? undefined : hacherVite}
      />,
      racine,
    );
  });
  return surConnexion;
}

const champ = (id: string) => racine.querySelector<HTMLInputElement>(`#keldra-rejoindre-${id}`);
const libelles = () => [...racine.querySelectorAll("label")].map((l) => l.textContent);
const erreur = () => racine.querySelector('[role="alert"]')?.textContent ?? "";
const info = () => racine.querySelector(".keldra-alerte")?.textContent ?? "";
const titre = () => racine.querySelector("h1")?.textContent;
const bouton = (libelle: string) => [...racine.querySelectorAll("button")].find((b) => b.textContent?.trim() === libelle);

async function saisir(id: string, texte: string) {
  const element = champ(id);
  if (!element) throw new Error(`champ absent : ${id}`);
  await act(async () => {
    element.value = texte;
    element.dispatchEvent(new Event("input", { bubbles: true }));
  });
}
async function cliquer(libelle: string) {
  const b = bouton(libelle);
  if (!b) throw new Error(`bouton absent : ${libelle}`);
  await act(async () => {
    b.click();
  });
}

const invitationAcceptee = {
  ok: true,
  identifiant: "caisse",
  nom_complet: "Awa Mabiala",
  role: "operateur",
  premier_acces: true,
  a_mot_de_passe: true,
  sel_hex: SEL,
};

describe("join screen, invitation tab", () => {
  it("opens with the invite digits, the opening message and the structure", async () => {
    await ouvrir(faux({}), { inviteParam: "12a3456", messageOuverture: "Session révoquée par le Propriétaire." });
    expect(champ("code")?.value).toBe("123456");
    expect(erreur()).toBe("Session révoquée par le Propriétaire.");
    expect(titre()).toBe("Rejoindre l'équipe");
    expect(racine.textContent).toContain("KELDRA Gymora · Salle Atlas");
  });

  it.each([
    ["a short code, without calling", "12345", undefined, "Saisissez le code d'invitation à 6 chiffres fourni par le Propriétaire."],
    ["the server's refusal", "042917", { ok: false, erreur: "Cette invitation a déjà été utilisée." }, "Cette invitation a déjà été utilisée."],
    ["no answer", "042917", null, "Impossible de joindre l'appareil maître sur le réseau Wi-Fi local."],
  ])("shows %s", async (_cas, code, reponse, message) => {
    const appels = faux({ rejoindre: reponse });
    await ouvrir(appels, { inviteParam: code });
    await cliquer("Valider le code d'invitation");
    await vi.waitFor(() => expect(erreur()).toBe(message));
    expect(appels.rejoindre).toHaveBeenCalledTimes(code.length === 6 ? 1 : 0);
    expect(titre()).toBe("Rejoindre l'équipe");
    expect(champ("code")?.value).toBe(code);
  });

  it("disables the buttons while the code is checked", async () => {
    let repondre: (r: ReponseServeur) => void = () => undefined;
    const appels = { ...faux({}), rejoindre: vi.fn(() => new Promise<ReponseServeur>((r) => (repondre = r))) };
    await ouvrir(appels, { inviteParam: "042917" });
    await cliquer("Valider le code d'invitation");
    expect(bouton("Vérification en cours...")?.disabled).toBe(true);
    expect(bouton("Connexion directe")?.disabled).toBe(true);
    await act(async () => repondre(invitationAcceptee));
    await vi.waitFor(() => expect(titre()).toBe("Connexion collaborateur"));
    expect(bouton("Se connecter à l'équipe")).toBeUndefined();
    expect(bouton("Enregistrer mes accès et ouvrir l'application")?.disabled).toBe(false);
  });
});

describe("join screen, switching tabs", () => {
  it("gives each tab its own fields: the sign-in boxes keep no trace of the code box", async () => {
    await ouvrir(faux({}), { inviteParam: "042917" });
    const boiteCode = champ("code");
    await cliquer("Connexion directe");
    const identifiant = champ("identifiant");
    expect(identifiant).not.toBe(boiteCode);
    expect(identifiant?.hasAttribute("maxlength")).toBe(false);
    expect(identifiant?.maxLength).not.toBe(0);
    expect(identifiant?.value).toBe("");
    expect(identifiant?.inputMode).toBe("");
  });
});

describe("join screen, sign-in", () => {
  it("after an accepted code, forces the first-access change and sends new hashes made with a new salt", async () => {
    const appels = faux({ rejoindre: invitationAcceptee, connexion: premierAccesAttendu });
    const surConnexion = await ouvrir(appels, { inviteParam: "042917", reel: true });
    await cliquer("Valider le code d'invitation");

    await vi.waitFor(() => expect(titre()).toBe("Connexion collaborateur"));
    expect(appels.rejoindre).toHaveBeenCalledWith("042917", expect.any(String));
    expect(info()).toBe("Invitation validée pour Awa Mabiala. Connectez-vous et personnalisez immédiatement votre mot de passe et votre PIN.");
    expect(racine.textContent).toContain("Collaborateur : Awa Mabiala");
    expect(champ("identifiant")?.value).toBe("caisse");
    expect(champ("identifiant")?.readOnly).toBe(true);
    expect(libelles()).toEqual([
      "Identifiant collaborateur *",
      "Mot de passe initial (remis par le Propriétaire) *",
      "Code PIN initial à 6 chiffres *",
      "Nouveau mot de passe personnel (6+ car.) *",
      "Confirmer le nouveau mot de passe *",
      "Nouveau PIN (6 chiffres) *",
      "Confirmer le nouveau PIN *",
    ]);

    await saisir("mot-de-passe", "initial");
    await saisir("pin", "111111");
    const envoyer = "Enregistrer mes accès et ouvrir l'application";
    const etapes: [string, string, string][] = [
      ["nouveau-mdp", "perso", "Votre nouveau mot de passe personnel doit contenir au moins 6 caractères."],
      ["nouveau-mdp", "initial", "La confirmation du nouveau mot de passe ne correspond pas."],
      ["confirmation-mdp", "initial", "Choisissez un mot de passe différent du mot de passe initial."],
      ["nouveau-mdp", "Perso 2026", "La confirmation du nouveau mot de passe ne correspond pas."],
      ["confirmation-mdp", "Perso 2026", "Votre nouveau PIN personnel doit comporter exactement 6 chiffres."],
      ["nouveau-pin", "111111", "La confirmation du nouveau PIN ne correspond pas."],
      ["confirmation-pin", "111111", "Choisissez un PIN personnel différent du PIN initial."],
    ];
    for (const [id, valeur, message] of etapes) {
      await saisir(id, valeur);
      await cliquer(envoyer);
      expect(erreur()).toBe(message);
    }
    expect(appels.sel).not.toHaveBeenCalled();
    expect(appels.connexion).not.toHaveBeenCalled();

    await saisir("nouveau-pin", "246802");
    await saisir("confirmation-pin", "246802");
    await cliquer(envoyer);
    await vi.waitFor(() => expect(surConnexion).toHaveBeenCalledTimes(1), { timeout: 10_000 });

    expect(appels.connexion).toHaveBeenCalledTimes(2);
    const corps = appels.connexion.mock.calls[1]![0];
    expect(corps).toMatchObject({ identifiant: "caisse", code_invite: "042917", device_label: expect.any(String) });
    expect(corps.nouveau_sel_hex).toMatch(/^[0-9a-f]{32}$/);
    expect(corps.nouveau_sel_hex).not.toBe(SEL);
    const [pin, nouveauPin] = await Promise.all([hacherSecret("111111", SEL), hacherSecret("246802", corps.nouveau_sel_hex)]);
    expect(corps.pin_hash_hex).toBe(pin);
    expect(corps.nouveau_pin_hash_hex).toBe(nouveauPin);
    expect(corps.mot_de_passe_hash_hex).toMatch(/^[0-9a-f]{64}$/);
    expect(corps.nouveau_mdp_hash_hex).toMatch(/^[0-9a-f]{64}$/);
    expect(surConnexion).toHaveBeenCalledWith(SESSION);
  }, 20_000);

  it("on a first access with a wrong initial PIN, derives two hashes only, shows the step meanwhile and then the server's error", async () => {
    let finirPin: () => void = () => undefined;
    const hacher = vi.fn((secret: string, sel: string) =>
      secret === "999999" ? new Promise<string>((r) => (finirPin = () => r(`h-${secret}-${sel}`))) : Promise.resolve(`h-${secret}-${sel}`),
    );
    const appels = faux({ rejoindre: invitationAcceptee, connexion: { ok: false, erreur: "Code PIN incorrect." } });
    const surConnexion = vi.fn();
    await act(async () => {
      render(
        <EcranRejoindre appels={appels} nomApplication="KELDRA Gymora" nomStructure="" inviteParam="042917" messageOuverture="" surConnexion={surConnexion} hacher={hacher} />,
        racine,
      );
    });
    await cliquer("Valider le code d'invitation");
    await vi.waitFor(() => expect(champ("nouveau-pin")).not.toBeNull());
    for (const [id, valeur] of [["mot-de-passe", "initial"], ["pin", "999999"], ["nouveau-mdp", "Perso 2026"], ["confirmation-mdp", "Perso 2026"], ["nouveau-pin", "246802"], ["confirmation-pin", "246802"]]) await saisir(id!, valeur!);
    await cliquer("Enregistrer mes accès et ouvrir l'application");

    await vi.waitFor(() => expect(racine.querySelector(".keldra-rejoindre__progression")?.textContent).toBe("Vérification du PIN… 1/2"));
    expect(bouton("Authentification sécurisée...")?.disabled).toBe(true);
    await act(async () => finirPin());
    await vi.waitFor(() => expect(erreur()).toBe("Code PIN incorrect."));
    expect(hacher.mock.calls.map(([secret]) => secret)).toEqual(["999999", "initial"]);
    expect(appels.connexion).toHaveBeenCalledTimes(1);
    expect(racine.querySelector(".keldra-rejoindre__progression")).toBeNull();
    expect(champ("nouveau-pin")?.value).toBe("246802");
    expect(surConnexion).not.toHaveBeenCalled();
  });

  it("asks for the salt on a direct sign-in and stops to show the first-access block", async () => {
    const appels = faux({ sel: { ok: true, sel_hex: SEL, a_mot_de_passe: true, premier_acces: true } });
    await ouvrir(appels);
    await cliquer("Connexion directe");
    expect(titre()).toBe("Connexion collaborateur");
    await cliquer("Se connecter à l'équipe");
    expect(erreur()).toBe("Saisissez votre identifiant collaborateur.");
    await saisir("identifiant", " Caisse ");
    await saisir("pin", "11111");
    await cliquer("Se connecter à l'équipe");
    expect(erreur()).toBe("Saisissez votre code PIN à 6 chiffres.");

    await saisir("pin", "111111");
    await saisir("mot-de-passe", "initial");
    await cliquer("Se connecter à l'équipe");
    expect(appels.sel).toHaveBeenCalledWith("caisse");
    await vi.waitFor(() => expect(info()).toContain("Premier accès détecté"));
    expect(info()).toBe("Premier accès détecté : définissez votre nouveau mot de passe personnel et votre nouveau PIN à 6 chiffres ci-dessous.");
    expect(racine.textContent).toContain("Premier accès — Personnalisation obligatoire");
    expect(appels.connexion).not.toHaveBeenCalled();
  });

  it("shows no password field for an account without one and sends an empty password hash", async () => {
    const appels = faux({ sel: { ok: true, sel_hex: SEL, a_mot_de_passe: false, premier_acces: false }, connexion: { ok: false, erreur: "Code PIN incorrect." } });
    await ouvrir(appels);
    await cliquer("Connexion directe");
    await saisir("identifiant", "coach");
    await saisir("pin", "111111");
    await cliquer("Se connecter à l'équipe");
    await vi.waitFor(() => expect(erreur()).toBe("Code PIN incorrect."));
    expect(champ("mot-de-passe")).toBeNull();
    const corps = appels.connexion.mock.calls[0]![0];
    expect(corps).toMatchObject({ identifiant: "coach", mot_de_passe_hash_hex: "", code_invite: "", nouveau_sel_hex: "" });
    expect(corps.pin_hash_hex).toBe(await hacherVite("111111", SEL));
    expect(champ("pin")?.value).toBe("111111");
  });

  it.each([
    ["no answer to the sign-in", { ok: true, sel_hex: SEL, a_mot_de_passe: false }, null, "Erreur de communication avec l'appareil maître sur le Wi-Fi local."],
    ["a refusal without text", { ok: true, sel_hex: SEL, a_mot_de_passe: false }, { ok: false }, "Connexion refusée par l'appareil maître."],
    ["an unknown account", { ok: false, erreur: "Identifiant collaborateur introuvable sur l'appareil maître." }, null, "Identifiant collaborateur introuvable sur l'appareil maître."],
    ["an unreadable salt", { ok: true, sel_hex: "zz", a_mot_de_passe: false }, null, "Sel du compte illisible."],
  ])("reports %s", async (_cas, sel, connexion, message) => {
    const surConnexion = await ouvrir(faux({ sel, connexion }));
    await cliquer("Connexion directe");
    await saisir("identifiant", "coach");
    await saisir("pin", "111111");
    await cliquer("Se connecter à l'équipe");
    await vi.waitFor(() => expect(erreur()).toBe(message));
    expect(bouton("Se connecter à l'équipe")?.disabled).toBe(false);
    expect(surConnexion).not.toHaveBeenCalled();
  });

  it("“Connexion directe” forgets the invitation: salt, code and first access", async () => {
    const appels = faux({
      rejoindre: invitationAcceptee,
      sel: { ok: true, sel_hex: SEL, a_mot_de_passe: true, premier_acces: false },
      connexion: { ok: false, erreur: "Mot de passe incorrect." },
    });
    await ouvrir(appels, { inviteParam: "042917" });
    await cliquer("Valider le code d'invitation");
    await vi.waitFor(() => expect(champ("nouveau-pin")).not.toBeNull());

    await cliquer("Connexion directe");
    expect(champ("nouveau-pin")).toBeNull();
    expect(champ("identifiant")?.readOnly).toBe(false);
    expect(libelles()).toContain("Mot de passe personnel *");
    await saisir("mot-de-passe", "perso!");
    await saisir("pin", "222222");
    await cliquer("Se connecter à l'équipe");
    await vi.waitFor(() => expect(erreur()).toBe("Mot de passe incorrect."));
    expect(appels.sel).toHaveBeenCalledWith("caisse");
    expect(appels.connexion.mock.calls[0]![0]).toMatchObject({ code_invite: "", nouveau_sel_hex: "" });
  });
});
