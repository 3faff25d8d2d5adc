// The update screen in a plain browser: the manifest comes straight from the maker's site (here
// answered by the test), is verified against the application's key, and the install ends on the
// browser's refusal after the preventive backup.
import { createPrivateKey, generateKeyPairSync, sign, type KeyObject } from "node:crypto";
import { expect, test, type Page } from "@playwright/test";
import { IDENTITE } from "../src/identite";
import { creerProprietaire, entreesJournal } from "./module-outils";

const EMPREINTE = "0123456789abcdef".repeat(4);

function cleDuTest(): { privee: KeyObject; publique: string } {
  const { privateKey, publicKey } = generateKeyPairSync("ed25519");
  return { privee: createPrivateKey(privateKey.export({ type: "pkcs8", format: "pem" })), publique: String(publicKey.export({ format: "jwk" }).x) };
}

function manifesteSigne(privee: KeyObject) {
  const manifeste = {
    ok: true,
    latest_version: "2.2.0",
    statut_certification: "CERTIFIEE_100_POURCENT",
    sha256_binaire: EMPREINTE,
    slug: "gymora",
    version_code: 22,
    platform: "windows",
    download_url: "https://www.keldra.com/telechargements/gymora-2.2.0.exe",
    size_bytes: 52_428_800,
  };
  const texte = `${manifeste.slug}|${manifeste.latest_version}|${manifeste.version_code}|${manifeste.sha256_binaire}`;
  return { ...manifeste, signature_ed25519_v2: sign(null, Buffer.from(texte, "utf8"), privee).toString("base64url") };
}

/** The built application, as if its maker's key were the test's: the bundle's key is swapped on the way. */
async function faireConfianceA(page: Page, publique: string) {
  const [cleMaker] = IDENTITE.clesPubliquesBase64Url;
  await page.route("**/assets/*.js", async (route) => {
    const reponse = await route.fetch();
    const corps = await reponse.text();
    await route.fulfill({ response: reponse, body: corps.replaceAll(cleMaker, publique) });
  });
}

test("update screen: a signed newer version is offered, the install backs up then meets the browser's limit, a tampered manifest is refused", async ({ page }) => {
  const { privee, publique } = cleDuTest();
  await faireConfianceA(page, publique);
  let servi: object = manifesteSigne(privee);
  const demandes: string[] = [];
  await page.route("https://www.keldra.com/**", async (route) => {
    demandes.push(route.request().url());
    await route.fulfill({ status: 200, contentType: "application/json", headers: { "Access-Control-Allow-Origin": "*" }, body: JSON.stringify(servi) });
  });

  await creerProprietaire(page);
  await page.getByRole("button", { name: "Charger des exemples (5 modules)" }).click();
  await expect(page.getByText("15", { exact: true })).toBeVisible();
  await page.getByRole("button", { name: "Mises à jour", exact: true }).click();
  await expect(page.getByRole("heading", { name: "Mises à jour & Nouveautés" })).toBeVisible();
  await expect(page.getByText("Version installée : 2.1.0 · 100 % hors ligne par défaut")).toBeVisible();

  await page.getByRole("button", { name: "Vérifier les mises à jour" }).click();
  const carte = page.getByRole("region", { name: "Nouvelle version 2.2.0" });
  await expect(carte.getByRole("heading", { name: "Nouvelle version 2.2.0 prête à installer" })).toBeVisible();
  await expect(carte.getByText("Empreinte vérifiée : 0123456789abcdef… · Taille : 50,0 Mo")).toBeVisible();
  await expect(page.getByText(/^Nouvelle version 2\.2\.0 disponible et vérifiée\./)).toBeVisible();
  expect(demandes).toEqual(["https://www.keldra.com/wp-json/keldra/v2/update/manifest?app=gymora&current=2.1.0&platform=web"]);
  await expect(page.getByText(/ · Dernière vérification : \d\d\/\d\d\/\d{4}$/)).toBeVisible();

  await carte.getByRole("button", { name: "Télécharger et installer v2.2.0" }).click();
  await expect(page.getByRole("alert")).toHaveText("Échec de la mise à jour Windows : Support natif indisponible.");
  expect(await entreesJournal(page, "SAUVEGARDE_PREVENTIVE_MAJ")).toEqual([{ cible: "2.1.0", details: "15 fiche(s) protégées" }]);
  expect(await entreesJournal(page, "INSTALLATION_MAJ_VERIFIEE")).toEqual([]);

  servi = { ...manifesteSigne(privee), download_url: "https://www.keldra.com/autre.exe", sha256_binaire: "f".repeat(64) };
  await page.getByRole("button", { name: "Vérifier les mises à jour" }).click();
  await expect(page.getByRole("alert")).toHaveText("Signature numérique Ed25519 refusée par votre application.");
  await expect(carte).toHaveCount(0);

  // The release notes, filtered.
  await page.getByRole("tab", { name: "Corrections" }).click();
  await expect(page.getByText("1 point", { exact: true })).toBeVisible();
  await expect(page.getByText("Version 2.1.0 — 01/12/2026 (Version actuelle)")).toBeVisible();
});
