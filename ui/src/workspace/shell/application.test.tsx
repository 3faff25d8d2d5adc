// @vitest-environment happy-dom
import { render } from "preact";
import { act } from "preact/test-utils";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { CLE_MARQUEUR, hacherSecret, nouveauSel } from "../../access";
import { moduleParId, storePage, type Resultat, type Store } from "../../data";
import { storeDeTest, valeur } from "../../data/store-de-test";
import { creerApplication, type Application } from "./application";
import { Coquille } from "./Coquille";
import { ContexteApplication } from "./contexte";
import { MESSAGE_SANS_COMPTE } from "./donnees/exemples";
import { EcranJournal } from "./journal/EcranJournal";
import { EcranParametres } from "./parametres/EcranParametres";
import { magasinMemoire } from "./preferences/magasin-de-test";
import { racineDeTest } from "../../composants/racine-de-test";

const racine = racineDeTest();
beforeEach(() => {
  window.innerWidth = 1280;
});

async function compte(store: Store, id: string, role: string, pin: string) {
  const sel = nouveauSel();
  const pin_hash_hex = await hacherSecret(pin, sel);
  valeur(await store.enregistrerCompte({ id, identifiant: id, nom_affiche: id, nom_complet: id, role, sel_hex: sel, pin_hash_hex, actif: true, cree_le: "" }));
}

async function demarrer(ouvrirStore: () => Promise<Resultat<Store>>, session = magasinMemoire()) {
  const application = creerApplication({ ouvrirStore, preferences: magasinMemoire(), session, fenetre: window });
  await application.demarrer();
  return application;
}

async function afficher(application: Application, contenu = <Coquille application={application} />) {
  await act(async () => {
    render(<ContexteApplication.Provider value={application}>{contenu}</ContexteApplication.Provider>, racine);
  });
}

const titres = () => [...racine.querySelectorAll("h1")].map((h) => h.textContent);
const bouton = (nom: string) => [...racine.querySelectorAll("button")].find((b) => b.textContent?.trim() === nom);

describe("screens follow the rights of the account current now", () => {
  it("after a lock, a reader's back gesture does not reach the owner's settings", async () => {
    const { store } = await storeDeTest();
    await compte(store, "patron", "proprietaire", "246810");
    await compte(store, "lecteur", "lecteur", "135790");
    const application = await demarrer(async () => ({ ok: true, valeur: store }), magasinMemoire({ [CLE_MARQUEUR]: "patron" }));
    const { navigation, acces } = application;
    await afficher(application);

    await act(async () => navigation.allerA("parametres"));
    await vi.waitFor(() => expect(bouton("Générer des exemples")).toBeDefined());
    await act(async () => navigation.allerA("aide"));
    await act(async () => application.verrouillerManuellement());
    expect(titres()).toContain("KELDRA Gymora");

    expect((await acces.deverrouiller("lecteur", "135790")).ok).toBe(true);
    await act(async () => {
      window.dispatchEvent(new PopStateEvent("popstate"));
    });
    expect(navigation.ecran.value).toBe("accueil");
    expect(navigation.pile.value).toEqual([]);
    expect(titres()).toEqual(["Accueil — Mon Entreprise"]);
    expect(bouton("Générer des exemples")).toBeUndefined();
    expect(bouton("Effacer les exemples")).toBeUndefined();
    expect(valeur(await store.latest())).toEqual([]);
  });

  it("the owner who locked and comes back keeps its back stack", async () => {
    const { store } = await storeDeTest();
    await compte(store, "patron", "proprietaire", "246810");
    const application = await demarrer(async () => ({ ok: true, valeur: store }), magasinMemoire({ [CLE_MARQUEUR]: "patron" }));
    const { navigation, acces } = application;
    navigation.allerA("parametres");
    navigation.allerA("aide");
    application.verrouillerManuellement();
    expect((await acces.deverrouiller("patron", "246810")).ok).toBe(true);
    expect(navigation.pile.value).toEqual([{ ecran: "accueil" }, { ecran: "parametres" }]);
  });

  it.each([
    ["the same account", "patron", "246810"],
    ["another account", "lecteur", "135790"],
  ])("a lock ends training mode, and unlocking as %s does not bring it back", async (_, identifiant, pin) => {
    const { store } = await storeDeTest();
    await compte(store, "patron", "proprietaire", "246810");
    await compte(store, "lecteur", "lecteur", "135790");
    const application = await demarrer(async () => ({ ok: true, valeur: store }), magasinMemoire({ [CLE_MARQUEUR]: "patron" }));
    const { navigation, acces } = application;
    navigation.demarrerFormation("module1");
    navigation.ouvrirModule("module1");
    acces.verrouiller("Verrouillage automatique après 15 minutes d'inactivité.");
    expect(navigation.modeFormation.value).toBe(false);
    expect((await acces.deverrouiller(identifiant, pin)).ok).toBe(true);
    expect(navigation.modeFormation.value).toBe(false);
  });

  it("a screen whose right was withdrawn meanwhile is drawn as the dashboard", async () => {
    const { store } = await storeDeTest();
    await compte(store, "alain", "gestionnaire", "246810");
    const application = await demarrer(async () => ({ ok: true, valeur: store }), magasinMemoire({ [CLE_MARQUEUR]: "alain" }));
    await afficher(application);
    await act(async () => application.navigation.allerA("journal"));
    await vi.waitFor(() => expect(titres()).toContain("Audit"));

    // The account comes back from the table as a reader (changed through the Wi-Fi exchange).
    const [alain] = valeur(await store.listerComptes());
    valeur(await store.enregistrerCompte({ ...(alain as NonNullable<typeof alain>), role: "lecteur" }));
    await act(async () => application.acces.rechargerComptes());
    expect(titres()).toEqual(["Accueil — Mon Entreprise"]);
  });
});

