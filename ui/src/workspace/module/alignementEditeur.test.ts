import { describe, expect, it } from "vitest";
import { ID_LIGNE_ENTETE, reglagesParDefaut, resoudreDisposition } from "../../documents";
import { ALIGNEMENT_INITIAL, appliquerChoix, basculerAlignement, clicSimple, doubleClic, libelleCible, type EtatAlignement } from "./alignementEditeur";

const ACTIF: EtatAlignement = { ...ALIGNEMENT_INITIAL, actif: true };

describe("alignment editor clicks", () => {
  it.each([
    ["off, heading click sorts and targets nothing", clicSimple(ALIGNEMENT_INITIAL, ID_LIGNE_ENTETE, "statut"), ALIGNEMENT_INITIAL, true],
    ["off, body click does nothing", clicSimple(ALIGNEMENT_INITIAL, "id-1", "statut"), ALIGNEMENT_INITIAL, false],
    ["on, heading click targets the column", clicSimple(ACTIF, ID_LIGNE_ENTETE, "statut"), { actif: true, cible: { idLigne: ID_LIGNE_ENTETE, cle: "statut" }, portee: "colonne" }, false],
    ["on, body click targets the cell", clicSimple(ACTIF, "id-2", "nom"), { actif: true, cible: { idLigne: "id-2", cle: "nom" }, portee: "cellule" }, false],
  ] as const)("%s", (_cas, resultat, etat, trier) => {
    expect(resultat).toEqual({ etat, trier });
  });

  it("a double click turns the toolbar on and targets a heading by column, a body cell by cell", () => {
    expect(doubleClic(ALIGNEMENT_INITIAL, ID_LIGNE_ENTETE, "code")).toEqual({ actif: true, cible: { idLigne: ID_LIGNE_ENTETE, cle: "code" }, portee: "colonne" });
    expect(doubleClic(ALIGNEMENT_INITIAL, "id-3", "code")).toEqual({ actif: true, cible: { idLigne: "id-3", cle: "code" }, portee: "cellule" });
  });

  it("turning the toolbar on targets the first displayed cell only when nothing is targeted", () => {
    const premiere = { idLigne: "id-1", cle: "code" };
    expect(basculerAlignement(ALIGNEMENT_INITIAL, premiere)).toEqual({ actif: true, cible: premiere, portee: "cellule" });
    const deja = doubleClic(ALIGNEMENT_INITIAL, ID_LIGNE_ENTETE, "nom");
    const eteint = basculerAlignement(deja, premiere);
    expect(eteint.actif).toBe(false);
    expect(basculerAlignement(eteint, premiere)).toEqual(deja);
  });

  it("a choice goes to the column in column scope and to the one cell in cell scope", () => {
    const colonne = appliquerChoix(reglagesParDefaut(), doubleClic(ALIGNEMENT_INITIAL, ID_LIGNE_ENTETE, "nom"), { h: "right" });
    const cellule = appliquerChoix(colonne, doubleClic(ALIGNEMENT_INITIAL, "id-1", "nom"), { h: "left" });
    expect(resoudreDisposition(cellule, "id-1", "nom", "texte").h).toBe("left");
    expect(resoudreDisposition(cellule, "id-2", "nom", "texte").h).toBe("right");
    expect(resoudreDisposition(cellule, ID_LIGNE_ENTETE, "nom", "texte").h).toBe("right");
    expect(appliquerChoix(colonne, ALIGNEMENT_INITIAL, { h: "center" })).toBe(colonne);
  });

  it.each([
    [null, "Cliquez sur une cellule du tableau"],
    [{ idLigne: ID_LIGNE_ENTETE, cle: "nom" }, "En-tête · Nom"],
    [{ idLigne: "id-9", cle: "nom" }, "Ligne 5 · Nom"],
  ] as const)("target label %#", (cible, texte) => {
    expect(libelleCible(cible, "Nom", 4)).toBe(texte);
  });
});
