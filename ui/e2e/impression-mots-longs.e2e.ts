import { expect, test } from "@playwright/test";
import { PROFIL_STRUCTURE_DEFAUT } from "../src/data/structure";
import { pageImpression } from "../src/documents/impression/pageImpression";
import type { ContenuDocument } from "../src/documents/types";

// A4 landscape less the print page's 10 mm margins, in CSS pixels.
const LARGEUR_IMPRIMABLE_PX = Math.floor((277 / 25.4) * 96);
const LIEN = `https://exemple.cg/adherents/${"a1b2c3d4e5".repeat(14)}`;

test("a long unbroken word breaks inside its cell and the printed table keeps the page's width", async ({ page }) => {
  const contenu: ContenuDocument = {
    titre: "État — Abonnements",
    dateDocument: "05/03/2025",
    structure: { ...PROFIL_STRUCTURE_DEFAUT },
    entetes: ["N° carte", "Adhérent", "Formule", "Fin", "Tarif", "Payé", "Début", "Téléphone", "Reste"],
    lignes: [["ABO-0001", "adherente.mabialaloukoula2025@exemple.cg", "Mensuel", "31/03/2025", "25 000 FCFA", "15 000 FCFA", "01/03/2025", LIEN, "10 000 FCFA"]],
    signable: true,
    orientation: "landscape",
  };
  await page.setViewportSize({ width: LARGEUR_IMPRIMABLE_PX, height: 800 });
  await page.emulateMedia({ media: "print" });
  await page.setContent(pageImpression(contenu));
  const mesures = await page.evaluate(() => ({
    tableau: document.querySelector("table")?.getBoundingClientRect().width ?? Infinity,
    page: document.documentElement.clientWidth,
  }));
  expect(mesures.tableau).toBeLessThanOrEqual(mesures.page);
});
