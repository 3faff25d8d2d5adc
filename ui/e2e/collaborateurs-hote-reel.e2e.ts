// Two colleagues' phones against the real main device: a change kept offline never overwrites a
// colleague's without a conflict, and never leaves in the name of whoever signs in next on the
// same phone. Everything typed with the keyboard.
import { expect, test, type Browser, type Page } from "@playwright/test";
import { MESSAGES } from "../src/collab/client/messages";
import { ATTENTE_CONNEXION_MS, banniereEquipe, connexionDirecte } from "./connexion-wifi";
import { lancerHoteWifi, type CompteDeTest, type Fiche, type HoteWifi } from "./hote-wifi";

const TABLE = "abonnes_salle_fitness";
const MODULE = "Adhérents & Abonnements mensuels";
const awa: CompteDeTest = { id: "c-awa", identifiant: "awa", nom_complet: "Awa Coach", role: "gestionnaire", pin: "482913", motDePasse: "salle-2026" };
const bob: CompteDeTest = { id: "c-bob", identifiant: "bob", nom_complet: "Bob Accueil", role: "gestionnaire", pin: "135790", motDePasse: "accueil-26" };
const clarisse: Fiche = {
  id: "abo-clarisse",
  op_uuid: "op-abo-clarisse",
  version_enregistrement: 1,
  cree_le: "2026-01-05T08:00:00.000Z",
  modifie_le: "2026-01-05T08:00:00.000Z",
  est_exemple: false,
  est_formation: false,
  code_abonne: "ABO-2026-0001",
  date_debut: "05/01/2026",
  nom_client: "Mme Clarisse Mboungou",
  telephone_client: "06 555 12 34",
  formule_gym: "Mensuel Muscu + Cardio",
  date_echeance: "05/02/2026",
  montant_attendu: 15000,
  montant_verse: 15000,
  statut: "Actif à jour",
  observations: "",
};

let hote: HoteWifi | undefined;
test.afterEach(async () => {
  await hote?.fermer();
  hote = undefined;
});

async function telephone(browser: Browser, url: string, compte: CompteDeTest) {
  const contexte = await browser.newContext();
  const page = await contexte.newPage();
  await page.goto(`${url}/`);
  await connexionDirecte(page, compte);
  await page.getByRole("button", { name: MODULE }).first().click();
  await expect(page.getByRole("heading", { name: MODULE })).toBeVisible();
  return { contexte, page };
}

/** Opens the record's form, replaces its notes by typing, and saves. */
async function modifierObservations(page: Page, texte: string, message: string) {
  await page.getByRole("row").filter({ hasText: "Mme Clarisse Mboungou" }).getByRole("button", { name: "Modifier" }).click();
  const observations = page.getByLabel("Créneau habituel & antécédents");
  await observations.click();
  await page.keyboard.press("ControlOrMeta+A");
  await page.keyboard.type(texte);
  await page.getByRole("button", { name: "Mettre à jour" }).click();
  await expect(page.getByText(message)).toBeVisible();
}

test("a record edited twice offline meets the colleague's version saved meanwhile as a conflict, not an overwrite", async ({ browser }) => {
  test.setTimeout(180_000);
  hote = await lancerHoteWifi({ comptes: [awa, bob], tables: { [TABLE]: [clarisse] } });
  const a = await telephone(browser, hote.url, awa);
  const b = await telephone(browser, hote.url, bob);

  await a.contexte.setOffline(true);
  await modifierObservations(a.page, "Mardi 18 h, version d'Awa", MESSAGES.horsLigne);
  await expect(a.page.getByText(/1 modification\(s\) gardée\(s\) sur ce téléphone/)).toBeVisible();
  await modifierObservations(a.page, "Jeudi 7 h, version d'Awa corrigée", MESSAGES.horsLigne);
  await expect(a.page.getByText(/1 modification\(s\) gardée\(s\) sur ce téléphone/)).toBeVisible();

  await modifierObservations(b.page, "Samedi 9 h, version de Bob", "Modifications enregistrées.");

  await a.contexte.setOffline(false);
  const dialogue = a.page.getByRole("dialog", { name: "Résolution de conflit de synchronisation" });
  await expect(dialogue).toBeVisible({ timeout: 15_000 });
  await expect(dialogue).toContainText("Jeudi 7 h, version d'Awa corrigée");
  await expect(dialogue).toContainText("Samedi 9 h, version de Bob");

  const tire = await hote.tirer();
  expect(tire.mutations.map((m) => `${String(m.utilisateur)}: ${String((m.record as Fiche | undefined)?.observations)}`)).toEqual(["bob: Samedi 9 h, version de Bob"]);
  await a.contexte.close();
  await b.contexte.close();
});

test("a revoked colleague's change kept on a shared phone is shown to the next account and never sent in its name", async ({ page, context }) => {
  test.setTimeout(180_000);
  hote = await lancerHoteWifi({ comptes: [awa, bob], tables: { [TABLE]: [clarisse] } });
  await page.goto(`${hote.url}/`);
  await connexionDirecte(page, awa);
  await page.getByRole("button", { name: MODULE }).first().click();

  await context.setOffline(true);
  await modifierObservations(page, "Changement d'Awa hors ligne", MESSAGES.horsLigne);
  await expect(page.getByText(/Appareil maître injoignable · Awa Coach/)).toBeVisible();
  await expect(page.getByText(/1 modification\(s\) gardée\(s\) sur ce téléphone, envoyée\(s\) depuis cette adresse \(127\.0\.0\.1:\d+\) dès son retour/)).toBeVisible();

  // The owner deactivates Awa's account while her phone is away.
  await hote.pousser({ comptes: [{ ...awa, actif: false }, bob] });
  await context.setOffline(false);
  await expect(page.getByRole("heading", { name: "Rejoindre l'équipe" })).toBeVisible({ timeout: 15_000 });

  await connexionDirecte(page, bob);
  const enSouffrance = page.getByText("1 modification(s) de Awa Coach en attente — non envoyées");
  await expect(enSouffrance).toBeVisible();
  // Several of Bob's cycles, a manual one and a reload: Awa's change stays where it is.
  await page.getByRole("button", { name: "Synchroniser" }).click();
  await page.waitForTimeout(9_000);
  await page.reload();
  await expect(banniereEquipe(page, bob)).toBeVisible({ timeout: ATTENTE_CONNEXION_MS });
  await expect(enSouffrance).toBeVisible();

  const tire = await hote.tirer();
  expect(tire.mutations.filter((m) => m.utilisateur === "bob")).toEqual([]);
  expect(tire.mutations).toEqual([]);
  // Kept under Awa's account and this main device's identifier, as the server gave it.
  const { appareil_maitre: appareil } = (await (await fetch(`${hote.url}/api/wifi/info`)).json()) as { appareil_maitre: string };
  expect(appareil).toMatch(/^[0-9a-f]{32}$/);
  const files = JSON.parse((await page.evaluate(() => localStorage.getItem("keldra-wifi-offline-queues"))) ?? "[]") as Fiche[];
  expect(files.map((f) => [f.appareil, f.compte_id, f.nom, (f.mutations as Fiche[]).length])).toEqual([[appareil, "c-awa", "Awa Coach", 1]]);
});