describe("screens say why they cannot work", () => {
  it("the journal shows the store's message instead of loading for ever", async () => {
    const message = "Ouverture de la base locale impossible : la base locale a été créée par une version plus récente de l'application.";
    const application = await demarrer(async () => ({ ok: false, message }));
    await afficher(application, <EcranJournal />);
    expect(racine.textContent).toContain(message);
    expect(racine.textContent).not.toContain("Chargement du journal…");
  });

  it("the sample buttons with no one signed in say so and write nothing", async () => {
    const { store } = await storeDeTest();
    const application = await demarrer(async () => ({ ok: true, valeur: store }));
    expect(application.acces.compteCourant.value).toBeNull();
    await afficher(application, <EcranParametres />);
    for (const nom of ["Générer des exemples", "Effacer les exemples"]) {
      await act(async () => application.definirMessageParametres(""));
      await act(async () => bouton(nom)?.click());
      await vi.waitFor(() => expect(racine.querySelector(".keldra-alerte__texte")?.textContent).toBe(MESSAGE_SANS_COMPTE));
    }
    expect(valeur(await store.latest())).toEqual([]);
  });
});

describe("the frame follows the window and the module screen", () => {
  it("checks the compact layout again at each change of screen, lock or account, with no resize event", async () => {
    const { store } = await storeDeTest();
    await compte(store, "patron", "proprietaire", "246810");
    const application = await demarrer(async () => ({ ok: true, valeur: store }), magasinMemoire({ [CLE_MARQUEUR]: "patron" }));
    const racineDocument = document.documentElement;
    expect(application.compacte.value).toBe(false);
    const declencheurs: [string, () => unknown][] = [
      ["screen", () => application.navigation.allerA("aide")],
      ["lock", () => application.verrouillerManuellement()],
      ["unlock", () => application.acces.deverrouiller("patron", "246810")],
      ["module", () => application.navigation.ouvrirModule("module2")],
    ];
    let largeur = 1280;
    for (const [nom, declencher] of declencheurs) {
      largeur = largeur === 1280 ? 400 : 1280;
      window.innerWidth = largeur;
      await declencher();
      const compacte = largeur === 400;
      expect({ nom, compacte: application.compacte.value, classe: racineDocument.classList.contains("keldra-apk-phone") }).toEqual({
        nom,
        compacte,
        classe: compacte,
      });
      expect(application.tailles.value.hauteurChampPx).toBe(compacte ? 40 : 44);
    }
  });

  it("shows the module's view title in the header, and keeps the form while its save awaits the store", async () => {
    const { store } = await storeDeTest();
    await compte(store, "patron", "proprietaire", "246810");
    const application = await demarrer(async () => ({ ok: true, valeur: store }), magasinMemoire({ [CLE_MARQUEUR]: "patron" }));
    const { navigation } = application;
    const abonnements = moduleParId("module1")!;
    const page = valeur(await storePage());
    const upsert = page.upsert;
    let repondre = () => {};
    vi.spyOn(page, "upsert").mockImplementation(
      (...args) =>
        new Promise((fin) => {
          repondre = () => fin(upsert(...args));
        }),
    );
    await afficher(application);
    const titreEnTete = () => racine.querySelector(".keldra-marque__nom")?.textContent;
    expect(titreEnTete()).toBe("KELDRA Gymora");

    await act(async () => navigation.ouvrirModule("module1"));
    // The module screen loads on first use: the first load compiles it.
    const ajouter = `[aria-label="Ajouter ${abonnements.objetCentral}"]`;
    await vi.waitFor(() => expect(racine.querySelector(ajouter)).not.toBeNull(), { timeout: 20_000 });
    expect(titreEnTete()).toBe(abonnements.nom);
    await act(async () => (racine.querySelector(ajouter) as HTMLElement).click());
    await vi.waitFor(() => expect(titreEnTete()).toBe(`Nouveau — ${abonnements.objetCentral}`));

    for (const [libelle, texte] of [
      ["Nom de l'adhérent", "Mme Okemba"],
      ["Tél. WhatsApp", "+242 06 612 34 56"],
      ["Tarif formule (FCFA)", "15000"],
      ["Montant payé (FCFA)", "10000"],
    ] as const) {
      const label = [...racine.querySelectorAll("label")].find((l) => l.firstChild?.textContent === libelle)!;
      const champ = document.getElementById(label.htmlFor) as HTMLInputElement;
      await act(async () => {
        champ.value = texte;
        champ.dispatchEvent(new Event("input", { bubbles: true }));
      });
    }
    await act(async () => bouton("Enregistrer")?.click());
    await vi.waitFor(() => expect(page.upsert).toHaveBeenCalledOnce());

    await act(async () => navigation.allerA("aide"));
    const quitter = bouton("Quitter sans enregistrer");
    expect(quitter?.disabled).toBe(true);
    await act(async () => navigation.quitterSansEnregistrer());
    expect(navigation.ecran.value).toBe("module");
    expect(titreEnTete()).toBe(`Nouveau — ${abonnements.objetCentral}`);

    await act(async () => repondre());
    await vi.waitFor(() => expect(racine.textContent).toContain("Enregistrement créé avec succès."));
    await vi.waitFor(() => expect(titreEnTete()).toBe(abonnements.nom));
    expect(bouton("Quitter sans enregistrer")?.disabled).toBe(false);
  });
});
