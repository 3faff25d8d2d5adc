// @vitest-environment happy-dom
import { render } from "preact";
import { act } from "preact/test-utils";
import { afterEach, describe, expect, it, vi } from "vitest";
import { retirerHoteFactice } from "../../../bridge/hoteFactice";
import { creerPartage, type Partage } from "../../../collab/partage";
import { installerServeurFactice, URL_SERVEUR } from "../../../collab/partage/serveurFactice";
import type { Store } from "../../../data";
import { storeDeTest, valeur } from "../../../data/store-de-test";
import { ContexteApplication } from "../../../workspace/shell/contexte";
import { hacherSecret } from "../../comptes/hachage";
import { creerInvitation, lireInvitations } from "../invitation";
import { EcranEquipe } from "./EcranEquipe";
import { racineDeTest } from "../../../composants/racine-de-test";
import { applicationProprietaire } from "../../../workspace/shell/application-de-test";

const ORIGINE = "http://192.168.1.20:5173";
const MAINTENANT = Date.parse("2026-12-14T09:00:00.000Z");
const COLLABORATEUR = { id: "c-awa", identifiant: "awa", nom_affiche: "awa", nom_complet: "Awa Mabiala", role: "operateur", sel_hex: "00", pin_hash_hex: "aa", actif: true, premier_acces: true, cree_le: "" };

const racine = racineDeTest();
afterEach(() => {
  retirerHoteFactice();
});

async function ouvrirEquipe(store: Store, collaborateur: typeof COLLABORATEUR & { telephone_whatsapp?: string } = COLLABORATEUR) {
  valeur(await store.enregistrerCompte(collaborateur));
  const application = await applicationProprietaire(store, { nomComplet: "Jean Patron" });
  const partage = creerPartage({
    store: () => application.store(),
    utilisateur: () => application.acces.compteCourant.value,
    structure: () => application.structure.value,
    recompter: () => undefined,
    comptesModifies: () => undefined,
    horloge: () => MAINTENANT,
    minuterie: () => () => undefined,
  });
  await partage.demarrer();
  await act(async () => {
    render(
      <ContexteApplication.Provider value={application}>
        <EcranEquipe partage={partage} />
      </ContexteApplication.Provider>,
      racine,
    );
  });
  return partage;
}

function champ(libelle: string): HTMLInputElement | HTMLSelectElement {
  const etiquette = [...racine.querySelectorAll("label")].find((l) => l.textContent === libelle);
  if (!etiquette) throw new Error(`champ « ${libelle} » absent`);
  return racine.querySelector<HTMLInputElement | HTMLSelectElement>(`#${etiquette.htmlFor}`)!;
}

async function saisir(libelle: string, valeurSaisie: string) {
  const cible = champ(libelle);
  await act(async () => {
    cible.value = valeurSaisie;
    cible.dispatchEvent(new Event("input", { bubbles: true }));
  });
}

function bouton(texte: string, dans: ParentNode = racine): HTMLButtonElement {
  const trouve = [...dans.querySelectorAll("button")].find((b) => b.textContent === texte);
  if (!trouve) throw new Error(`bouton « ${texte} » absent`);
  return trouve;
}

async function cliquer(texte: string, dans?: ParentNode) {
  await act(async () => bouton(texte, dans).click());
}

const ligneDe = (identifiant: string) => [...racine.querySelectorAll("tbody tr")].find((tr) => tr.firstElementChild?.textContent === identifiant)!;

async function attendreMessage(partage: Partage, attendu: string) {
  await vi.waitFor(() => expect(partage.message.value).toBe(attendu), { timeout: 30_000 });
}

async function remplirCreation(champs: { nom: string; identifiant: string; pin: string; mdp: string }) {
  await saisir("Nom complet *", champs.nom);
  await saisir("Identifiant *", champs.identifiant);
  await saisir("PIN (6 chiffres) *", champs.pin);
  await saisir("Mot de passe *", champs.mdp);
}

async function journal(store: Store) {
  return valeur(await store.latest(100)).map((e) => [e.utilisateur, e.action, e.cible, e.details]);
}

