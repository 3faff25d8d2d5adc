// Steps shared by the module scenarios: the first start, a reader account, what the database holds.

import { expect, type Page } from "@playwright/test";

export const PIN = "482913";
const BASE = "keldra_com_keldra_gymora";

export async function creerProprietaire(page: Page): Promise<void> {
  await page.goto("./");
  await expect(page.getByText("Initialisation de l'appareil maître")).toBeVisible();
  await page.getByLabel("Code PIN personnel (6 chiffres) *").fill(PIN);
  await page.getByLabel("Confirmer le code PIN *").fill(PIN);
  await page.getByRole("button", { name: "Créer le compte et démarrer" }).click();
  await expect(page.getByRole("heading", { name: "Accueil — Mon Entreprise" })).toBeVisible();
}

/** Every row of a table as stored, straight from the database. */
export async function lignesStockees(page: Page, table: string): Promise<Record<string, unknown>[]> {
  return page.evaluate(
    ([nomBase, nomTable]) =>
      new Promise<Record<string, unknown>[]>((resoudre, rejeter) => {
        const ouverture = indexedDB.open(nomBase);
        ouverture.onerror = () => rejeter(ouverture.error);
        ouverture.onsuccess = () => {
          const base = ouverture.result;
          const lecture = base.transaction(nomTable).objectStore(nomTable).getAll();
          lecture.onerror = () => rejeter(lecture.error);
          lecture.onsuccess = () => {
            base.close();
            resoudre(lecture.result as Record<string, unknown>[]);
          };
        };
      }),
    [BASE, table] as const,
  );
}

/** The stored journal entries with the given action. */
export async function entreesJournal(page: Page, action: string): Promise<{ cible: string; details: string }[]> {
  return (await lignesStockees(page, "journal"))
    .filter((e) => e["action"] === action)
    .map((e) => ({ cible: String(e["cible"]), details: String(e["details"]) }));
}

/**
 * Adds a reader account to the database, hashed as the application hashes PINs, then signs in
 * with it: the team screen that creates collaborators comes with a later feature.
 */
export async function entrerCommeLecteur(page: Page, identifiant: string, pin: string): Promise<void> {
  await page.evaluate(
    async ([nomBase, id, secret]) => {
      const sel = Array.from(crypto.getRandomValues(new Uint8Array(16)), (o) => o.toString(16).padStart(2, "0")).join("");
      const octetsSel = new Uint8Array(sel.match(/../g)!.map((h) => parseInt(h, 16)));
      const cle = await crypto.subtle.importKey("raw", new TextEncoder().encode(secret), "PBKDF2", false, ["deriveBits"]);
      const bits = await crypto.subtle.deriveBits({ name: "PBKDF2", hash: "SHA-256", salt: octetsSel, iterations: 600_000 }, cle, 256);
      const hachage = Array.from(new Uint8Array(bits), (o) => o.toString(16).padStart(2, "0")).join("");
      await new Promise<void>((resoudre, rejeter) => {
        const ouverture = indexedDB.open(nomBase);
        ouverture.onerror = () => rejeter(ouverture.error);
        ouverture.onsuccess = () => {
          const base = ouverture.result;
          const tx = base.transaction("comptes", "readwrite");
          tx.objectStore("comptes").put({
            id: crypto.randomUUID(),
            identifiant: id,
            nom_affiche: "Lecteur",
            nom_complet: "Lecteur de contrôle",
            role: "lecteur",
            sel_hex: sel,
            pin_hash_hex: hachage,
            actif: true,
            cree_le: new Date().toISOString(),
          });
          tx.oncomplete = () => {
            base.close();
            resoudre();
          };
          tx.onerror = () => rejeter(tx.error);
        };
      });
    },
    [BASE, identifiant, pin] as const,
  );
  await page.reload();
  await page.getByRole("button", { name: "Verrouiller la session" }).first().click();
  await page.getByLabel("Compte *").selectOption(identifiant);
  await page.getByLabel("Code PIN (6 chiffres) *").fill(pin);
  await page.getByRole("button", { name: "Déverrouiller l'application" }).click();
  await expect(page.getByRole("heading", { name: /^Accueil — / })).toBeVisible();
}
