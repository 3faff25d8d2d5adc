import { describe, expect, it } from "vitest";
import { MESSAGE_BOITE_IMPRESSION, compteRendu, type Orientation } from "../../documents";
import { replisModule } from "./documents";

describe("the line the module screen shows after a print or a save", () => {
  it.each<[string, "impression" | "pdf", Orientation, string, string]>([
    ["a print opens the dialog, no more", "impression", "portrait", MESSAGE_BOITE_IMPRESSION, "Boîte d'impression ouverte (A4 Portrait)."],
    ["a landscape print", "impression", "landscape", MESSAGE_BOITE_IMPRESSION, "Boîte d'impression ouverte (A4 Paysage)."],
    ["a print that brought no message", "impression", "portrait", "", "Boîte d'impression ouverte (A4 Portrait)."],
    ["a save naming its file", "pdf", "landscape", "Fichier enregistré dans : /Documents/module5 (2).pdf", "Fichier enregistré dans : /Documents/module5 (2).pdf (A4 Paysage)"],
    ["a save that brought no message", "pdf", "portrait", "", "Export PDF terminé (A4 Portrait)."],
  ])("%s", async (_cas, genre, orientation, message, attendu) => {
    const resultat = await compteRendu(genre, () => ({ ok: true, message }), replisModule(genre, orientation));
    expect(resultat).toEqual({ ok: true, message: attendu });
    expect(resultat.message).not.toMatch(/\([^)]*\(|imprimante/);
  });
});
