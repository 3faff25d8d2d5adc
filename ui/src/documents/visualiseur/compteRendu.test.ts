import { describe, expect, it, vi } from "vitest";
import type { ResultatDocument } from "../types";
import { compteRendu, type GenreAction, type Replis } from "./compteRendu";

const REPLIS: Replis = { succes: "Export PDF terminé (A4 Portrait).", suffixe: " (A4 Portrait)" };

describe("the line after a print or a save", () => {
  it.each<[string, GenreAction, () => ResultatDocument | Promise<ResultatDocument>, Replis, ResultatDocument]>([
    ["a save naming the file written", "pdf", async () => ({ ok: true, message: "Fichier enregistré dans : /Documents/rapport (2).pdf" }), REPLIS, { ok: true, message: "Fichier enregistré dans : /Documents/rapport (2).pdf (A4 Portrait)" }],
    [
      "a save that left something out says so after the orientation",
      "pdf",
      async () => ({ ok: true, message: "Fichier « liste.pdf » téléchargé.", avertissement: "Image illisible laissée de côté : logo." }),
      REPLIS,
      { ok: true, message: "Fichier « liste.pdf » téléchargé (A4 Portrait). Image illisible laissée de côté : logo." },
    ],
    ["a save without a message", "pdf", async () => ({ ok: true, message: "" }), REPLIS, { ok: true, message: "Export PDF terminé (A4 Portrait)." }],
    ["a refused save keeps its reason, with no suffix", "pdf", async () => ({ ok: false, message: "Échec d'enregistrement local : disque plein" }), REPLIS, { ok: false, message: "Échec d'enregistrement local : disque plein" }],
    ["a failed save without a message is no success", "pdf", async () => ({ ok: false, message: "" }), { succes: "PDF enregistré." }, { ok: false, message: "Échec de l'export PDF." }],
    ["a rejected save", "pdf", () => Promise.reject(new Error("hors mémoire")), REPLIS, { ok: false, message: "Erreur export PDF : hors mémoire" }],
    ["a message ending its sentence takes the suffix before its full stop", "impression", () => ({ ok: true, message: "Boîte d'impression ouverte." }), { succes: "", suffixe: " (A4 Paysage)" }, { ok: true, message: "Boîte d'impression ouverte (A4 Paysage)." }],
    ["a print without a message", "impression", () => ({ ok: true, message: "" }), { succes: "Impression prête." }, { ok: true, message: "Impression prête." }],
    ["a failed print without a message", "impression", () => ({ ok: false, message: "" }), { succes: "Impression prête." }, { ok: false, message: "Impression impossible." }],
    ["a print that throws", "impression", () => { throw new Error("cadre refusé"); }, { succes: "Impression prête." }, { ok: false, message: "Erreur impression : cadre refusé" }],
  ])("%s", async (_, genre, action, replis, attendu) => {
    expect(await compteRendu(genre, action, replis)).toEqual(attendu);
  });

  it("runs the action before its first wait", () => {
    const action = vi.fn(() => ({ ok: true, message: "" }));
    void compteRendu("impression", action, { succes: "" });
    expect(action).toHaveBeenCalledOnce();
  });
});
