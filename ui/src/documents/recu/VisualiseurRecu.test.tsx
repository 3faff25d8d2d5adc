// @vitest-environment happy-dom
import { render } from "preact";
import { act } from "preact/test-utils";
import { describe, expect, it, vi } from "vitest";
import { PROFIL_STRUCTURE_DEFAUT, moduleParId, type DefinitionModule } from "../../data";
import { reussite } from "../../data/resultat";
import { racineDeTest } from "../../composants/racine-de-test";
import { CLE_FORMAT_RECU } from "../modele/formatRecu";
import { MESSAGE_PAS_UN_PAIEMENT, NUMERO_ENTRAINEMENT, NUMERO_EXEMPLE, preparerRecu } from "./preparation";
import { MESSAGE_IMPRESSION_RECU, VisualiseurRecu, type ServicesRecu } from "./VisualiseurRecu";

const CAISSE = moduleParId("module5") as DefinitionModule;
const ENTREE = {
  id: "c1",
  type_mouvement: "Entrée (Recette salle)",
  rubrique_caisse: "Vente eau fraîche & Jus",
  client_ou_tiers: "<b>Awa</b>",
  montant_mvt: 2000,
  mode_paiement: "Espèces",
  statut: "Encaissée",
};

const racine = racineDeTest();
const bouton = (nom: string) =>
  Array.from(racine.querySelectorAll("button")).find((b) => (b.getAttribute("aria-label") ?? b.textContent?.trim()) === nom) as HTMLButtonElement;
const statut = () => racine.querySelector(".keldra-visualiseur__etat")?.textContent ?? "";

async function recuPour(enregistrement: Record<string, unknown>, numeros: string[] = ["2026-000031"]) {
  const numeroter = vi.fn(async () => reussite(numeros.shift() ?? "épuisé"));
  const prepare = await preparerRecu({ module: CAISSE, enregistrement, structure: PROFIL_STRUCTURE_DEFAUT, devise: "FCFA", numeroter });
  return { prepare, numeroter };
}

describe("a receipt asked from a record", () => {
  it("takes the paper chosen in the settings and the store's number for that payment", async () => {
    localStorage.setItem(CLE_FORMAT_RECU, "80mm");
    const { prepare, numeroter } = await recuPour(ENTREE);
    expect(numeroter).toHaveBeenCalledWith("caisse_salle_fitness:c1");
    expect(prepare.ok && [prepare.valeur.format, prepare.valeur.titre]).toEqual(["80mm", "Reçu n° 2026-000031"]);
    localStorage.removeItem(CLE_FORMAT_RECU);
  });

  it("uses no number for a practice or a sample payment and refuses a cash exit", async () => {
    const entrainement = await recuPour({ ...ENTREE, est_formation: true });
    expect(entrainement.numeroter).not.toHaveBeenCalled();
    expect(entrainement.prepare.ok && entrainement.prepare.valeur.titre).toBe(`Reçu n° ${NUMERO_ENTRAINEMENT}`);
    const exemple = await recuPour({ ...ENTREE, est_exemple: true });
    expect(exemple.numeroter).not.toHaveBeenCalled();
    expect(exemple.prepare.ok && exemple.prepare.valeur.titre).toBe(`Reçu n° ${NUMERO_EXEMPLE}`);
    const sortie = await recuPour({ ...ENTREE, type_mouvement: "Sortie (Charge / Coach)" });
    expect(sortie.prepare).toEqual({ ok: false, message: MESSAGE_PAS_UN_PAIEMENT });
    expect(sortie.numeroter).not.toHaveBeenCalled();
  });
});

describe("the receipt viewer", () => {
  it("draws the receipt, prints its own page at its paper size and saves its own PDF", async () => {
    const { prepare } = await recuPour(ENTREE);
    if (!prepare.ok) throw new Error(prepare.message);
    const imprimer = vi.fn((_page: () => string) => ({ ok: true, message: "Aperçu d'impression A4 envoyé vers l'imprimante." }));
    const enregistrer = vi.fn(async () => ({ ok: true, message: "" }));
    const services: ServicesRecu = { imprimer, enregistrer };
    await act(async () => render(<VisualiseurRecu recu={prepare.valeur} onFermer={() => {}} services={services} />, racine));
    expect(racine.querySelector(".kf-titre")?.textContent).toBe("Reçu n° 2026-000031");
    expect(racine.querySelector(".kr-lignes")?.textContent).toContain("<b>Awa</b>");
    expect(racine.querySelector(".kr-lignes b")).toBeNull();
    expect(racine.querySelector(".kr-lettres")?.textContent).toBe("Arrêté à la somme de : Deux mille francs CFA.");
    expect(racine.querySelector(".kf-pied")?.textContent).toContain("Reçu · A5");

    await act(async () => bouton("Imprimer").click());
    await vi.waitFor(() => expect(statut()).toBe(MESSAGE_IMPRESSION_RECU));
    expect(imprimer.mock.calls[0]?.[0]()).toContain("@page { size: A5 portrait;");

    await act(async () => bouton("Enregistrer PDF").click());
    await vi.waitFor(() => expect(statut()).toBe("Reçu enregistré."));
    const [construire, nom] = enregistrer.mock.calls[0] as unknown as [(police: string) => { pageSize: unknown }, string];
    expect([nom, construire("Roboto").pageSize]).toEqual(["Recu-2026-000031-A5.pdf", { width: 419.53, height: 595.28 }]);
  });
});

describe("the receipt viewer's controls", () => {
  const textes = () => Array.from(racine.querySelectorAll("button")).map((b) => b.textContent?.trim());

  it.each([
    ["on a wide window", false],
    ["in the phone's menu", true],
  ])("offer no Portrait or Paysage for a receipt's fixed paper %s", async (_cas, etroite) => {
    const requete = { matches: etroite, addEventListener: () => {}, removeEventListener: () => {} } as unknown as MediaQueryList;
    const media = vi.spyOn(window, "matchMedia").mockReturnValue(requete);
    const { prepare } = await recuPour(ENTREE);
    if (!prepare.ok) throw new Error(prepare.message);
    await act(async () => render(<VisualiseurRecu recu={prepare.valeur} onFermer={() => {}} />, racine));
    if (etroite) await act(async () => bouton("Autres options PDF").click());
    expect(textes()).toContain(etroite ? "Ajuster à la largeur" : "Imprimer");
    expect(textes()).not.toContain("Portrait");
    expect(textes()).not.toContain("Paysage");
    await act(async () => render(null, racine));
    media.mockRestore();
  });
});
