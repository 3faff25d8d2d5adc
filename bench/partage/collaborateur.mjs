// The collaborator's side in Chromium: joining with the invitation, the first access, and cash-desk
// operations added through the form, each with the moment the server accepted its save.
import { CHROMIUM, CHROMIUM_ARGS, chromium } from "../commun/navigateur.mjs";
import { MODULE_CAISSE } from "./proprietaire.mjs";

const ATTENTE_MS = 60_000;

export async function lancerNavigateur() {
  return chromium.launch({ executablePath: CHROMIUM, args: CHROMIUM_ARGS });
}

/** Joins the team at `adresse` with `code` and opens the cash desk; the page. */
export async function rejoindre(navigateur, adresse, code, { pin, motDePasse }) {
  const page = await navigateur.newPage({ locale: "fr-FR", viewport: { width: 1280, height: 800 } });
  page.setDefaultTimeout(ATTENTE_MS);
  await page.goto(`${adresse}/rejoindre-equipe?invite=${code}`);
  await page.getByRole("button", { name: "Valider le code d'invitation" }).click();
  await page.getByText(/Invitation validée pour/).waitFor();
  await page.getByLabel("Mot de passe initial (remis par le Propriétaire) *").fill(motDePasse);
  await page.getByLabel("Code PIN initial à 6 chiffres *").fill(pin);
  await page.getByLabel("Nouveau mot de passe personnel (6+ car.) *").fill("personnel9");
  await page.getByLabel("Confirmer le nouveau mot de passe *").fill("personnel9");
  await page.getByLabel("Nouveau PIN (6 chiffres) *").fill("737373");
  await page.getByLabel("Confirmer le nouveau PIN *").fill("737373");
  await page.getByRole("button", { name: "Enregistrer mes accès et ouvrir l'application" }).click();
  await page.getByText("Connecté au Wi-Fi équipe").waitFor();
  await page.getByRole("button", { name: MODULE_CAISSE }).first().click();
  await page.getByText("CAI-2026-").first().waitFor();
  return page;
}

/**
 * Adds one operation through the form. Returns when the save was clicked and when the server's
 * answer to its mutation began (the server answers once the change is written to its state file),
 * both in ms since 1970 on this machine's clock.
 */
export async function ajouterOperation(page, ticket) {
  await page.getByRole("button", { name: "Ajouter Opération de caisse" }).click();
  const numero = page.getByLabel("N° reçu / ticket *");
  await numero.fill(ticket);
  await page.getByLabel("Client / Tiers *").fill("Passage mesuré à l'accueil");
  await page.getByLabel(/^Montant opération/).fill("2500");
  const reponse = page.waitForResponse((r) => r.url().includes("/api/wifi/mutate") && r.request().method() === "POST", { timeout: ATTENTE_MS });
  const clic = Date.now();
  await page.getByRole("button", { name: "Enregistrer", exact: true }).click();
  const recue = await reponse;
  const arrivee = Date.now();
  const corps = await recue.text();
  if (!recue.ok() || JSON.parse(corps).ok !== true) throw new Error(`mutation refusée (${recue.status()}) : ${corps}`);
  const { startTime, responseStart } = recue.request().timing();
  const acceptee = responseStart >= 0 ? startTime + responseStart : arrivee;
  await numero.waitFor({ state: "detached" });
  return { clic, acceptee };
}