describe("team screen: creating a collaborator", () => {
  it("refuses an incomplete form or a taken identifier in other case, storing nothing", async () => {
    const { store } = await storeDeTest();
    const partage = await ouvrirEquipe(store);
    await remplirCreation({ nom: "Koffi Mensah", identifiant: "koffi", pin: "12345", mdp: "secret1" });
    await cliquer("Créer collaborateur & invitation 15 min");
    await attendreMessage(
      partage,
      "Saisissez le nom complet, l'identifiant, un mot de passe initial (6 caractères min.) et un PIN initial à 6 chiffres.",
    );
    await remplirCreation({ nom: "Awa Bis", identifiant: "  AWA ", pin: "123456", mdp: "secret1" });
    await cliquer("Créer collaborateur & invitation 15 min");
    await attendreMessage(partage, "Cet identifiant existe déjà sur cet appareil.");
    expect(valeur(await store.listerComptes())).toHaveLength(2);
    expect(partage.invitations.value).toEqual([]);
    expect(await journal(store)).toEqual([]);
  });

  it("starts sharing, stores the account in lower case with hashes, shows its invitation on the server and journals the creation", async () => {
    installerServeurFactice();
    const { store } = await storeDeTest();
    const partage = await ouvrirEquipe(store);
    expect((champ("N° WhatsApp") as HTMLInputElement).value).toBe("+242 ");
    await remplirCreation({ nom: " Koffi Mensah ", identifiant: "Koffi", pin: "135790", mdp: "motdepasse" });
    await saisir("N° WhatsApp", "+242 06 123 45 67 ");
    await saisir("Rôle", "gestionnaire");
    await cliquer("Créer collaborateur & invitation 15 min");
    await vi.waitFor(() => expect(partage.message.value).toMatch(/Collaborateur créé/), { timeout: 30_000 });
    const [invitation] = partage.invitations.value;
    expect(partage.message.value).toBe(
      `Partage Wi-Fi local activé sur ${URL_SERVEUR} pour cette invitation. Collaborateur créé (premier accès protégé). Invitation ${invitation?.code} valable 15 minutes prête.`,
    );

    const compte = valeur(await store.listerComptes()).find((c) => c.identifiant === "koffi")!;
    expect(compte).toMatchObject({
      nom_affiche: "koffi",
      nom_complet: "Koffi Mensah",
      role: "gestionnaire",
      actif: true,
      premier_acces: true,
      telephone_whatsapp: "+242 06 123 45 67",
    });
    const sel = String(compte["sel_hex"]);
    expect(sel).toMatch(/^[0-9a-f]{32}$/);
    expect(compte["pin_hash_hex"]).toBe(await hacherSecret("135790", sel));
    expect(compte["mot_de_passe_hash_hex"]).toBe(await hacherSecret("motdepasse", sel));
    expect(JSON.stringify(compte)).not.toMatch(/135790|motdepasse/);

    expect(invitation).toMatchObject({ collaborateur_id: compte.id, identifiant: "koffi", statut: "active", lien_local: `${URL_SERVEUR}/rejoindre-equipe?invite=${invitation?.code}` });
    expect(lireInvitations(valeur(await store.lireMeta("invitations_equipe")))).toEqual([invitation]);
    expect(racine.textContent).toContain(`Lien exact : ${invitation?.lien_local}`);
    const qr = racine.querySelector<HTMLImageElement>(`img[alt="QR Code invitation ${invitation?.code}"]`)!;
    expect([qr.getAttribute("width"), qr.getAttribute("height"), qr.src.startsWith("data:image/svg+xml")]).toEqual(["176", "176", true]);
    expect(racine.querySelector("pre")?.textContent).toContain("Connectez votre appareil à Wi-Fi Équipe.");
    expect(await journal(store)).toEqual([
      ["patron", "AJOUT_COLLABORATEUR", "koffi", "gestionnaire"],
      ["patron", "DEMARRAGE_WIFI_LOCAL", URL_SERVEUR, "actif"],
    ]);
    expect([champ("Nom complet *").value, champ("Identifiant *").value, champ("PIN (6 chiffres) *").value, champ("Mot de passe *").value]).toEqual(["", "", "", ""]);
    expect(champ("Rôle").value).toBe("gestionnaire");
    expect(ligneDe("koffi")).toBeDefined();
  }, 60_000);
});

describe("team screen: sharing panel", () => {
  it("warns while the server's address differs from the one the invitations sent carry", async () => {
    installerServeurFactice();
    const { store } = await storeDeTest();
    const partage = await ouvrirEquipe(store);
    valeur(await partage.enregistrerInvitations([creerInvitation(COLLABORATEUR, "http://192.168.1.5:47821", MAINTENANT, "042917")]));
    await act(async () => partage.basculer());
    expect(racine.querySelector('[role="alert"]')?.textContent).toBe(
      `Attention : l'adresse du partage a changé (ancienne : http://192.168.1.5:47821, nouvelle : ${URL_SERVEUR}). Les téléphones qui ont l'ancienne adresse doivent rouvrir le nouveau lien ; réservez une adresse fixe pour cet ordinateur dans votre box (réservation DHCP).`,
    );
    await cliquer("Inviter (15 min)", ligneDe("awa"));
    await vi.waitFor(() => expect(racine.querySelector('[role="alert"]')).toBeNull());
  });
});

