// The morning's follow-up as an owner does it: the dashboard says who to remind, the reminder goes
// out by WhatsApp to the member's own number, and a renewal writes the subscription and the cash
// entry together. Everything typed with the keyboard.
import { expect, test, type Page } from "@playwright/test";
import { dateDuJour, finDePeriode, jourDe } from "../src/data/formats/jours";
import { creerProprietaire, entreesJournal, entrerCommeLecteur, lignesStockees } from "./module-outils";

const MODULE = "Adhérents & Abonnements mensuels";
const ABONNES = "abonnes_salle_fitness";
const CAISSE = "caisse_salle_fitness";
const NB = "\u00a0";

/** The local calendar date `decalage` days from today, as the application writes dates. */
function jour(decalage: number): string {
  const d = new Date();
  d.setDate(d.getDate() + decalage);
  return `${String(d.getDate()).padStart(2, "0")}/${String(d.getMonth() + 1).padStart(2, "0")}/${d.getFullYear()}`;
}

async function taperDate(page: Page, champ: string, valeur: string) {
  await page.getByRole("textbox", { name: champ, exact: true }).click();
  await page.keyboard.press("ControlOrMeta+a");
  await page.keyboard.type(valeur);
}

async function abonnement(page: Page, nom: string, debut: number, fin: number, tarif: string, paye: string) {
  await page.getByRole("button", { name: "Ajouter Abonnement client" }).click();
  for (const [champ, valeur] of [
    ["Nom de l'adhérent", nom],
    ["Tél. WhatsApp", "06 555 12 34"],
    ["Tarif formule (FCFA)", tarif],
    ["Montant payé (FCFA)", paye],
  ]) {
    await page.getByLabel(champ).click();
    await page.keyboard.type(valeur);
  }
  await taperDate(page, "Date début", jour(debut));
  await taperDate(page, "Fin abonnement", jour(fin));
  await page.getByRole("button", { name: "Enregistrer", exact: true }).click();
  await expect(page.getByText("Enregistrement créé avec succès.")).toBeVisible();
}

const carte = (page: Page) => page.getByRole("region", { name: "À relancer" });
const groupe = (page: Page, titre: string) => page.getByRole("region", { name: new RegExp(`^${titre}`) });

