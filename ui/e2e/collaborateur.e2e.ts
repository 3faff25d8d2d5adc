import { expect, test, type Route } from "@playwright/test";
import { hacherSecret } from "../src/access/comptes/hachage";

const SEL = "00112233445566778899aabbccddeeff";
const PIN = "482913";
const TABLE = "abonnes_salle_fitness";
const MODULE = "Adhérents & Abonnements mensuels";
const compte = { id: "c1", identifiant: "caisse", nom_complet: "Awa Caisse", role: "operateur", actif: true, premier_acces: false };

/** The main device's Wi-Fi server as the browser meets it; the test cuts the network or revokes. */
function serveurWifi() {
  const etat = { horsLigne: false, revoque: false, revision: 1, fiches: [] as Record<string, unknown>[], connexions: [] as Record<string, unknown>[] };
  const json = (route: Route, status: number, corps: unknown) => route.fulfill({ status, contentType: "application/json; charset=utf-8", body: JSON.stringify(corps) });
  async function repondre(route: Route) {
    const requete = route.request();
    const chemin = new URL(requete.url()).pathname;
    if (etat.horsLigne && (chemin === "/api/wifi/snapshot" || chemin === "/api/wifi/mutate")) return route.abort("failed");
    if ((chemin === "/api/wifi/snapshot" || chemin === "/api/wifi/mutate") && etat.revoque) return json(route, 401, { ok: false, erreur: "Session révoquée par le Propriétaire." });
    switch (chemin) {
      case "/api/wifi/info":
        return json(route, 200, { mode_principal: true, app_nom: "KELDRA Gymora", app_version: "2.1.0", structure_nom: "Salle Atlas", revision: etat.revision });
      case "/api/wifi/rejoindre":
        return json(route, 200, { ok: true, identifiant: "caisse", nom_complet: "Awa Caisse", role: "operateur", premier_acces: false, a_mot_de_passe: false, sel_hex: SEL });
      case "/api/wifi/login":
        etat.connexions.push(requete.postDataJSON() as Record<string, unknown>);
        return json(route, 200, { ok: true, token: "a".repeat(64), compte, structure: { nomOrganisme: "Salle Atlas" }, revision: etat.revision });
      case "/api/wifi/snapshot":
        return json(route, 200, { ok: true, revision: etat.revision, structure: { nomOrganisme: "Salle Atlas" }, compte, tables: { [TABLE]: etat.fiches }, tombstones: [] });
      case "/api/wifi/mutate": {
        const mutation = requete.postDataJSON() as { record: Record<string, unknown> };
        const record = { ...mutation.record, version_enregistrement: 1 };
        etat.fiches = [...etat.fiches, record];
        etat.revision += 1;
        return json(route, 200, { ok: true, record, revision: etat.revision });
      }
      default:
        return json(route, 200, { ok: true });
    }
  }
  return { etat, repondre };
}

test("a collaborator joins with the invitation, works offline, is synchronised back and sent to the join screen when revoked", async ({ page }) => {
  const serveur = serveurWifi();
  await page.route("**/api/wifi/**", serveur.repondre);
  await page.goto("rejoindre-equipe?invite=042917");

  await expect(page.getByRole("heading", { name: "Rejoindre l'équipe" })).toBeVisible();
  await expect(page.getByText("KELDRA Gymora · Salle Atlas")).toBeVisible();
  await expect(page.getByLabel("Code d'invitation à 6 chiffres *")).toHaveValue("042917");
  await page.getByRole("button", { name: "Valider le code d'invitation" }).click();
  await page.getByLabel("Code PIN personnel à 6 chiffres *").fill(PIN);
  await page.getByRole("button", { name: "Se connecter à l'équipe" }).click();

  await expect(page.getByText("Mode collaborateur")).toBeVisible({ timeout: 20_000 });
  await expect(page.getByText("Wi-Fi synchronisé")).toBeVisible();
  await expect(page.getByText("Connecté au Wi-Fi équipe · Awa Caisse (Opérateur)")).toBeVisible();
  expect(serveur.etat.connexions[0]).toMatchObject({ identifiant: "caisse", code_invite: "042917", pin_hash_hex: await hacherSecret(PIN, SEL), mot_de_passe_hash_hex: "" });
  await expect(page.getByRole("button", { name: "Paramètres" })).toHaveCount(0);

  serveur.etat.horsLigne = true;
  await page.getByRole("button", { name: MODULE }).first().click();
  await expect(page.getByRole("heading", { name: MODULE })).toBeVisible();
  await page.getByRole("button", { name: "Ajouter Abonnement client" }).click();
  await page.getByLabel("Nom de l'adhérent").fill("M. Hors Ligne");
  await page.getByLabel("Tél. WhatsApp").fill("06 555 12 34");
  await page.getByLabel("Tarif formule (FCFA)").fill("15000");
  await page.getByLabel("Montant payé (FCFA)").fill("15000");
  await page.getByRole("button", { name: "Enregistrer", exact: true }).click();
  await expect(page.getByText(/1 modification\(s\) gardée\(s\) sur ce téléphone/)).toBeVisible();
  await expect(page.getByText(/^Appareil maître injoignable · Awa Caisse/)).toBeVisible();
  await expect(page.getByText("M. Hors Ligne").first()).toBeVisible();

  serveur.etat.horsLigne = false;
  await expect(page.getByText("Connecté au Wi-Fi équipe · Awa Caisse (Opérateur)")).toBeVisible({ timeout: 10_000 });
  await expect(page.getByText("1 opération(s) en attente")).toHaveCount(0);
  expect(serveur.etat.fiches).toHaveLength(1);
  expect(Object.values(serveur.etat.fiches[0] ?? {})).toContain("M. Hors Ligne");

  serveur.etat.revoque = true;
  await expect(page.getByRole("heading", { name: "Rejoindre l'équipe" })).toBeVisible({ timeout: 6_000 });
  await expect(page.getByText("Session révoquée par le Propriétaire.")).toBeVisible();
});
