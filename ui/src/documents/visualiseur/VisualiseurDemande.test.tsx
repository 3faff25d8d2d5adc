// @vitest-environment happy-dom
import { render } from "preact";
import { act } from "preact/test-utils";
import { expect, it, vi } from "vitest";
import { PROFIL_STRUCTURE_DEFAUT } from "../../data";
import type { DemandeDocument, Orientation } from "../types";
import { creerMagasinDemandes } from "./demandes";
import { VisualiseurDemande } from "./VisualiseurDemande";
import { racineDeTest } from "../../composants/racine-de-test";

const racine = racineDeTest();

const demande: DemandeDocument = {
  nomBaseFichier: "Synthese-fit",
  orientation: "portrait",
  construireOptions: (o: Orientation) => ({
    titre: "Rapport",
    dateDocument: "01/01/2025",
    structure: PROFIL_STRUCTURE_DEFAUT,
    entetes: ["A"],
    lignes: Array.from({ length: 40 }, (_, i) => [`L${i + 1}`]),
    signable: false,
    orientation: o,
  }),
};

const cliquer = (nom: string) =>
  act(async () => Array.from(racine.querySelectorAll("button")).find((b) => (b.getAttribute("aria-label") ?? b.textContent?.trim()) === nom)?.click());
const texte = () => racine.textContent ?? "";

it("rebuilds in the new orientation back on page 1, saves under the request's name and closes with the workspace", async () => {
  const magasin = creerMagasinDemandes();
  const services = { imprimer: vi.fn(), enregistrerPdf: vi.fn(async () => ({ ok: true, message: "Fichier « Synthese-fit-landscape.pdf » téléchargé." })) };
  magasin.ouvrir(demande);
  await act(async () => render(<VisualiseurDemande magasin={magasin} services={services} />, racine));
  await cliquer("Suiv.");
  expect(texte()).toContain("Page 2 sur 3");

  await cliquer("Paysage");
  expect(texte()).toContain("Page 1 sur 4");
  expect(racine.querySelector(".keldra-feuille--landscape")).not.toBeNull();

  await cliquer("Enregistrer PDF");
  await act(() => new Promise((fini) => setTimeout(fini, 0)));
  expect(services.enregistrerPdf).toHaveBeenCalledWith(expect.objectContaining({ orientation: "landscape" }), "Synthese-fit-landscape.pdf", false);
  expect(racine.querySelector(".keldra-statut")?.textContent).toBe("Fichier « Synthese-fit-landscape.pdf » téléchargé.");

  await act(async () => render(null, racine));
  expect(magasin.ouverte.value).toBeNull();
});