test("the dashboard counts, a WhatsApp reminder with its record, a renewal writing the subscription and the cash entry", async ({ page }) => {
  test.setTimeout(120_000);
  await page.setViewportSize({ width: 1280, height: 800 });
  await page.context().route("https://wa.me/**", (route) => route.fulfill({ status: 200, contentType: "text/html", body: "<p>WhatsApp</p>" }));
  await creerProprietaire(page);
  await page.getByRole("button", { name: MODULE }).first().click();
  await abonnement(page, "Mme Awa Bientôt", -27, 3, "15000", "10000");
  await abonnement(page, "M. Paul Parti", -42, -12, "12000", "12000");
  await abonnement(page, "Mme Zoé Tranquille", -5, 60, "40000", "40000");
  const filtre = page.getByLabel("Filtrer par statut ou situation");
  for (const [situation, nom] of [
    ["Impayés", "Mme Awa Bientôt"],
    ["Expire ≤ 7 j", "Mme Awa Bientôt"],
    ["Expirés", "M. Paul Parti"],
  ]) {
    await filtre.selectOption(situation);
    await expect(page.getByRole("row").filter({ hasText: /ABO-/ })).toHaveCount(1);
    await expect(page.getByRole("row").filter({ hasText: /ABO-/ })).toContainText(nom);
  }
  await filtre.selectOption("Tous");

  await page.getByRole("navigation", { name: "Navigation principale" }).getByRole("button", { name: "Accueil", exact: true }).click();
  await expect(carte(page)).toContainText("1 abonnement(s) expirent sous 7 jours");
  await expect(carte(page)).toContainText("1 expiré(s) depuis moins de 30 jours");
  await expect(carte(page)).toContainText(`1 solde(s) dû(s) — 5${NB}000 FCFA`);
  await carte(page).getByRole("button", { name: "Voir les relances" }).click();

  const bientot = groupe(page, "Expirent sous 7 jours");
  await expect(bientot.getByRole("listitem")).toHaveCount(1);
  await expect(bientot).toContainText("Mme Awa Bientôt");
  await expect(bientot).toContainText("dans 3 jours");
  await expect(groupe(page, "Expirés depuis moins de 30 jours")).toContainText("expiré depuis 12 jours");
  await expect(groupe(page, "Soldes dus")).toContainText(`Reste à solder : 5${NB}000 FCFA`);

  const ouverture = page.context().waitForEvent("page");
  await bientot.getByRole("button", { name: "WhatsApp — Mme Awa Bientôt" }).click();
  const whatsapp = await ouverture;
  await whatsapp.waitForLoadState();
  const lien = new URL(whatsapp.url());
  expect(`${lien.origin}${lien.pathname}`).toBe("https://wa.me/242065551234");
  expect(lien.searchParams.get("text")).toBe(
    `Bonjour Mme Awa Bientôt, votre abonnement Mensuel Muscu + Cardio chez Mon Entreprise se termine le ${jour(3)}. Reste à régler : 5${NB}000 FCFA. À bientôt !`,
  );
  await whatsapp.close();
  await expect(bientot).toContainText(new RegExp(`relancé le ${jour(0).slice(0, 5)} par `));
  const [abonneAwa] = (await lignesStockees(page, ABONNES)).filter((f) => f["nom_client"] === "Mme Awa Bientôt");
  expect(await lignesStockees(page, "relances")).toMatchObject([{ abonnement_id: abonneAwa?.["id"], genre: "echeance", nom_client: "Mme Awa Bientôt" }]);
  expect(await entreesJournal(page, "RELANCE_WHATSAPP")).toMatchObject([{ cible: `${ABONNES}:${String(abonneAwa?.["id"])}` }]);

  // The same member again the same day is asked for first.
  await bientot.getByRole("button", { name: "WhatsApp — Mme Awa Bientôt" }).click();
  await expect(page.getByRole("alertdialog", { name: "Déjà relancé aujourd'hui" })).toBeVisible();
  await page.getByRole("button", { name: "Ne pas relancer" }).click();
  expect(await lignesStockees(page, "relances")).toHaveLength(1);

  // Several chosen rows go out one tap each; the member already reminded today is passed over.
  await groupe(page, "Expirés depuis moins de 30 jours").getByRole("checkbox", { name: "Choisir M. Paul Parti" }).check();
  await groupe(page, "Soldes dus").getByRole("checkbox", { name: "Choisir Mme Awa Bientôt" }).check();
  await page.getByRole("button", { name: "Relancer la sélection (2)" }).click();
  await expect(page.getByText("1 ligne(s) sans numéro utilisable ou déjà relancée(s) aujourd'hui : passée(s).")).toBeVisible();
  const tournee = page.getByRole("status").filter({ hasText: "Relance de M. Paul Parti — encore 1 à envoyer." });
  const deuxieme = page.context().waitForEvent("page");
  await tournee.getByRole("button", { name: "Ouvrir WhatsApp" }).click();
  const lienExpire = new URL((await deuxieme).url());
  expect(lienExpire.searchParams.get("text")).toBe(
    `Bonjour M. Paul Parti, votre abonnement Mensuel Muscu + Cardio chez Mon Entreprise a pris fin le ${jour(-12)}. Nous serons heureux de vous revoir : pensez à le renouveler. À bientôt !`,
  );
  await expect(tournee).toHaveCount(0);
  await expect(groupe(page, "Expirés depuis moins de 30 jours")).toContainText(new RegExp(`relancé le ${jour(0).slice(0, 5)} par `));
  expect((await lignesStockees(page, "relances")).map((r) => r["genre"]).sort()).toEqual(["echeance", "expiration"]);

  // Ended 12 days ago: the renewal starts today, for the formula's month, at its last price.
  await groupe(page, "Expirés depuis moins de 30 jours").getByRole("button", { name: "Renouveler — M. Paul Parti" }).click();
  const dialogue = page.getByRole("dialog", { name: "Renouveler — M. Paul Parti" });
  await expect(dialogue.getByLabel("Début")).toHaveValue(jour(0));
  await expect(dialogue.getByLabel("Tarif formule (FCFA)")).toHaveValue("40000");
  await dialogue.getByLabel("Tarif formule (FCFA)").click();
  await page.keyboard.press("ControlOrMeta+a");
  await page.keyboard.type("12000");
  await dialogue.getByLabel("Montant payé maintenant (FCFA)").click();
  await page.keyboard.press("ControlOrMeta+a");
  await page.keyboard.type("12000");
  await dialogue.getByLabel("Mode de paiement").selectOption("Mobile Money");
  await dialogue.getByRole("button", { name: "Renouveler" }).click();
  await expect(page.getByText(/^Abonnement de M\. Paul Parti renouvelé jusqu'au /)).toBeVisible();

  const [paul] = (await lignesStockees(page, ABONNES)).filter((f) => f["nom_client"] === "M. Paul Parti");
  expect(paul).toMatchObject({ date_debut: jour(0), montant_attendu: 12000, montant_verse: 12000, statut: "Actif à jour", version_enregistrement: 2 });
  const caisse = await lignesStockees(page, CAISSE);
  expect(caisse).toMatchObject([
    {
      type_mouvement: "Entrée (Recette salle)",
      rubrique_caisse: "Abonnement mensuel",
      client_ou_tiers: "M. Paul Parti",
      montant_mvt: 12000,
      mode_paiement: "Mobile Money",
      observations: expect.stringContaining(`carte ${String(paul?.["code_abonne"])}`),
    },
  ]);
  expect(await entreesJournal(page, "MODIFICATION")).toEqual([{ cible: `${ABONNES}:${String(paul?.["id"])}`, details: "version=2" }]);
  expect((await entreesJournal(page, "CREATION")).map((e) => e.cible)).toContain(`${CAISSE}:${String(caisse[0]?.["id"])}`);
  await expect(groupe(page, "Expirés depuis moins de 30 jours")).toContainText("Personne pour l'instant.");

  await page.getByRole("button", { name: "Reçu de caisse" }).click();
  await expect(page.getByText(/douze mille/i).first()).toBeVisible();
  await page.keyboard.press("Escape");

  // The same renewal from the subscription's own record, carrying what is still owed.
  await page.goto("./");
  await page.getByRole("button", { name: MODULE }).first().click();
  await page.getByRole("row").filter({ hasText: "Mme Awa Bientôt" }).getByRole("button", { name: "Ouvrir" }).click();
  await page.getByRole("button", { name: "Renouveler", exact: true }).click();
  const depuisFiche = page.getByRole("dialog", { name: "Renouveler — Mme Awa Bientôt" });
  await expect(depuisFiche).toContainText(`solde précédent reporté : 5${NB}000 FCFA`);
  await expect(depuisFiche.getByLabel("Début")).toHaveValue(jour(4));
  await depuisFiche.getByLabel("Tarif formule (FCFA)").click();
  await page.keyboard.press("ControlOrMeta+a");
  await page.keyboard.type("15000");
  await expect(depuisFiche.getByLabel("Montant payé maintenant (FCFA)")).toHaveValue("20000");
  await depuisFiche.getByRole("button", { name: "Renouveler" }).click();
  await expect(page.getByText(/^Abonnement de Mme Awa Bientôt renouvelé jusqu'au /)).toBeVisible();
  expect((await lignesStockees(page, ABONNES)).filter((f) => f["nom_client"] === "Mme Awa Bientôt")).toMatchObject([
    { date_debut: jour(4), montant_attendu: 20000, montant_verse: 20000, statut: "Actif à jour", version_enregistrement: 2 },
  ]);
  expect((await lignesStockees(page, CAISSE)).map((c) => c["montant_mvt"]).sort()).toEqual([12000, 20000]);
});

test("the owner's prices and lengths are proposed from the last ones charged, then renewals use those saved", async ({ page }) => {
  test.setTimeout(120_000);
  await page.setViewportSize({ width: 1280, height: 800 });
  await creerProprietaire(page);
  await page.getByRole("button", { name: MODULE }).first().click();
  await abonnement(page, "M. Paul Parti", -42, -12, "12000", "12000");

  await page.getByRole("button", { name: "Paramètres", exact: true }).click();
  await page.getByRole("tab", { name: "Tarifs" }).click();
  const tarifs = page.locator(".keldra-tarifs");
  await expect(tarifs.getByText("Valeurs proposées d'après vos derniers abonnements : vérifiez-les puis enregistrez.")).toBeVisible();
  await expect(tarifs.getByLabel("Prix — Mensuel Muscu + Cardio")).toHaveValue("12000");
  await expect(tarifs.getByLabel("Durée (mois) — Trimestriel Fidélité")).toHaveValue("3");
  await tarifs.getByLabel("Prix — Mensuel Muscu + Cardio").click();
  await page.keyboard.press("ControlOrMeta+a");
  await page.keyboard.type("14000");
  await tarifs.getByLabel("Durée (mois) — Mensuel Muscu + Cardio").click();
  await page.keyboard.press("ControlOrMeta+a");
  await page.keyboard.type("2");
  await tarifs.getByRole("button", { name: "Enregistrer les tarifs" }).click();
  await expect(tarifs.getByText("Tarifs des formules enregistrés.")).toBeVisible();
  expect(await entreesJournal(page, "MAJ_PARAMETRES")).toContainEqual({ cible: "tarifs_formules", details: "formules=6" });

  await page.getByRole("navigation", { name: "Navigation principale" }).getByRole("button", { name: "Relances", exact: true }).click();
  await page.getByRole("button", { name: "Renouveler — M. Paul Parti" }).click();
  const dialogue = page.getByRole("dialog", { name: "Renouveler — M. Paul Parti" });
  await expect(dialogue.getByLabel("Tarif formule (FCFA)")).toHaveValue("14000");
  await expect(dialogue.getByLabel("Début")).toHaveValue(jour(0));
  // Two months, as saved, where the formula usually runs one.
  const deuxMois = dateDuJour(finDePeriode(jourDe(jour(0)) as number, 2));
  await expect(dialogue.getByLabel("Fin")).toHaveValue(deuxMois);
  await dialogue.getByRole("button", { name: "Annuler" }).click();

  // A new subscription's form proposes them too.
  await page.getByRole("navigation", { name: "Navigation principale" }).getByRole("button", { name: MODULE, exact: true }).click();
  await page.getByRole("button", { name: "Ajouter Abonnement client" }).click();
  await expect(page.getByLabel("Tarif formule (FCFA)")).toHaveValue(/^14\s?000$/);
  await expect(page.getByRole("textbox", { name: "Fin abonnement", exact: true })).toHaveValue(deuxMois);
});

test("a payment toward a balance lowers it and enters the cash desk; a reader sees the lists without the actions", async ({ page }) => {
  test.setTimeout(120_000);
  await page.setViewportSize({ width: 390, height: 844 });
  await creerProprietaire(page);
  await page.getByRole("button", { name: "Menu principal" }).click();
  await page.locator(".keldra-tiroir__entree", { hasText: MODULE }).first().click();
  await abonnement(page, "Mme Awa Bientôt", -27, 3, "15000", "10000");
  await page.getByRole("button", { name: "Menu principal" }).click();
  await page.locator(".keldra-tiroir__entree", { hasText: "Relances" }).first().click();

  await groupe(page, "Soldes dus").getByRole("button", { name: "Encaisser — Mme Awa Bientôt" }).click();
  const dialogue = page.getByRole("dialog", { name: "Encaisser — Mme Awa Bientôt" });
  await expect(dialogue.getByLabel("Montant encaissé (FCFA)")).toHaveValue("5000");
  await expect(dialogue.getByLabel("Montant encaissé (FCFA)")).toBeFocused();
  await page.keyboard.press("ControlOrMeta+a");
  await page.keyboard.type("6000");
  await dialogue.getByRole("button", { name: "Encaisser" }).click();
  await expect(dialogue.getByText(`Le montant dépasse le solde dû (5${NB}000 FCFA).`)).toBeVisible();
  await dialogue.getByLabel("Montant encaissé (FCFA)").click();
  await page.keyboard.press("ControlOrMeta+a");
  await page.keyboard.type("5000");
  await page.keyboard.press("Enter");
  await expect(page.getByText("Paiement de Mme Awa Bientôt encaissé.", { exact: false })).toBeVisible();
  await expect(groupe(page, "Soldes dus")).toContainText("Personne pour l'instant.");
  expect(await lignesStockees(page, ABONNES)).toMatchObject([{ montant_verse: 15000, statut: "Actif à jour", version_enregistrement: 2 }]);
  expect(await lignesStockees(page, CAISSE)).toMatchObject([{ montant_mvt: 5000, client_ou_tiers: "Mme Awa Bientôt", observations: expect.stringMatching(/^Règlement du solde — carte ABO-/) }]);

  await entrerCommeLecteur(page, "lecteur", "135790");
  await expect(page.getByRole("region", { name: "À relancer" })).toHaveCount(0);
  await page.getByRole("button", { name: "Menu principal" }).click();
  await page.locator(".keldra-tiroir__entree", { hasText: "Relances" }).first().click();
  await expect(groupe(page, "Expirent sous 7 jours")).toContainText("Mme Awa Bientôt");
  await expect(page.getByRole("button", { name: /^(WhatsApp|Renouveler|Encaisser) — / })).toHaveCount(0);
  await expect(page.getByRole("button", { name: /^Relancer la sélection/ })).toHaveCount(0);
  await expect(page.getByRole("checkbox")).toHaveCount(0);
});
