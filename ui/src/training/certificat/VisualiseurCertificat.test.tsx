// @vitest-environment happy-dom
import { render } from "preact";
import { act } from "preact/test-utils";
import { describe, expect, it, vi } from "vitest";
import type { DemandeCertificat } from "./demande";
import { VisualiseurCertificat, type ServicesCertificat } from "./VisualiseurCertificat";
import { racineDeTest } from "../../composants/racine-de-test";

const DEMANDE: DemandeCertificat = {
  typeTitre: "certificat",
  moduleNom: "Caisse Gym",
  note: 20,
  dateReussite: "01/12/2026",
  dateDelivrance: "02/12/2026",
  reference: "CERT-FIT-MODULE5-4321",
  apprenant: "<b>Awa</b>",
  orientation: "portrait",
};

const racine = racineDeTest();

const bouton = (nom: string) =>
  Array.from(racine.querySelectorAll("button")).find((b) => (b.getAttribute("aria-label") ?? b.textContent?.trim()) === nom) as HTMLButtonElement;
const cliquer = (nom: string) => act(async () => bouton(nom).click());
const statut = () => racine.querySelector(".keldra-visualiseur__etat")?.textContent ?? "";
const attendreStatut = (texte: string) => vi.waitFor(() => expect(statut()).toBe(texte));

async function ouvrir(services: ServicesCertificat) {
  await act(async () => render(<VisualiseurCertificat demande={DEMANDE} onFermer={() => {}} services={services} />, racine));
}

describe("certificate viewer", () => {
  it("draws the certificate on one sheet with the learner as text", async () => {
    await ouvrir({ imprimer: vi.fn(), enregistrer: vi.fn() });
    expect(racine.querySelector(".kf-titre")?.textContent).toBe("CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE");
    expect(racine.querySelector(".kc-apprenant")?.textContent).toBe("<b>Awa</b>");
    expect(racine.querySelector(".kc-apprenant b")).toBeNull();
    expect(racine.querySelector(".kf-pied")?.textContent).toContain("Page 1 sur 1");
    expect(racine.querySelector(".kf-pied")?.textContent).toMatch(/^KELDRA — /);
  });

  it("prints its own page, saves its own PDF under its name, in the orientation chosen", async () => {
    const imprimer = vi.fn((page: () => string) => ({ ok: true, message: page().includes("&lt;b&gt;Awa&lt;/b&gt;") ? "" : "page inattendue" }));
    const enregistrer = vi.fn(async () => ({ ok: true, message: "" }));
    await ouvrir({ imprimer, enregistrer });
    await cliquer("Imprimer");
    await attendreStatut("Impression du titre officiel prête.");
    await cliquer("Paysage");
    await cliquer("Enregistrer PDF");
    await attendreStatut("Titre PDF enregistré.");
    const [construire, nom, ouvrirApres] = enregistrer.mock.calls[0] as unknown as [(police: string) => { pageOrientation: string }, string, boolean];
    expect([nom, ouvrirApres, construire("Roboto").pageOrientation]).toEqual(["Certificat-KELDRA-CERT-FIT-MODULE5-4321.pdf", false, "landscape"]);
  });

  it("saves one file when Enregistrer PDF is pressed twice quickly", async () => {
    let finir: (r: { ok: boolean; message: string }) => void = () => undefined;
    const enregistrer = vi.fn(() => new Promise<{ ok: boolean; message: string }>((r) => (finir = r)));
    await ouvrir({ imprimer: vi.fn(), enregistrer });
    await act(async () => {
      bouton("Enregistrer PDF").click();
      bouton("Enregistrer PDF").click();
    });
    await cliquer("Enregistrer PDF");
    finir({ ok: true, message: "" });
    await attendreStatut("Titre PDF enregistré.");
    expect(enregistrer).toHaveBeenCalledOnce();
  });

  it("reports a failed save with its own message", async () => {
    await ouvrir({ imprimer: vi.fn(), enregistrer: async () => ({ ok: false, message: "Échec d'enregistrement local : disque plein" }) });
    await cliquer("Enregistrer PDF");
    await attendreStatut("Échec d'enregistrement local : disque plein");
  });
});