describe("team screen: the invitation sent on WhatsApp", () => {
  afterEach(() => {
    vi.restoreAllMocks();
  });

  it.each([
    ["a local number, read in the organisation's country", "06 123 45 67", "https://wa.me/242061234567?text="],
    ["an international number", "+221 77 123 45 67", "https://wa.me/221771234567?text="],
    ["no number, so the owner chooses the recipient in WhatsApp", "+242 ", "https://wa.me/?text="],
  ])("goes to the collaborator's own WhatsApp with %s", async (_cas, telephone, debut) => {
    installerServeurFactice();
    const ouvrir = vi.spyOn(window, "open").mockImplementation(() => null);
    const { store } = await storeDeTest();
    const partage = await ouvrirEquipe(store, { ...COLLABORATEUR, telephone_whatsapp: telephone });
    await cliquer("Inviter (15 min)", ligneDe("awa"));
    await vi.waitFor(() => bouton("Envoyer sur WhatsApp"));
    await cliquer("Envoyer sur WhatsApp");
    await attendreMessage(partage, "WhatsApp s'est ouvert avec votre message : appuyez sur Envoyer dans WhatsApp.");
    const [url] = ouvrir.mock.calls[0]!;
    expect(String(url).startsWith(debut)).toBe(true);
    expect(decodeURIComponent(String(url).slice(debut.length))).toContain("Bonjour *Awa Mabiala*,");
  });
});

describe("team screen: codes and accounts", () => {
  it("validates a code by hand once; a second check reports it used", async () => {
    const { store } = await storeDeTest();
    const partage = await ouvrirEquipe(store);
    const invitation = creerInvitation(COLLABORATEUR, ORIGINE, MAINTENANT - 60_000, "042917");
    valeur(await partage.enregistrerInvitations([invitation]));
    await saisir("Code d'invitation", "04a2917");
    expect(champ("Code d'invitation").value).toBe("042917");
    await cliquer("Valider l'invitation");
    await attendreMessage(partage, "Invitation 042917 vérifiée et validée pour Awa Mabiala (awa). Ce collaborateur peut se connecter.");
    expect(champ("Code d'invitation").value).toBe("");
    expect(lireInvitations(valeur(await store.lireMeta("invitations_equipe"))).map((i) => i.statut)).toEqual(["consommee"]);
    expect(await journal(store)).toEqual([["awa", "INVITATION_VALIDEE", "042917", "15min_ok"]]);

    await saisir("Code d'invitation", "042917");
    await cliquer("Valider l'invitation");
    await attendreMessage(partage, "Cette invitation a déjà été utilisée.");
  });

  it("revokes and re-activates a collaborator, journals both and pushes the change to a running server", async () => {
    const { serveur } = installerServeurFactice();
    const { store } = await storeDeTest();
    const partage = await ouvrirEquipe(store);
    await act(async () => partage.basculer());
    expect(ligneDe("patron").textContent).toContain("Maître");
    expect(() => bouton("Révoquer", ligneDe("patron"))).toThrow();

    await cliquer("Révoquer", ligneDe("awa"));
    await attendreMessage(partage, "Accès de awa révoqué immédiatement.");
    expect(valeur(await store.listerComptes()).find((c) => c.id === "c-awa")?.actif).toBe(false);
    const poussee = serveur.poussees.at(-1)!["comptes"] as { id: string; actif: boolean }[];
    expect(poussee.find((c) => c.id === "c-awa")?.actif).toBe(false);
    expect(ligneDe("awa").textContent).toContain("Révoqué");
    expect(() => bouton("Inviter (15 min)", ligneDe("awa"))).toThrow();

    await cliquer("Réactiver", ligneDe("awa"));
    await attendreMessage(partage, "Compte awa réactivé.");
    expect(valeur(await store.listerComptes()).find((c) => c.id === "c-awa")).toEqual({ ...COLLABORATEUR, actif: true });
    expect((await journal(store)).slice(0, 2)).toEqual([
      ["patron", "REACTIVATION_COLLAB", "awa", "operateur"],
      ["patron", "REVOCATION_COLLAB", "awa", "operateur"],
    ]);
  });
});
