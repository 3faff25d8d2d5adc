// The owner's side in the real window: the account, 20 000 cash-desk operations written straight into
// the window's database, the sharing switched on, a collaborator's invitation, and the probe that notes
// when a given text shows in the open list.
import { attendreTexte, bouton, champ, creerProprietaire } from "../../ui/e2e/desktop/interactions.mjs";
import { inPage } from "../../ui/e2e/desktop/session.mjs";
import { exiger } from "../commun/navigateur.mjs";

const { By } = exiger("selenium-webdriver");

const PIN = "271828";
export const MODULE_CAISSE = "Séances à l'unité, Boissons & Caisse";
const BASE = "keldra_com_keldra_gymora";
const TABLE = "caisse_salle_fitness";
const LOT = 2000;

const texteFenetre = async (driver) => String(await driver.executeScript("return document.body.innerText"));

async function valeurDePage(driver, corps, ...args) {
  const lu = await inPage(driver, corps, ...args);
  if (lu.error !== undefined) throw new Error(`dans la fenêtre : ${String(lu.error)}`);
  return lu.value;
}

/** Writes `enregistrements` into the cash-desk table, one transaction per batch; the table's count after. */
async function ecrireCaisse(driver, enregistrements) {
  let total = 0;
  for (let debut = 0; debut < enregistrements.length; debut += LOT) {
    total = await valeurDePage(
      driver,
      (nomBase, table, lot) =>
        new Promise((resoudre, rejeter) => {
          const ouverture = indexedDB.open(nomBase);
          ouverture.onerror = () => rejeter(String(ouverture.error));
          ouverture.onsuccess = () => {
            const base = ouverture.result;
            const tx = base.transaction(table, "readwrite");
            const magasin = tx.objectStore(table);
            for (const e of lot) magasin.put(e);
            const compte = magasin.count();
            tx.oncomplete = () => {
              base.close();
              resoudre(compte.result);
            };
            tx.onerror = () => rejeter(String(tx.error));
          };
        }),
      BASE,
      TABLE,
      enregistrements.slice(debut, debut + LOT),
    );
  }
  return total;
}

/** First start, then the operations written and the window reloaded so that its store reads them. */
export async function preparerFenetre(driver, enregistrements) {
  await creerProprietaire(driver, PIN, "Salle Banc Partage");
  const total = await ecrireCaisse(driver, enregistrements);
  await driver.navigate().refresh();
  await driver.wait(
    async () => /Accueil — |Déverrouiller l'application/.test(await texteFenetre(driver)),
    60_000,
    "la fenêtre rechargée n'affiche ni le tableau de bord ni le déverrouillage",
  );
  if ((await texteFenetre(driver)).includes("Déverrouiller l'application")) {
    await (await champ(driver, "Code PIN (6 chiffres) *")).sendKeys(PIN);
    await (await bouton(driver, "Déverrouiller l'application")).click();
  }
  await attendreTexte(driver, "Accueil — ");
  return total;
}

/** Opens the cash desk and waits for its list to show the stored operations. */
export async function ouvrirCaisse(driver) {
  await (await bouton(driver, MODULE_CAISSE)).click();
  await driver.wait(async () => (await texteFenetre(driver)).includes("CAI-2026-"), 60_000, "liste de la caisse jamais affichée");
}

async function allerEquipe(driver) {
  await (await bouton(driver, "Équipe")).click();
  await attendreTexte(driver, "Partage Wi-Fi local multi-appareils");
}

/** Switches the sharing on from the team screen; the server's address as the window shows it. */
export async function activerPartage(driver) {
  await allerEquipe(driver);
  await (await bouton(driver, "Activer le partage Wi-Fi local")).click();
  await attendreTexte(driver, "Partage Wi-Fi local actif sur ");
  const adresse = /Partage Wi-Fi local actif sur (http:\/\/[^\s]+?)\.?(\s|$)/.exec(await texteFenetre(driver));
  if (!adresse) throw new Error("adresse du partage absente de la fenêtre");
  return adresse[1];
}

/** Creates an operator account on the team screen; its invitation code. */
export async function inviterCollaborateur(driver, { nom, identifiant, pin, motDePasse }) {
  await allerEquipe(driver);
  await (await champ(driver, "Nom complet *")).sendKeys(nom);
  await (await champ(driver, "Identifiant *")).sendKeys(identifiant);
  await (await champ(driver, "PIN (6 chiffres) *")).sendKeys(pin);
  await (await champ(driver, "Mot de passe *")).sendKeys(motDePasse);
  await (await bouton(driver, "Créer collaborateur & invitation 15 min")).click();
  await attendreTexte(driver, "Collaborateur créé (premier accès protégé).");
  return driver.findElement(By.css(".keldra-equipe__code")).getText();
}

/** Types `recherche` into the open list's search box. */
export async function rechercher(driver, recherche) {
  const boite = await driver.findElement(By.css(`input[aria-label="Rechercher dans ${MODULE_CAISSE}"]`));
  await boite.clear();
  await boite.sendKeys(recherche);
}

/**
 * Installs in the window an observer of the document: when the awaited text first shows inside the
 * list's table, it notes Date.now() then, and again at the next frame (when it is painted).
 */
export async function installerSonde(driver) {
  await valeurDePage(driver, () => {
    const sonde = { attendu: null, vu: {}, peint: {} };
    window.__sondePartage = sonde;
    const verifier = () => {
      const attendu = sonde.attendu;
      if (attendu === null || sonde.vu[attendu] !== undefined) return;
      const table = document.querySelector("main .keldra-module-table");
      if (!table || !table.textContent.includes(attendu)) return;
      sonde.vu[attendu] = Date.now();
      requestAnimationFrame(() => (sonde.peint[attendu] = Date.now()));
    };
    new MutationObserver(verifier).observe(document.body, { subtree: true, childList: true, characterData: true });
    sonde.verifier = verifier;
  });
}

/** From now on the probe watches the list for `texte`. */
export async function guetter(driver, texte) {
  await valeurDePage(
    driver,
    (t) => {
      window.__sondePartage.attendu = t;
      window.__sondePartage.verifier();
    },
    texte,
  );
}

/** When `texte` showed in the list (painted if a frame followed), or null after `delaiMs`. */
export async function instantVu(driver, texte, delaiMs) {
  const limite = Date.now() + delaiMs;
  for (;;) {
    const { vu, peint } = await valeurDePage(driver, (t) => ({ vu: window.__sondePartage.vu[t] ?? 0, peint: window.__sondePartage.peint[t] ?? 0 }), texte);
    if (peint > 0) return peint;
    if (vu > 0 && Date.now() > vu + 500) return vu;
    if (Date.now() > limite) return null;
    await new Promise((r) => setTimeout(r, 100));
  }
}
