// A collaborator's phone against the real main device: signing in again after leaving, and the first
// access, everything typed with the keyboard as a person does.
import { expect, test, type Page } from "@playwright/test";
import { lancerHoteWifi, type CompteDeTest, type HoteWifi } from "./hote-wifi";

const awa: CompteDeTest = { id: "c-awa", identifiant: "awa", nom_complet: "Awa Coach", role: "operateur", pin: "482913", motDePasse: "salle-2026" };
const bob: CompteDeTest = { id: "c-bob", identifiant: "bob", nom_complet: "Bob Accueil", role: "operateur", pin: "135790", motDePasse: "remis-1", premier_acces: true };
const invitation = (compte: CompteDeTest, code: string) => ({
  code,
  collaborateur_id: compte.id,
  identifiant: compte.identifiant,
  nom_complet: compte.nom_complet,
  statut: "active",
  expire_le_ms: Date.now() + 15 * 60_000,
});
const ATTENTE_CONNEXION_MS = 30_000;

let hote: HoteWifi | undefined;
test.afterEach(async () => {
  await hote?.fermer();
  hote = undefined;
});

async function connexionDirecte(page: Page, identifiant: string, motDePasse: string, pin: string) {
  await page.getByRole("tab", { name: "Connexion directe" }).click();
  await expect(page.getByRole("heading", { name: "Connexion collaborateur" })).toBeVisible();
  await page.getByLabel("Identifiant collaborateur *").pressSequentially(identifiant);
  await page.getByLabel("Mot de passe personnel *").pressSequentially(motDePasse);
  await page.getByLabel("Code PIN personnel à 6 chiffres *").pressSequentially(pin);
  await expect(page.getByLabel("Identifiant collaborateur *")).toHaveValue(identifiant);
  await page.getByLabel("Code PIN personnel à 6 chiffres *").press("Enter");
}

async function seDeconnecter(page: Page) {
  await page.getByRole("button", { name: "Déconnexion", exact: true }).click();
  await expect(page.getByRole("heading", { name: "Rejoindre l'équipe" })).toBeVisible();
  await expect(page.getByText("Vous avez été déconnecté de l'équipe.")).toBeVisible();
}

test("a collaborator who signed out signs in again by typing identifier, password and PIN", async ({ page }) => {
  test.setTimeout(120_000);
  hote = await lancerHoteWifi({ comptes: [awa], invitations: [invitation(awa, "615243")] });
  const banniere = page.getByText("Connecté au Wi-Fi équipe · Awa Coach (Opérateur)");

  await page.goto(`${hote.url}/rejoindre-equipe`);
  await page.getByLabel("Code d'invitation à 6 chiffres *").pressSequentially("615243");
  await page.getByRole("button", { name: "Valider le code d'invitation" }).click();
  await expect(page.getByText("Invitation validée pour Awa Coach. Saisissez vos identifiants.")).toBeVisible();
  await page.getByLabel("Mot de passe personnel *").pressSequentially(awa.motDePasse ?? "");
  await page.getByLabel("Code PIN personnel à 6 chiffres *").pressSequentially(awa.pin);
  await page.getByRole("button", { name: "Se connecter à l'équipe" }).click();
  await expect(banniere).toBeVisible({ timeout: ATTENTE_CONNEXION_MS });

  await seDeconnecter(page);
  await connexionDirecte(page, "awa", awa.motDePasse ?? "", awa.pin);
  await expect(banniere).toBeVisible({ timeout: ATTENTE_CONNEXION_MS });

  // The session belongs to the tab: a reload keeps it, a second sign-out and sign-in work the same.
  await page.reload();
  await expect(banniere).toBeVisible({ timeout: ATTENTE_CONNEXION_MS });
  await seDeconnecter(page);
  await connexionDirecte(page, "awa", awa.motDePasse ?? "", awa.pin);
  await expect(banniere).toBeVisible({ timeout: ATTENTE_CONNEXION_MS });
});

test("a phone without WebCrypto makes its first access, a wrong initial PIN costing one refusal, then signs in with its new secrets", async ({ page }) => {
  test.setTimeout(120_000);
  // As on the main device's plain http:// address from a phone: the page has no WebCrypto.
  await page.addInitScript(() => {
    Object.defineProperty(globalThis.crypto, "subtle", { value: undefined });
  });
  hote = await lancerHoteWifi({ comptes: [bob], invitations: [invitation(bob, "270514")] });
  const banniere = page.getByText("Connecté au Wi-Fi équipe · Bob Accueil (Opérateur)");
  const envoyer = page.getByRole("button", { name: "Enregistrer mes accès et ouvrir l'application" });

  await page.goto(`${hote.url}/rejoindre-equipe?invite=270514`);
  expect(await page.evaluate(() => globalThis.crypto.subtle)).toBeUndefined();
  await page.getByRole("button", { name: "Valider le code d'invitation" }).click();
  await expect(page.getByText("Invitation validée pour Bob Accueil. Connectez-vous et personnalisez immédiatement votre mot de passe et votre PIN.")).toBeVisible();
  await page.getByLabel("Mot de passe initial (remis par le Propriétaire) *").pressSequentially(bob.motDePasse ?? "");
  await page.getByLabel("Code PIN initial à 6 chiffres *").pressSequentially("135791");
  await page.getByLabel("Nouveau mot de passe personnel (6+ car.) *").pressSequentially("Bob perso 26");
  await page.getByLabel("Confirmer le nouveau mot de passe *").pressSequentially("Bob perso 26");
  await page.getByLabel("Nouveau PIN (6 chiffres) *").pressSequentially("864209");
  await page.getByLabel("Confirmer le nouveau PIN *").pressSequentially("864209");
  await envoyer.click();
  await expect(page.getByText(/^Vérification du (PIN|mot de passe)… [12]\/2$/)).toBeVisible();
  await expect(page.getByRole("alert")).toHaveText("Code PIN incorrect.", { timeout: ATTENTE_CONNEXION_MS });

  const pin = page.getByLabel("Code PIN initial à 6 chiffres *");
  await pin.press("Control+a");
  await pin.pressSequentially(bob.pin);
  await expect(pin).toHaveValue(bob.pin);
  await envoyer.click();
  await expect(banniere).toBeVisible({ timeout: ATTENTE_CONNEXION_MS });

  await seDeconnecter(page);
  await connexionDirecte(page, "bob", "Bob perso 26", "864209");
  await expect(banniere).toBeVisible({ timeout: ATTENTE_CONNEXION_MS });
});
