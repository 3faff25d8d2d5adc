// Measurements run inside the browser; the runner calls them one by one and prints them.

import { ouvrirStore, type Store } from "../../../ui/src/data/index";
import { preparerSauvegarde, restaurerSauvegarde } from "../../../ui/src/safety/sauvegarde/index";
import { CATALOGUE } from "../../../ui/src/data/catalogue/catalogue";
import { enregistrementCaisse } from "../../commun/caisse";
import { ouvrirBrut, transactionFinie } from "../../commun/indexeddb";

const NOM_BASE = "keldra_banc_sauvegarde";
const TABLE = "caisse_salle_fitness";
const PHRASE = "phrase du banc d'essai";

let store: Store;
let fichier: Uint8Array = new Uint8Array(0);
let tailleClair = 0;


const lignes: Record<string, unknown>[] = [];

async function lireTout(base: IDBDatabase): Promise<unknown[]> {
  const tables = [...CATALOGUE.map((m) => m.table), "parametres"];
  const tx = base.transaction(tables, "readonly");
  const lus = await Promise.all(
    tables.map(
      (t) =>
        new Promise<unknown>((resoudre, rejeter) => {
          const r = tx.objectStore(t).getAll();
          r.onsuccess = () => resoudre(r.result);
          r.onerror = () => rejeter(r.error);
        }),
    ),
  );
  await transactionFinie(tx);
  return lus;
}

async function cle(sel: Uint8Array<ArrayBuffer>): Promise<CryptoKey> {
  const materiau = await crypto.subtle.importKey("raw", new TextEncoder().encode(PHRASE), "PBKDF2", false, ["deriveKey"]);
  return crypto.subtle.deriveKey({ name: "PBKDF2", hash: "SHA-256", salt: sel, iterations: 600_000 }, materiau, { name: "AES-GCM", length: 256 }, false, ["encrypt", "decrypt"]);
}

const banc = {
  async preparer(nombre: number) {
    const r = await ouvrirStore({ nomBase: NOM_BASE });
    if (!r.ok) throw new Error(r.message);
    store = r.valeur;
    for (let i = 0; i < nombre; i++) lignes.push(enregistrementCaisse(i, "caisse"));
    const base = await ouvrirBrut(NOM_BASE);
    const tx = base.transaction(TABLE, "readwrite");
    for (const ligne of lignes) tx.objectStore(TABLE).put(ligne);
    await transactionFinie(tx);
    base.close();
  },

  async exporter() {
    const debut = performance.now();
    const r = await preparerSauvegarde(store, PHRASE);
    const ms = performance.now() - debut;
    if (!r.ok) throw new Error(r.message);
    fichier = r.valeur.octets;
    return { ms, octets: fichier.length };
  },

  /** Reading the same tables, one derivation and one AES-GCM pass over a plaintext of the same size, each alone. */
  async plancherExport() {
    const base = await ouvrirBrut(NOM_BASE);
    let debut = performance.now();
    const lus = await lireTout(base);
    const lecture = performance.now() - debut;
    base.close();
    const clair = new TextEncoder().encode(JSON.stringify(lus));
    tailleClair = clair.length;
    const sel = crypto.getRandomValues(new Uint8Array(16));
    const iv = crypto.getRandomValues(new Uint8Array(12));
    debut = performance.now();
    const k = await cle(sel);
    const derivation = performance.now() - debut;
    debut = performance.now();
    await crypto.subtle.encrypt({ name: "AES-GCM", iv }, k, clair);
    const aes = performance.now() - debut;
    return { lecture, derivation, aes, total: lecture + derivation + aes };
  },

  async restaurer() {
    const debut = performance.now();
    const r = await restaurerSauvegarde(store, fichier, PHRASE, "banc");
    const ms = performance.now() - debut;
    if (!r.ok) throw new Error(r.message);
    return { ms, lignes: r.valeur.lignes };
  },

  /** Replacing the same table in one strict transaction, one derivation and one AES-GCM decryption, each alone. */
  async plancherRestauration() {
    const base = await ouvrirBrut(NOM_BASE);
    let debut = performance.now();
    const tx = base.transaction([TABLE], "readwrite", { durability: "strict" });
    tx.objectStore(TABLE).clear();
    for (const ligne of lignes) tx.objectStore(TABLE).put(ligne);
    await transactionFinie(tx);
    const ecriture = performance.now() - debut;
    base.close();
    const sel = crypto.getRandomValues(new Uint8Array(16));
    const iv = crypto.getRandomValues(new Uint8Array(12));
    debut = performance.now();
    const k = await cle(sel);
    const derivation = performance.now() - debut;
    const chiffre = await crypto.subtle.encrypt({ name: "AES-GCM", iv }, k, new Uint8Array(tailleClair));
    debut = performance.now();
    await crypto.subtle.decrypt({ name: "AES-GCM", iv }, k, chiffre);
    const aes = performance.now() - debut;
    return { ecriture, derivation, aes, total: ecriture + derivation + aes };
  },
};

(window as unknown as { banc: typeof banc }).banc = banc;
document.title = "prêt";
