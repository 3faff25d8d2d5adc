// Measurements run inside the browser; the runner calls them one by one and prints them.
// The module screen is mounted exactly as the shell mounts it, over the real store.

import { render } from "preact";
import "../../../ui/src/styles/index.css";
import "../../../ui/src/composants/index";
import { moduleParId, ouvrirStore, storePage, type Enregistrement } from "../../../ui/src/data/index";
import { afficherValeurChamp } from "../../../ui/src/data/index";
import { EspaceModule } from "../../../ui/src/workspace/module/EspaceModule";
import { aPositions, filtrer, ordonner, preparerListe } from "../../../ui/src/workspace/module/listeVisible";
import { MEMOIRES_VUES, memoireInitiale } from "../../../ui/src/workspace/module/memoire";
import { sourceLocale } from "../../../ui/src/workspace/module/sourceLocale";
import { valeursCaisse } from "../../commun/caisse";

const CAISSE = moduleParId("module5")!;

function operation(i: number): Enregistrement {
  const instant = new Date(Date.UTC(2026, 0, 1) + i * 60_000).toISOString();
  return {
    id: crypto.randomUUID(),
    op_uuid: crypto.randomUUID(),
    version_enregistrement: 1,
    cree_le: instant,
    modifie_le: instant,
    est_exemple: false,
    est_formation: false,
    ...valeursCaisse(i),
  };
}

function attendre<T>(promesse: Promise<{ ok: true; valeur: T } | { ok: false; message: string }>): Promise<T> {
  return promesse.then((r) => {
    if (!r.ok) throw new Error(r.message);
    return r.valeur;
  });
}

/** Resolves after the next frame has been painted. */
const apresPeinture = () => new Promise<void>((r) => requestAnimationFrame(() => setTimeout(r, 0)));

function apparition(selecteur: string, dans: Element): Promise<void> {
  if (dans.querySelector(selecteur)) return Promise.resolve();
  return new Promise((resoudre) => {
    const observateur = new MutationObserver(() => {
      if (dans.querySelector(selecteur)) {
        observateur.disconnect();
        resoudre();
      }
    });
    observateur.observe(dans, { childList: true, subtree: true });
  });
}

const ecran = document.getElementById("ecran")!;
const source = sourceLocale(storePage, CAISSE, "banc", false);

function vider() {
  render(null, ecran);
  ecran.replaceChildren();
}

function echapper(texte: string): string {
  return texte.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");
}

/** The reference: the same visible list as one plain table, every row drawn. */
function tableSimple(visibles: readonly Enregistrement[]): string {
  const champs = CAISSE.colonnes.map((cle) => CAISSE.champs.find((c) => c.cle === cle)!);
  const entete = champs.map((c) => `<th>${echapper(c.libelle)}</th>`).join("");
  const lignes = visibles
    .map(
      (e) =>
        `<tr><td><input type="checkbox"></td>${champs
          .map((c) => `<td>${echapper(afficherValeurChamp(c, e[c.cle], "FCFA"))}</td>`)
          .join("")}<td><button>Ouvrir</button></td></tr>`,
    )
    .join("");
  return `<table class="keldra-module-table"><thead><tr><th></th>${entete}<th>Actions</th></tr></thead><tbody>${lignes}</tbody></table>`;
}

async function listeDeReference(recherche: string): Promise<Enregistrement[]> {
  const lus = await attendre(source.charger());
  const tri = { colonne: CAISSE.triDefaut.colonne, sens: CAISSE.triDefaut.sens };
  const liste = ordonner(CAISSE, preparerListe(lus), tri);
  return aPositions(liste, filtrer(liste, "TOUS", recherche));
}

const banc = {
  async preparer(nombre: number): Promise<number> {
    const store = await attendre(ouvrirStore());
    store.fermer();
    const base = await new Promise<IDBDatabase>((resoudre, rejeter) => {
      const demande = indexedDB.open("keldra_com_keldra_gymora");
      demande.onsuccess = () => resoudre(demande.result);
      demande.onerror = () => rejeter(demande.error);
    });
    await new Promise<void>((resoudre, rejeter) => {
      const tx = base.transaction(CAISSE.table, "readwrite");
      const table = tx.objectStore(CAISSE.table);
      table.clear();
      for (let i = 0; i < nombre; i++) table.put(operation(i));
      tx.oncomplete = () => resoudre();
      tx.onerror = () => rejeter(tx.error);
    });
    base.close();
    return nombre;
  },

  /** Opening the module: from mounting the screen to the painted list. */
  async ouverture(): Promise<number> {
    vider();
    MEMOIRES_VUES.ecrire(CAISSE.id, memoireInitiale(CAISSE));
    await apresPeinture();
    const debut = performance.now();
    render(
      <EspaceModule
        module={CAISSE}
        droits={{ peutEcrire: true, peutSupprimer: true }}
        devise="FCFA"
        pratique={false}
        source={source}
        onSousVue={() => undefined}
        onFormulaireModifie={() => undefined}
        onDonneesModifiees={() => undefined}
      />,
      ecran,
    );
    await apparition(".keldra-module-ligne", ecran);
    await apresPeinture();
    return performance.now() - debut;
  },

  /** Reference of the opening: the same read, the same visible list, drawn as one plain table. */
  async ouvertureReference(): Promise<number> {
    vider();
    await apresPeinture();
    const debut = performance.now();
    const visibles = await listeDeReference("");
    ecran.innerHTML = tableSimple(visibles);
    await apresPeinture();
    return performance.now() - debut;
  },

  /**
   * Keystrokes in the search box of the open screen, each to the repainted list: the box holds
   * `avant`, then `touche` is typed; repeated `fois` times once the screen has settled.
   */
  async frappes(avant: string, touche: string, fois: number): Promise<{ ms: number[]; visibles: number }> {
    const champ = ecran.querySelector<HTMLInputElement>('input[type="search"]')!;
    const saisir = (texte: string) => {
      champ.value = texte;
      champ.dispatchEvent(new Event("input", { bubbles: true }));
    };
    await new Promise((r) => setTimeout(r, 300));
    const ms: number[] = [];
    for (let i = 0; i < fois; i++) {
      saisir(avant);
      await apresPeinture();
      const debut = performance.now();
      saisir(avant + touche);
      await apresPeinture();
      ms.push(performance.now() - debut);
    }
    const comptage = ecran.querySelector(".keldra-module-comptage")?.textContent ?? "";
    return { ms, visibles: Number.parseInt(comptage, 10) };
  },

  /** Reference of the keystroke: the list that matches, drawn as one plain table. */
  async frappeReference(recherche: string): Promise<number> {
    const visibles = await listeDeReference(recherche);
    vider();
    await apresPeinture();
    const debut = performance.now();
    ecran.innerHTML = tableSimple(visibles);
    await apresPeinture();
    return performance.now() - debut;
  },
};

declare global {
  interface Window {
    banc: typeof banc;
  }
}
window.banc = banc;
document.title = "prêt";
