import { afterEach, describe, expect, it, vi } from "vitest";
import { PROFIL_STRUCTURE_DEFAUT } from "../../data";
import type { ContenuDocument } from "../types";

const enregistrerFichier = vi.hoisted(() => vi.fn());
vi.mock("../../bridge", async (original) => ({ ...(await original<object>()), enregistrerFichier }));

const { enregistrerPdf, produirePdf } = await import("./export");

const CONTENU: ContenuDocument = {
  titre: "Reçu",
  dateDocument: "05/03/2025",
  structure: { ...PROFIL_STRUCTURE_DEFAUT },
  entetes: ["Nom", "Montant"],
  lignes: [["Élodie", "15 000 FCFA"]],
  signable: true,
};

afterEach(() => enregistrerFichier.mockReset());

describe("producing and saving a PDF", () => {
  it("renders a real PDF with pdfmake and its fonts", async () => {
    const produit = await produirePdf(CONTENU);
    expect(produit.ok).toBe(true);
    if (produit.ok) expect(atob(produit.base64.slice(0, 8))).toMatch(/^%PDF-/);
  });

  it("a WebP logo the engine cannot redraw is left out instead of failing the document", async () => {
    const structure = { ...PROFIL_STRUCTURE_DEFAUT, afficherLogo: true, logoDataUrl: "data:image/webp;base64,UklGRhoAAABXRUJQVlA4TA0AAAAvAAAAEAcQERGIiP4HAA==" };
    expect(await produirePdf({ ...CONTENU, structure })).toMatchObject({ ok: true });
  });

  it("a stored logo with damaged bytes behind its PNG signature is left out and named, the document still produced", async () => {
    const abime = `data:image/png;base64,${Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, ...Buffer.from("pas une image")]).toString("base64")}`;
    const contenu = { ...CONTENU, structure: { ...PROFIL_STRUCTURE_DEFAUT, afficherLogo: true, logoDataUrl: abime } };
    const avertissement = "Image illisible laissée de côté : logo — importez-la de nouveau dans Paramètres, « Visuels A4 ».";
    const produit = await produirePdf(contenu);
    expect(produit).toMatchObject({ ok: true, avertissement });
    if (produit.ok) expect(atob(produit.base64.slice(0, 8))).toMatch(/^%PDF-/);
    enregistrerFichier.mockResolvedValue({ ok: true, chemin: "/docs/a.pdf", message: "Fichier enregistré dans : /docs/a.pdf" });
    expect(await enregistrerPdf(contenu, "a", false)).toEqual({ ok: true, chemin: "/docs/a.pdf", message: "Fichier enregistré dans : /docs/a.pdf", avertissement });
  });

  it.each([
    ["caisse-portrait-1", "caisse-portrait-1.pdf"],
    ["deja.pdf", "deja.pdf"],
    ["DEJA.PDF", "DEJA.PDF"],
    ["rapport.pdf.txt", "rapport.pdf.txt.pdf"],
  ])("saves %s as %s through the bridge, as application/pdf", async (nom, attendu) => {
    enregistrerFichier.mockResolvedValue({ ok: true, chemin: `/docs/${attendu}`, message: `Fichier enregistré dans : /docs/${attendu}` });
    const resultat = await enregistrerPdf(CONTENU, nom, true);
    expect(resultat).toEqual({ ok: true, chemin: `/docs/${attendu}`, message: `Fichier enregistré dans : /docs/${attendu}` });
    expect(enregistrerFichier).toHaveBeenCalledWith(attendu, "application/pdf", expect.stringMatching(/^JVBERi/), true);
  });

  it("passes the file service's failure on unchanged", async () => {
    enregistrerFichier.mockResolvedValue({ ok: false, message: "Échec d'enregistrement local : disque plein" });
    expect(await enregistrerPdf(CONTENU, "a", false)).toEqual({ ok: false, message: "Échec d'enregistrement local : disque plein" });
  });

  it("a rendering failure is a message, not an exception, and nothing is saved", async () => {
    const casse = { ...CONTENU, lignes: null } as unknown as ContenuDocument;
    const produit = await produirePdf(casse);
    const message = "Erreur export PDF : le document n'a pas pu être mis en page.";
    expect(produit).toEqual({ ok: false, message });
    expect(await enregistrerPdf(casse, "a", false)).toEqual({ ok: false, message });
    expect(enregistrerFichier).not.toHaveBeenCalled();
  });
});
