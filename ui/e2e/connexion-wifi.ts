// A collaborator signing in to the real main device as a person does on a phone: "Connexion
// directe", identifier, password and PIN typed, Enter, until the team banner names the account.
import { expect, type Browser, type Page } from "@playwright/test";
import type { CompteDeTest } from "./hote-wifi";

/** Deriving the PIN and password hashes in script on http:// takes a while on these machines. */
export const ATTENTE_CONNEXION_MS = 30_000;

export const banniereEquipe = (page: Page, compte: CompteDeTest) => page.getByText(`Connecté au Wi-Fi équipe · ${compte.nom_complet}`);

/** On the join screen already open: signs in and waits for the banner. */
export async function connexionDirecte(page: Page, compte: CompteDeTest): Promise<void> {
  await page.getByRole("tab", { name: "Connexion directe" }).click();
  await page.getByLabel("Identifiant collaborateur *").pressSequentially(compte.identifiant);
  await page.getByLabel("Mot de passe personnel *").pressSequentially(compte.motDePasse ?? "");
  await page.getByLabel("Code PIN personnel à 6 chiffres *").pressSequentially(compte.pin);
  await page.getByLabel("Code PIN personnel à 6 chiffres *").press("Enter");
  await expect(banniereEquipe(page, compte)).toBeVisible({ timeout: ATTENTE_CONNEXION_MS });
}

/** A phone (390 px, touch) opening the main device's address and signed in as `compte`. */
export async function telephoneConnecte(browser: Browser, url: string, compte: CompteDeTest): Promise<Page> {
  const contexte = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true });
  const page = await contexte.newPage();
  await page.goto(`${url}/`);
  await connexionDirecte(page, compte);
  return page;
}
