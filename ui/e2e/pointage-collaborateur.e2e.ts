// A coach checks a member in from a phone over the Wi-Fi: the visit goes to the real main device
// as a mutation, and the owner's door screen and dashboard count it.
import { expect, test } from "@playwright/test";
import { creerProprietaire, lignesStockees } from "./module-outils";
import { telephoneConnecte } from "./connexion-wifi";
import { ficheStockee, jourRegistre, lancerHoteWifi, type CompteDeTest, type HoteWifi } from "./hote-wifi";

const awa: CompteDeTest = { id: "c-awa", identifiant: "awa", nom_complet: "Awa Coach", role: "operateur", pin: "482913", motDePasse: "salle-2026" };

const paul = ficheStockee("abo-paul", {
  code_abonne: "ABO-2026-0042",
  date_debut: jourRegistre(-10),
  nom_client: "M. Paul Ngoma",
  telephone_client: "06 555 12 34",
  formule_gym: "Mensuel Muscu + Cardio",
  date_echeance: jourRegistre(20),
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

test("a check-in on a collaborator's phone reaches the owner's visits", async ({ browser }) => {
  test.setTimeout(180_000);
  hote = await lancerHoteWifi({ comptes: [awa], tables: { abonnes_salle_fitness: [paul] } });
  const reel = hote;

  const phone = await telephoneConnecte(browser, reel.url, awa);

  await phone.getByRole("button", { name: "Menu principal" }).click();
  await phone.locator(".keldra-tiroir__entree", { hasText: "Pointage" }).first().click();
  const champ = phone.getByLabel("N° de carte ou nom du membre");
  await expect(champ).toBeFocused();
  await phone.keyboard.type("abo-2026-0042");
  await phone.keyboard.press("Enter");
  await expect(phone.locator(".keldra-pointage__reponse")).toContainText(`Bienvenue Paul — abonnement valable jusqu'au ${jourRegistre(20)}`);
  await expect(phone.getByRole("heading", { name: "Passages du jour (1)" })).toBeVisible();

  // The owner's window: its page speaks to the same host program, as the desktop shell's does.
  const bureau = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  await bureau.exposeFunction("__commandeHote", (cmd: string, args: Record<string, unknown>) => reel.commande(cmd, args));
  await bureau.addInitScript(() => {
    const appeler = (window as unknown as { __commandeHote: (c: string, a: unknown) => Promise<string | null> }).__commandeHote;
    (window as unknown as { keldraHote: unknown }).keldraHote = { invoke: (cmd: string, args: unknown) => appeler(cmd, args ?? {}), plateforme: "linux" };
  });
  const owner = await bureau.newPage();
  await creerProprietaire(owner);

  await expect.poll(async () => (await lignesStockees(owner, "passages")).length, { timeout: 30_000 }).toBe(1);
  expect(await lignesStockees(owner, "passages")).toMatchObject([
    { code_abonne: "ABO-2026-0042", nom_client: "M. Paul Ngoma", resultat: "Valide", admis: true, compte: "awa", date_passage: jourRegistre(0) },
  ]);
  await expect(owner.getByText("Passages aujourd'hui : 1")).toBeVisible();
  await owner.getByRole("navigation", { name: "Navigation principale" }).getByRole("button", { name: "Pointage", exact: true }).click();
  await expect(owner.getByRole("heading", { name: "Passages du jour (1)" })).toBeVisible();
  await expect(owner.locator(".keldra-pointage__passages")).toContainText("M. Paul Ngoma");
  await phone.context().close();
  await bureau.close();
});
