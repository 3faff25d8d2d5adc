// Member lists saved from a spreadsheet, chosen in the picker of "Importer CSV" as the manager does:
// a French spreadsheet's Windows-1252 file, amounts typed in the spreadsheet's own ways, a "sep="
// first line, a file from another program, and a database that refuses to store.

import { fileURLToPath } from "node:url";
import { expect, test, type Page } from "@playwright/test";
import { creerProprietaire } from "./module-outils";

const MODULE = "Adhérents & Abonnements mensuels";
const BASE = "keldra_com_keldra_gymora";
const TABLE = "abonnes_salle_fitness";

async function ouvrirAbonnements(page: Page) {
  await creerProprietaire(page);
  await page.getByRole("button", { name: MODULE }).first().click();
  await expect(page.getByRole("heading", { name: MODULE })).toBeVisible();
}

async function importer(page: Page, nom: string) {
  const choix = page.waitForEvent("filechooser");
  await page.getByRole("button", { name: "Importer CSV" }).click();
  await (await choix).setFiles(fileURLToPath(new URL(`./fichiers-csv/${nom}`, import.meta.url)));
}

/** The module's records as stored, in the order of their names. */
async function fichesStockees(page: Page): Promise<Record<string, unknown>[]> {
  const fiches = await page.evaluate(
    ([nomBase, table]) =>
      new Promise<Record<string, unknown>[]>((resoudre, rejeter) => {
        const ouverture = indexedDB.open(nomBase);
        ouverture.onerror = () => rejeter(ouverture.error);
        ouverture.onsuccess = () => {
          const base = ouverture.result;
          const lecture = base.transaction(table).objectStore(table).getAll();
          lecture.onerror = () => rejeter(lecture.error);
          lecture.onsuccess = () => {
            base.close();
            resoudre(lecture.result as Record<string, unknown>[]);
          };
        };
      }),
    [BASE, TABLE] as const,
  );
  return fiches.sort((a, b) => String(a["nom_client"]).localeCompare(String(b["nom_client"])));
}

test("a French spreadsheet's Windows-1252 file comes in with its accents, and the message says how it was read", async ({ page }) => {
  await ouvrirAbonnements(page);
  await importer(page, "adherents-windows-1252.csv");
  await expect(
    page.getByText("2 ligne(s) importée(s) depuis le fichier CSV. Fichier lu en Windows-1252 (il n'était pas en UTF-8) : vérifiez les accents."),
  ).toBeVisible();
  await expect(page.getByRole("row").filter({ hasText: "Mme Hélène Cœur" })).toHaveCount(1);
  const fiches = await fichesStockees(page);
  expect(fiches.map((f) => [f["nom_client"], f["telephone_client"], f["montant_attendu"], f["montant_verse"], f["reste_a_payer"], f["statut"], f["observations"]])).toEqual([
    ["M. Jérôme Ngoma", "06 444 00 00", 15000, 5000, 10000, "Acompte versé", "Préfère l’accueil de 6 h"],
    ["Mme Hélène Cœur", "+242 06 555 12 34", 15000, 15000, 0, "Actif à jour", "Séance du soir – genou fragilisé"],
  ]);
});

test("amounts are read as the record form reads them; those it refuses stay empty and their lines are named", async ({ page }) => {
  await ouvrirAbonnements(page);
  await importer(page, "montants-tableur.csv");
  await expect(page.getByText("5 ligne(s) importée(s) depuis le fichier CSV. 3 montant(s) illisible(s) laissé(s) vides — lignes 4, 5, 6.")).toBeVisible();
  const fiches = await fichesStockees(page);
  expect(fiches.map((f) => [f["nom_client"], f["montant_attendu"], f["montant_verse"]])).toEqual([
    ["M. Bilé", 15000, 1500.5],
    ["M. Diallo", 15000, undefined],
    ["Mme Awa", 15000, 15000],
    ["Mme Cissé", undefined, 0],
    ["Mme Ekra", 15000, undefined],
  ]);
});

test("a first line sep=; is skipped, and a file whose columns match no field is refused with the expected labels", async ({ page }) => {
  await ouvrirAbonnements(page);
  await importer(page, "separateur-declare.csv");
  await expect(page.getByText("1 ligne(s) importée(s) depuis le fichier CSV.")).toBeVisible();
  expect((await fichesStockees(page)).map((f) => [f["nom_client"], f["telephone_client"], f["montant_verse"]])).toEqual([["Mme Fatou Koné", "06 123 45 67", 10000]]);

  await importer(page, "colonnes-anglaises.csv");
  await expect(
    page
      .getByRole("alert")
      .getByText(
        "Aucune colonne de ce fichier ne correspond à « Adhérents & Abonnements mensuels ». La première ligne doit porter les libellés des champs : " +
          "N° carte abonné ; Date début ; Nom de l'adhérent ; Tél. WhatsApp ; Formule choisie ; Fin abonnement ; Tarif formule ; " +
          "Montant payé ; Reste à solder ; Statut ; Créneau habituel & antécédents.",
        { exact: true },
      ),
  ).toBeVisible();
  expect(await fichesStockees(page)).toHaveLength(1);
});

/** After `acceptes` more of the module's records, the database refuses to store them, as a full disk makes it do; null lifts it. */
async function disquePleinApres(page: Page, acceptes: number | null) {
  await page.evaluate(
    ([table, restants]) => {
      const magasin = IDBObjectStore.prototype as IDBObjectStore & { putOrigine?: IDBObjectStore["put"] };
      magasin.putOrigine ??= magasin.put;
      const origine = magasin.putOrigine;
      let place = restants ?? 0;
      magasin.put =
        restants === null
          ? origine
          : function (this: IDBObjectStore, ...args: Parameters<IDBObjectStore["put"]>) {
              if (this.name === table && place-- <= 0) throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
              return origine.apply(this, args);
            };
    },
    [TABLE, acceptes] as const,
  );
}

test("a disk that fills up during an import stops it as an error, with the rows already written listed", async ({ page }) => {
  await ouvrirAbonnements(page);
  await disquePleinApres(page, 250);
  const lignes = Array.from({ length: 300 }, (_, i) => `Adhérent ${i + 1};06 000 ${String(i).padStart(3, "0")}`);
  const choix = page.waitForEvent("filechooser");
  await page.getByRole("button", { name: "Importer CSV" }).click();
  await (await choix).setFiles({
    name: "adherents-300.csv",
    mimeType: "text/csv",
    buffer: Buffer.from(`Nom de l'adhérent;Tél. WhatsApp\r\n${lignes.join("\r\n")}\r\n`, "utf8"),
  });
  await expect(
    page.getByRole("alert").getByText("Import CSV interrompu : aucune ligne n'a pu être enregistrée à partir de la ligne 252 du fichier. 250 ligne(s) importée(s) sur 300.", {
      exact: true,
    }),
  ).toBeVisible();
  await expect(page.getByText("250 éléments", { exact: true })).toBeVisible();
  expect(await fichesStockees(page)).toHaveLength(250);

  await disquePleinApres(page, null);
  await importer(page, "separateur-declare.csv");
  await expect(page.getByText("1 ligne(s) importée(s) depuis le fichier CSV.")).toBeVisible();
  await expect(page.getByText("251 éléments", { exact: true })).toBeVisible();
});
