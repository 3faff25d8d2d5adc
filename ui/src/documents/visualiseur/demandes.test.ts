import { describe, expect, it, vi } from "vitest";
import { PROFIL_STRUCTURE_DEFAUT } from "../../data";
import type { ContenuDocument, DemandeDocument, Orientation, ResultatDocument } from "../types";
import { creerMagasinDemandes, type ServicesDocument } from "./demandes";

function demande(orientation: Orientation = "landscape"): DemandeDocument & { construireOptions: ReturnType<typeof vi.fn> } {
  return {
    nomBaseFichier: "Journal-Audit-SHA256-fit",
    orientation,
    construireOptions: vi.fn(
      (o: Orientation): ContenuDocument => ({ titre: `Journal ${o}`, dateDocument: "", structure: PROFIL_STRUCTURE_DEFAUT, entetes: [], lignes: [], signable: true }),
    ),
  };
}

function services(resultat: () => ResultatDocument | Promise<ResultatDocument>) {
  return {
    imprimer: vi.fn((_: ContenuDocument) => resultat()),
    enregistrerPdf: vi.fn(async (_: ContenuDocument, _nom: string, _ouvrir: boolean) => resultat()),
  } satisfies ServicesDocument;
}

describe("document requests", () => {
  it("rebuild the content in the orientation chosen, and start again from their own when reopened", () => {
    const magasin = creerMagasinDemandes();
    const journal = demande("landscape");
    magasin.ouvrir(journal);
    expect(magasin.ouverte.value?.contenu).toMatchObject({ titre: "Journal landscape", orientation: "landscape" });
    magasin.changerOrientation("portrait");
    expect(journal.construireOptions).toHaveBeenLastCalledWith("portrait");
    expect(magasin.ouverte.value?.contenu).toMatchObject({ titre: "Journal portrait", orientation: "portrait" });
    expect(magasin.fermer()).toBe(true);
    expect(magasin.fermer()).toBe(false);
    magasin.ouvrir(journal);
    expect(magasin.ouverte.value?.contenu.orientation).toBe("landscape");
  });

  it("save and open name the file after the base and the orientation shown", async () => {
    const magasin = creerMagasinDemandes();
    const s = services(() => ({ ok: true, message: "" }));
    magasin.ouvrir(demande());
    magasin.changerOrientation("portrait");
    await magasin.enregistrer(s, false);
    await magasin.enregistrer(s, true);
    expect(s.enregistrerPdf.mock.calls.map(([contenu, nom, ouvrir]) => [contenu.titre, nom, ouvrir])).toEqual([
      ["Journal portrait", "Journal-Audit-SHA256-fit-portrait.pdf", false],
      ["Journal portrait", "Journal-Audit-SHA256-fit-portrait.pdf", true],
    ]);
  });

  it.each<[string, (m: ReturnType<typeof creerMagasinDemandes>, s: ServicesDocument) => Promise<void>, () => ResultatDocument | Promise<ResultatDocument>, string]>([
    ["print without a message", (m, s) => m.imprimer(s), () => ({ ok: true, message: "" }), "Impression prête."],
    ["print with its message", (m, s) => m.imprimer(s), () => ({ ok: true, message: "Fenêtre d'impression ouverte." }), "Fenêtre d'impression ouverte."],
    ["print that throws", (m, s) => m.imprimer(s), () => { throw new Error("cadre refusé"); }, "Erreur impression : cadre refusé"],
    ["save without a message", (m, s) => m.enregistrer(s, false), () => ({ ok: true, message: "" }), "PDF enregistré."],
    ["open without a message", (m, s) => m.enregistrer(s, true), () => ({ ok: true, message: "" }), "PDF ouvert."],
    ["save that fails", (m, s) => m.enregistrer(s, false), () => ({ ok: false, message: "Échec d'enregistrement local : disque plein" }), "Échec d'enregistrement local : disque plein"],
    ["save that fails without a message", (m, s) => m.enregistrer(s, false), () => ({ ok: false, message: "" }), "Échec de l'export PDF."],
    ["save that rejects", (m, s) => m.enregistrer(s, false), () => Promise.reject(new Error("hors mémoire")), "Erreur export PDF : hors mémoire"],
  ])("%s reports its outcome in the viewer", async (_, action, resultat, attendu) => {
    const magasin = creerMagasinDemandes();
    magasin.ouvrir(demande());
    await action(magasin, services(resultat));
    expect(magasin.ouverte.value?.statut).toBe(attendu);
  });

  it("an outcome that lands after the viewer closed opens nothing again", async () => {
    const magasin = creerMagasinDemandes();
    let finir: (r: ResultatDocument) => void = () => undefined;
    magasin.ouvrir(demande());
    const enCours = magasin.enregistrer(services(() => new Promise((r) => (finir = r))), false);
    magasin.fermer();
    finir({ ok: true, message: "PDF enregistré." });
    await enCours;
    expect(magasin.ouverte.value).toBeNull();
  });
});
