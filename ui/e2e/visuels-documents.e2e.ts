import { expect, test, type Page } from "@playwright/test";
import { readFile } from "node:fs/promises";
import { creerProprietaire } from "./module-outils";

const BASE = "keldra_com_keldra_gymora";
const PNG = Buffer.from("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==", "base64");
/** A PNG signature over bytes that hold no image: what a damaged file looks like to a check of its first bytes. */
const PNG_ABIME = Buffer.concat([PNG.subarray(0, 8), Buffer.from("ces octets ne forment aucune image ".repeat(8))]);
const REFUS = "Impossible de charger ce fichier image : choisissez une image PNG, JPEG ou WebP de moins de 2 Mo, qui s'ouvre normalement.";

async function ouvrirParametres(page: Page) {
  await page.getByRole("button", { name: "Paramètres", exact: true }).click();
  await expect(page.getByRole("heading", { name: "Paramètres" })).toBeVisible();
}

async function choisirLogo(page: Page, nom: string, octets: Buffer) {
  const selecteur = page.waitForEvent("filechooser");
  await page.getByRole("button", { name: "Importer mon logo" }).click();
  await (await selecteur).setFiles({ name: nom, mimeType: "image/png", buffer: octets });
}

/** The organisation profile as stored, or with `modifier` applied and written back. */
function profilStocke(page: Page, modifier?: Record<string, unknown>): Promise<Record<string, unknown>> {
  return page.evaluate(
    ([nomBase, changements]) =>
      new Promise<Record<string, unknown>>((resoudre, rejeter) => {
        const ouverture = indexedDB.open(nomBase);
        ouverture.onerror = () => rejeter(ouverture.error);
        ouverture.onsuccess = () => {
          const base = ouverture.result;
          const tx = base.transaction("parametres", "readwrite");
          const table = tx.objectStore("parametres");
          const lecture = table.get("structure");
          let valeur: Record<string, unknown> = {};
          lecture.onsuccess = () => {
            valeur = { ...(lecture.result?.valeur ?? {}), ...(changements ?? {}) };
            if (changements) table.put({ cle: "structure", valeur });
          };
          tx.oncomplete = () => {
            base.close();
            resoudre(valeur);
          };
          tx.onerror = () => rejeter(tx.error);
        };
      }),
    [BASE, modifier ?? null] as const,
  );
}

test("Visuels A4: a damaged image is refused with the rule, an intact one imported, then removed", async ({ page }) => {
  await creerProprietaire(page);
  await ouvrirParametres(page);

  await choisirLogo(page, "logo.png", PNG_ABIME);
  await expect(page.getByText(REFUS)).toBeVisible();
  expect((await profilStocke(page)).logoDataUrl).toBe("");
  await expect(page.getByRole("button", { name: "Retirer mon logo" })).toBeDisabled();

  await choisirLogo(page, "logo.png", PNG);
  await expect(page.getByText("Visuel importé et activé pour vos documents A4.")).toBeVisible();
  const importe = await profilStocke(page);
  expect([importe.logoDataUrl, importe.afficherLogo]).toEqual([`data:image/png;base64,${PNG.toString("base64")}`, true]);
  await expect(page.locator(".keldra-visuel__vignette img")).toHaveCount(1);

  await page.getByRole("button", { name: "Retirer mon logo" }).click();
  await expect(page.getByText("Visuel retiré : vos documents A4 ne le portent plus.")).toBeVisible();
  const retire = await profilStocke(page);
  expect([retire.logoDataUrl, retire.afficherLogo]).toEqual(["", false]);
  await expect(page.locator(".keldra-visuel__vignette img")).toHaveCount(0);
  await expect(page.getByRole("checkbox", { name: "Afficher mon logo sur les PDF" })).not.toBeChecked();
});

test("a damaged logo stored before the check is left out of the PDF, which is still produced", async ({ page }) => {
  await creerProprietaire(page);
  await page.getByRole("button", { name: "Charger des exemples (5 modules)" }).click();
  await profilStocke(page, { afficherLogo: true, logoDataUrl: `data:image/png;base64,${PNG_ABIME.toString("base64")}` });
  await page.reload();
  await expect(page.getByRole("heading", { name: /^Accueil — / })).toBeVisible();

  const caisse = "Séances à l'unité, Boissons & Caisse";
  await page.getByRole("button", { name: caisse }).first().click();
  await page.getByRole("button", { name: "PDF / Imprimer la liste" }).click();
  const visualiseur = page.getByRole("dialog", { name: `Visualiseur PDF A4 : État — ${caisse}` });
  const telechargement = page.waitForEvent("download");
  await visualiseur.getByRole("button", { name: "Enregistrer PDF" }).click();
  const fichier = await telechargement;
  expect((await readFile(await fichier.path())).subarray(0, 5).toString("latin1")).toBe("%PDF-");
  await expect(
    visualiseur.getByText(
      /^Fichier « module5-landscape-\d+\.pdf » téléchargé \(A4 Paysage\)\. Image illisible laissée de côté : logo — importez-la de nouveau dans Paramètres, « Visuels A4 »\./,
    ),
  ).toBeVisible({ timeout: 30_000 });
});
