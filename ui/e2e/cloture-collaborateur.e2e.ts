// A manager closes the day from a phone over the Wi-Fi: the closing reaches the real main device,
// which stores it with its journal entry as if it had been closed there.
import { expect, test } from "@playwright/test";
import { creerProprietaire, entreesJournal, lignesStockees } from "./module-outils";
import { telephoneConnecte } from "./connexion-wifi";
import { ficheStockee, jourRegistre, lancerHoteWifi, type CompteDeTest, type HoteWifi } from "./hote-wifi";

const gerant: CompteDeTest = { id: "c-gerant", identifiant: "gerant", nom_complet: "Mme Gérante", role: "gestionnaire", pin: "482913", motDePasse: "salle-2026" };

const vente = (id: string, montant: number, mode: string) =>
  ficheStockee(id, {
    numero_ticket: `CAI-${id}`,
    date_operation: jourRegistre(),
    type_mouvement: "Entrée (Recette salle)",
    rubrique_caisse: "Séance à la journée",
    client_ou_tiers: "Client de passage",
    montant_mvt: montant,
    mode_paiement: mode,
    statut: "Encaissée",
    observations: "",
  });

let hote: HoteWifi | undefined;
test.afterEach(async () => {
  await hote?.fermer();
  hote = undefined;
});

test("a manager's phone closes the day, and the main device keeps the closing with its journal entry", async ({ browser }) => {
  test.setTimeout(180_000);
  hote = await lancerHoteWifi({ comptes: [gerant], tables: { caisse_salle_fitness: [vente("v1", 1500, "Espèces"), vente("v2", 15000, "Mobile Money")] } });
  const reel = hote;

  const phone = await telephoneConnecte(browser, reel.url, gerant);

  await phone.getByRole("button", { name: "Caisse Gym" }).first().click();
  await phone.getByRole("button", { name: "Clôture du jour" }).click();
  const ecran = phone.getByRole("region", { name: "Clôture du jour" });
  await expect(phone.getByRole("row", { name: /^Total / })).toHaveText(/16\s500 FCFA\s*0 FCFA\s*16\s500 FCFA/);
  await ecran.getByLabel("Espèces comptées").click();
  await phone.keyboard.type("1000");
  await expect(ecran.getByText("Écart : −500 FCFA")).toBeVisible();
  await ecran.getByRole("button", { name: "Clôturer la journée" }).click();
  await expect(ecran.getByText(`Journée du ${jourRegistre()} clôturée.`)).toBeVisible();
  // At once, before the phone's next refresh brings the closing back from the main device.
  await expect(ecran.getByText(/^Journée clôturée le \d\d\/\d\d\/\d{4} à \d\d:\d\d par gerant/)).toBeVisible({ timeout: 1_000 });
  await expect(ecran.getByRole("button", { name: "Clôturer la journée" })).toHaveCount(0);

  // The owner's window: its page speaks to the same host program, as the desktop shell's does.
  const bureau = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  await bureau.exposeFunction("__commandeHote", (cmd: string, args: Record<string, unknown>) => reel.commande(cmd, args));
  await bureau.addInitScript(() => {
    const appeler = (window as unknown as { __commandeHote: (c: string, a: unknown) => Promise<string | null> }).__commandeHote;
    (window as unknown as { keldraHote: unknown }).keldraHote = { invoke: (cmd: string, args: unknown) => appeler(cmd, args ?? {}), plateforme: "linux" };
  });
  const owner = await bureau.newPage();
  await creerProprietaire(owner);

  await expect.poll(async () => (await lignesStockees(owner, "clotures_caisse")).length, { timeout: 30_000 }).toBe(1);
  expect((await lignesStockees(owner, "clotures_caisse"))[0]).toMatchObject({ jour: jourRegistre(), net: 16500, tickets: 2, especes_comptees: 1000, ecart: -500, cloture_par: "gerant" });
  const entrees = await entreesJournal(owner, "CLOTURE_CAISSE");
  expect(entrees).toHaveLength(1);
  expect(JSON.parse(entrees[0]!.details)).toMatchObject({ net: 16500, ecart: -500 });
});
