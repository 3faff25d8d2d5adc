// @vitest-environment happy-dom
import { render } from "preact";
import { act } from "preact/test-utils";
import { describe, expect, it, vi } from "vitest";
import type { ProfilStructure, Store } from "../../data";
import { storeDeTest, valeur } from "../../data/store-de-test";
import { magasinMemoire } from "../../workspace/shell/preferences/magasin-de-test";
import { CLE_PROGRESSION, PROGRESSION_DEFAUT } from "../assistant/progression";
import { hacherSecret } from "../comptes/hachage";
import { creerAcces } from "../session/acces";
import { EcranAssistant } from "./EcranAssistant";
import { EcranDeverrouillage } from "./EcranDeverrouillage";
import { racineDeTest } from "../../composants/racine-de-test";

const hacher = (secret: string, sel: string) => hacherSecret(secret, sel, 2);
const environnement = () => ({
  fenetre: new EventTarget(),
  document: Object.assign(new EventTarget(), { hidden: false }),
  maintenant: () => Date.now(),
  repeter: () => () => undefined,
});

const racine = racineDeTest();

const champ = <E extends Element = HTMLInputElement>(id: string) => racine.querySelector<E & Element>(`#${id}`);
async function saisir(id: string, texte: string) {
  const element = champ(id) as HTMLInputElement;
  await act(async () => {
    element.value = texte;
    element.dispatchEvent(new Event("input", { bubbles: true }));
  });
}
async function cliquer(libelle: string) {
  const bouton = [...racine.querySelectorAll("button")].find((b) => b.textContent?.trim() === libelle);
  if (!bouton) throw new Error(`bouton absent : ${libelle}`);
  await act(async () => {
    bouton.click();
  });
}

describe("unlock screen", () => {
  it("reads the accounts again when it opens", async () => {
    const { store } = await storeDeTest();
    valeur(await store.enregistrerCompte({ id: "p", identifiant: "patron", nom_complet: "Patron", role: "proprietaire", actif: true }));
    const acces = creerAcces({ store, session: magasinMemoire(), preferences: magasinMemoire(), hacher, environnement: environnement() });
    await acces.demarrer();
    // Added after the start, as the team screen or the Wi-Fi exchange would.
    valeur(await store.enregistrerCompte({ id: "c", identifiant: "caisse", nom_complet: "Caisse", role: "operateur", actif: true }));

    await act(async () => {
      render(<EcranDeverrouillage acces={acces} />, racine);
    });
    await vi.waitFor(() => expect(champ<HTMLSelectElement>("keldra-deverrouillage-compte")?.tagName).toBe("SELECT"));
    const choix = champ<HTMLSelectElement>("keldra-deverrouillage-compte") as HTMLSelectElement;
    expect([...choix.options].map((o) => o.textContent)).toEqual(["Patron (patron)", "Caisse (caisse)"]);
    expect(choix.value).toBe("patron");
  });
});

describe("first-start assistant", () => {
  it("a creation the store refuses shows its message, keeps the fields and writes nothing", async () => {
    const { store } = await storeDeTest();
    // The profile cannot be stored as it comes: the engine refuses it after the account went in.
    const refusant: Store = {
      ...store,
      creerProprietaire: (compte, profil) => store.creerProprietaire(compte, { ...profil, logo: () => "" } as ProfilStructure),
    };
    const preferences = magasinMemoire();
    const acces = creerAcces({ store: refusant, session: magasinMemoire(), preferences, hacher, environnement: environnement() });
    await acces.demarrer();
    await act(async () => {
      render(<EcranAssistant acces={acces} preferences={preferences} />, racine);
    });

    await saisir("keldra-assistant-identifiant", "Patron");
    await saisir("keldra-assistant-pin", "246810");
    await saisir("keldra-assistant-confirmation", "246810");
    await cliquer("Configurer ma structure");
    await saisir("keldra-assistant-nom", "Salle Olympe");
    await cliquer("Créer le compte et démarrer");

    await vi.waitFor(() =>
      expect(racine.querySelector('[role="alert"]')?.textContent).toBe(
        "Création du compte Propriétaire impossible : une valeur ne peut pas être enregistrée telle quelle.",
      ),
    );
    expect(acces.etat.value).toBe("assistant");
    expect(champ("keldra-assistant-nom")?.value).toBe("Salle Olympe");
    await cliquer("Précédent");
    expect(champ("keldra-assistant-identifiant")?.value).toBe("Patron");
    expect(champ("keldra-assistant-pin")?.value).toBe("246810");
    expect(JSON.parse(preferences.contenu.get(CLE_PROGRESSION) as string)).toMatchObject({ ...PROGRESSION_DEFAUT, identifiant: "Patron", nomOrganisme: "Salle Olympe" });
    expect(valeur(await store.listerComptes())).toEqual([]);
    expect(valeur(await store.latest())).toEqual([]);
    expect(valeur(await store.lireParametre("structure"))).toBeUndefined();
  });

  it.each([
    ["a short PIN", "2468", "2468", "keldra-assistant-pin", "Le code PIN doit comporter exactement 6 chiffres."],
    ["a PIN confirmed differently", "246810", "246801", "keldra-assistant-confirmation", "La confirmation du code PIN ne correspond pas."],
  ])("%s refused from step 2 is shown on step 1, beside its field", async (_cas, pin, confirmation, champFautif, message) => {
    const { store } = await storeDeTest();
    const preferences = magasinMemoire();
    const acces = creerAcces({ store, session: magasinMemoire(), preferences, hacher, environnement: environnement() });
    await acces.demarrer();
    await act(async () => {
      render(<EcranAssistant acces={acces} preferences={preferences} />, racine);
    });

    await saisir("keldra-assistant-pin", pin);
    await saisir("keldra-assistant-confirmation", confirmation);
    await cliquer("Configurer ma structure");
    await cliquer("Créer le compte et démarrer");

    const alerte = racine.querySelector('[role="alert"]');
    expect(alerte?.textContent).toBe(message);
    expect(alerte?.parentElement?.querySelector(`#${champFautif}`)).not.toBeNull();
    expect(document.activeElement?.id).toBe(champFautif);
    expect(champ("keldra-assistant-nom")).toBeNull();
    expect(acces.etat.value).toBe("assistant");
    expect(valeur(await store.listerComptes())).toEqual([]);
  });
});
