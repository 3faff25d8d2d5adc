// A coach reminds and renews a member from a phone over the Wi-Fi, at the owner's prices and
// lengths: the reminder, the subscription and the cash entry go to the real main device as
// mutations, and the owner's registers, journal and follow-up list take them.
import { expect, test, type Page } from "@playwright/test";
import { dateDuJour, finDePeriode, jourDe } from "../src/data/formats/jours";
import { creerProprietaire, lignesStockees } from "./module-outils";
import { telephoneConnecte } from "./connexion-wifi";
import { ficheStockee, jourRegistre, lancerHoteWifi, type CompteDeTest, type HoteWifi } from "./hote-wifi";

const ABONNES = "abonnes_salle_fitness";
const CAISSE = "caisse_salle_fitness";
const NB = "\u00a0";
const awa: CompteDeTest = { id: "c-awa", identifiant: "awa", nom_complet: "Awa Coach", role: "operateur", pin: "482913", motDePasse: "salle-2026" };

const paul = ficheStockee("abo-paul", {
  code_abonne: "ABO-2026-0042",
  date_debut: jourRegistre(-42),
  nom_client: "M. Paul Parti",
  telephone_client: "06 555 12 34",
  formule_gym: "Mensuel Muscu + Cardio",
  date_echeance: jourRegistre(-12),
  montant_attendu: 12000,
  montant_verse: 12000,
  statut: "Actif à jour",
  observations: "",
});

let hote: HoteWifi | undefined;
test.afterEach(async () => {
  await hote?.fermer();
  hote = undefined;
});

async function taper(page: Page, libelle: string, texte: string) {
  await page.getByLabel(libelle).click();
  await page.keyboard.press("ControlOrMeta+a");
  await page.keyboard.type(texte);
}

test("a renewal from a collaborator's phone reaches the owner's registers and follow-up list", async ({ browser }) => {
  test.setTimeout(180_000);
  // The owner's prices and lengths reach the phone: a month's formula saved at 14 000 FCFA for two months.
  const tarifs = { "Mensuel Muscu + Cardio": { prix: 14000, mois: 2 } };
  hote = await lancerHoteWifi({ comptes: [awa], tables: { [ABONNES]: [paul] }, parametres: { tarifs_formules: tarifs } });
  const reel = hote;

  const phone = await telephoneConnecte(browser, reel.url, awa);
  const telephone = phone.context();
  await expect(phone.getByRole("region", { name: "À relancer" })).toContainText("1 expiré(s) depuis moins de 30 jours");

  await phone.getByRole("button", { name: "Menu principal" }).click();
  await phone.locator(".keldra-tiroir__entree", { hasText: "Relances" }).first().click();

  // The reminder sent from the phone is recorded on the main device, in the coach's name.
  await telephone.route("https://wa.me/**", (route) => route.fulfill({ status: 200, contentType: "text/html", body: "<p>WhatsApp</p>" }));
  const ouverture = telephone.waitForEvent("page");
  await phone.getByRole("button", { name: "WhatsApp — M. Paul Parti" }).click();
  expect(new URL((await ouverture).url()).pathname).toBe("/242065551234");
  await expect(phone.getByText("Relance de M. Paul Parti enregistrée. Appuyez sur Envoyer dans WhatsApp.")).toBeVisible();

  await phone.getByRole("button", { name: "Renouveler — M. Paul Parti" }).click();
  const dialogue = phone.getByRole("dialog", { name: "Renouveler — M. Paul Parti" });
  await expect(dialogue.getByLabel("Début")).toHaveValue(jourRegistre(0));
  await expect(dialogue.getByLabel("Tarif formule (FCFA)")).toHaveValue("14000");
  const deuxMois = dateDuJour(finDePeriode(jourDe(jourRegistre(0)) as number, 2));
  await expect(dialogue.getByLabel("Fin")).toHaveValue(deuxMois);
  await taper(phone, "Montant payé maintenant (FCFA)", "8000");
  await dialogue.getByRole("button", { name: "Renouveler" }).click();
  await expect(phone.getByText(/^Abonnement de M\. Paul Parti renouvelé jusqu'au .* Entrée de caisse CAI-/)).toBeVisible();
  await expect(phone.getByRole("button", { name: "Reçu de caisse" })).toHaveCount(0);
  await expect(phone.getByRole("region", { name: /^Soldes dus/ })).toContainText(`Reste à solder : 6${NB}000 FCFA`);

  // A new subscription's form on the phone proposes them too.
  await phone.getByRole("button", { name: "Menu principal" }).click();
  await phone.getByRole("button", { name: "Adhérents & Abonnements mensuels" }).first().click();
  await phone.getByRole("button", { name: "Ajouter Abonnement client" }).click();
  await expect(phone.getByLabel("Tarif formule (FCFA)")).toHaveValue(/^14\s?000$/);
  await expect(phone.getByRole("textbox", { name: "Fin abonnement", exact: true })).toHaveValue(deuxMois);

  // The owner's window: its page speaks to the same host program, as the desktop shell's does.
  const bureau = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  await bureau.exposeFunction("__commandeHote", (cmd: string, args: Record<string, unknown>) => reel.commande(cmd, args));
  await bureau.addInitScript(() => {
    const appeler = (window as unknown as { __commandeHote: (c: string, a: unknown) => Promise<string | null> }).__commandeHote;
    (window as unknown as { keldraHote: unknown }).keldraHote = { invoke: (cmd: string, args: unknown) => appeler(cmd, args ?? {}), plateforme: "linux" };
  });
  const owner = await bureau.newPage();
  await creerProprietaire(owner);

  await expect.poll(async () => (await lignesStockees(owner, CAISSE)).length, { timeout: 30_000 }).toBe(1);
  expect(await lignesStockees(owner, CAISSE)).toMatchObject([{ client_ou_tiers: "M. Paul Parti", montant_mvt: 8000, observations: expect.stringContaining("carte ABO-2026-0042") }]);
  expect(await lignesStockees(owner, ABONNES)).toMatchObject([
    { id: "abo-paul", code_abonne: "ABO-2026-0042", date_debut: jourRegistre(0), date_echeance: deuxMois, montant_attendu: 14000, montant_verse: 8000, statut: "Acompte versé" },
  ]);
  expect(await lignesStockees(owner, "relances")).toMatchObject([{ abonnement_id: "abo-paul", genre: "expiration", compte: "awa" }]);
  const journalRelances = (await lignesStockees(owner, "journal")).filter((e) => e["action"] === "RELANCE_WHATSAPP");
  expect(journalRelances).toMatchObject([{ utilisateur: "awa", cible: "abonnes_salle_fitness:abo-paul", details: expect.stringMatching(/^relances:\S+ genre=expiration$/) }]);
  await owner.getByRole("navigation", { name: "Navigation principale" }).getByRole("button", { name: "Relances", exact: true }).click();
  await expect(owner.getByRole("region", { name: /^Soldes dus/ })).toContainText("M. Paul Parti");
  await expect(owner.getByRole("region", { name: /^Expirés depuis moins de 30 jours/ })).toContainText("Personne pour l'instant.");
  await telephone.close();
  await bureau.close();
});
