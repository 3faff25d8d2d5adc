// A coach keeps working while the main device is off; once it starts again it serves on the same
// address, so the phone's page (and the changes it keeps for that address) reaches it again.
import { expect, test } from "@playwright/test";
import { lancerHoteWifi, type CompteDeTest, type HoteWifi } from "./hote-wifi";

const MODULE = "Adhérents & Abonnements mensuels";
const awa: CompteDeTest = { id: "c-awa", identifiant: "awa", nom_complet: "Awa Coach", role: "operateur", pin: "482913", motDePasse: "salle-2026" };
const invitation = (code: string) => ({
  code,
  collaborateur_id: awa.id,
  identifiant: awa.identifiant,
  nom_complet: awa.nom_complet,
  statut: "active",
  expire_le_ms: Date.now() + 15 * 60_000,
});

let hote: HoteWifi | undefined;
test.afterEach(async () => {
  await hote?.fermer();
  hote = undefined;
});

test("a restarted main device keeps its address and receives the change the phone kept meanwhile", async ({ page }) => {
  test.setTimeout(120_000);
  hote = await lancerHoteWifi({ comptes: [awa], invitations: [invitation("615243")] });
  const { url, port, dossier } = hote;

  await page.goto(`${url}/rejoindre-equipe?invite=615243`);
  await page.getByRole("button", { name: "Valider le code d'invitation" }).click();
  await page.getByLabel("Mot de passe personnel *").pressSequentially(awa.motDePasse ?? "");
  await page.getByLabel("Code PIN personnel à 6 chiffres *").pressSequentially(awa.pin);
  // The screens' code comes from the main device too: the phone fetches it once signed in.
  const codeDesEcrans = page.waitForResponse((r) => /\/assets\/EcranModule-[^/]*\.js$/.test(r.url()) && r.ok(), { timeout: 30_000 });
  await page.getByRole("button", { name: "Se connecter à l'équipe" }).click();
  await expect(page.getByText("Connecté au Wi-Fi équipe · Awa Coach (Opérateur)")).toBeVisible({ timeout: 30_000 });
  await codeDesEcrans;
  await page.waitForLoadState("networkidle");

  await hote.fermer();
  hote = undefined;

  await page.getByRole("button", { name: MODULE }).first().click();
  await page.getByRole("button", { name: "Ajouter Abonnement client" }).click();
  await page.getByLabel("Nom de l'adhérent").pressSequentially("Mme Pendant Coupure");
  await page.getByLabel("Tél. WhatsApp").pressSequentially("06 555 12 34");
  await page.getByLabel("Tarif formule (FCFA)").pressSequentially("15000");
  await page.getByLabel("Montant payé (FCFA)").pressSequentially("15000");
  await page.getByRole("button", { name: "Enregistrer", exact: true }).click();
  await expect(page.getByText("Mme Pendant Coupure").first()).toBeVisible();

  // The owner starts the application again: sharing resumes on the port it served on last.
  hote = await lancerHoteWifi({ comptes: [awa], dossier, port: 0 });
  expect(hote.port).toBe(port);

  await expect
    .poll(async () => (await hote?.tirer())?.mutations.map((m) => `${String(m.utilisateur)} ${JSON.stringify(m.record ?? {})}`).join("\n") ?? "", { timeout: 30_000 })
    .toMatch(/^awa .*Mme Pendant Coupure/);
  await expect(page.getByText("Connecté au Wi-Fi équipe · Awa Coach (Opérateur)")).toBeVisible();
});
