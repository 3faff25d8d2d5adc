// @vitest-environment happy-dom
import { render } from "preact";
import { act } from "preact/test-utils";
import { describe, expect, it, vi } from "vitest";
import { CATALOGUE, type Store } from "../../../data";
import { storeDeTest, valeur } from "../../../data/store-de-test";
import { racineDeTest } from "../../../composants/racine-de-test";
import { preparerSauvegarde } from "../../../safety/sauvegarde";
import { ContexteApplication } from "../contexte";
import { EcranParametres } from "./EcranParametres";
import { applicationProprietaire } from "../application-de-test";

const racine = racineDeTest();
const PHRASE = "cadenas du soir";
const CAISSE = CATALOGUE[4]!.table;
// Noon in UTC reads as the same day in every time zone the tests run in.
const INSTANT = new Date("2026-01-05T12:00:00.000Z");
const AVERTISSEMENT = "Sauvegarde du 05/01/2026 — les fiches saisies depuis seront remplacées.";

async function ecranProprietaire() {
  const { store } = await storeDeTest();
  valeur(await store.enregistrerStructure({ ...valeur(await store.lireProfilStructure()), nomOrganisme: "Gym du Port", villeSignature: "Pointe-Noire" }, "patron"));
  const application = await applicationProprietaire(store);
  await act(async () => {
    render(
      <ContexteApplication.Provider value={application}>
        <EcranParametres />
      </ContexteApplication.Provider>,
      racine,
    );
  });
  return { store, application };
}

const bouton = (nom: string) => [...racine.querySelectorAll("button")].find((b) => b.textContent?.trim() === nom);
const dialogue = () => racine.querySelector<HTMLElement>('[aria-label="Sauvegarde chiffrée AES-256-GCM"]');
const champ = (id: string) => racine.querySelector<HTMLInputElement>(`#${id}`)!;
const lignesCaisse = async (store: Store) => valeur(await store.lireTable(CAISSE)).map((f) => f.id);

async function choisirFichier(nom: string, octets: Uint8Array) {
  const choix = racine.querySelector<HTMLInputElement>(".keldra-sauvegarde__fichier")!;
  Object.defineProperty(choix, "files", { value: [new File([new Uint8Array(octets)], nom, { type: "application/json" })], configurable: true });
  await act(async () => void choix.dispatchEvent(new Event("change")));
  await vi.waitFor(() => expect(dialogue()).not.toBeNull());
}

async function saisir(id: string, texte: string) {
  await act(async () => {
    const element = champ(id);
    element.value = texte;
    element.dispatchEvent(new Event("input", { bubbles: true }));
  });
}

async function confirmer(nom: string) {
  await act(async () => bouton(nom)!.click());
}

const avecMarqueOrdre = (octets: Uint8Array) => new Uint8Array([0xef, 0xbb, 0xbf, ...octets]);

describe("restoring a backup from the settings screen", () => {
  it("names the backup's date before the passphrase, accepts a file that gained a byte order mark, and the identity tab shows the restored profile", async () => {
    const { store } = await ecranProprietaire();
    const { nomFichier, octets } = valeur(await preparerSauvegarde(store, PHRASE, INSTANT));
    valeur(await store.upsert(CAISSE, { id: "apres-la-sauvegarde" }, "patron"));
    await saisir("keldra-identite-nom", "Nom changé depuis");
    await confirmer("Enregistrer l'identité");
    await vi.waitFor(async () => expect(valeur(await store.lireProfilStructure()).nomOrganisme).toBe("Nom changé depuis"));
    await saisir("keldra-identite-nom", "Brouillon en cours");

    await choisirFichier(nomFichier, avecMarqueOrdre(octets));
    const textes = [...dialogue()!.querySelectorAll("p, label")].map((e) => e.textContent);
    expect(textes.indexOf(AVERTISSEMENT)).toBeGreaterThan(-1);
    expect(textes.indexOf(AVERTISSEMENT)).toBeLessThan(textes.indexOf("Phrase secrète *"));

    await saisir("keldra-sauvegarde-phrase", PHRASE);
    await confirmer("Déchiffrer et restaurer");
    await vi.waitFor(() => expect(dialogue()).toBeNull(), { timeout: 20_000 });
    expect(racine.querySelector(".keldra-alerte__texte")?.textContent).toBe("Sauvegarde restaurée : 5 module(s), 0 fiche(s).");
    expect(await lignesCaisse(store)).toEqual([]);
    expect([champ("keldra-identite-nom").value, champ("keldra-identite-ville").value]).toEqual(["Gym du Port", "Pointe-Noire"]);
  });

  it("a renamed file shows its real date once decrypted and replaces nothing before it is confirmed", async () => {
    const { store } = await ecranProprietaire();
    const { octets } = valeur(await preparerSauvegarde(store, PHRASE, INSTANT));
    valeur(await store.upsert(CAISSE, { id: "apres-la-sauvegarde" }, "patron"));

    await choisirFichier("sauvegarde du mois.json", octets);
    expect(dialogue()!.textContent).toContain("Les fiches saisies depuis cette sauvegarde seront remplacées ; sa date s'affichera une fois la sauvegarde déchiffrée.");
    await saisir("keldra-sauvegarde-phrase", PHRASE);
    await confirmer("Déchiffrer et restaurer");
    await vi.waitFor(() => expect(bouton("Confirmer la restauration")).toBeDefined(), { timeout: 20_000 });
    expect(dialogue()!.textContent).toContain(AVERTISSEMENT);
    expect(await lignesCaisse(store)).toEqual(["apres-la-sauvegarde"]);

    await confirmer("Confirmer la restauration");
    await vi.waitFor(() => expect(dialogue()).toBeNull());
    expect(await lignesCaisse(store)).toEqual([]);
  });
});
