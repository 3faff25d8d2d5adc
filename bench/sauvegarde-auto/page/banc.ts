// Measurements run inside the browser; the runner calls them one by one and prints them.

import { ouvrirStore, type Store } from "../../../ui/src/data/index";
import { cederParMessage, creerCles, creerSauvegardeAuto, type SauvegardeAuto } from "../../../ui/src/safety/sauvegarde-auto/index";
import { enregistrementCaisse } from "../../commun/caisse";
import { ouvrirBrut, transactionFinie } from "../../commun/indexeddb";

const NOM_BASE = "keldra_banc_sauvegarde_auto";
const TABLE = "caisse_salle_fitness";

let store: Store;
let service: SauvegardeAuto;
let taille = 0;

/**
 * The page's tasks as a steady stream of messages sees them: the widest gap between two messages is
 * the longest stretch the page could not answer (a click, a key, a frame) while the backup ran.
 */
function surveiller() {
  const canal = new MessageChannel();
  let actif = true;
  let precedent = performance.now();
  let ecartMax = 0;
  canal.port1.onmessage = () => {
    const maintenant = performance.now();
    ecartMax = Math.max(ecartMax, maintenant - precedent);
    precedent = maintenant;
    if (actif) canal.port2.postMessage(0);
  };
  canal.port2.postMessage(0);
  const longues: number[] = [];
  const observateur = new PerformanceObserver((liste) => liste.getEntries().forEach((e) => longues.push(e.duration)));
  observateur.observe({ type: "longtask", buffered: false });
  return () => {
    actif = false;
    observateur.disconnect();
    canal.port1.close();
    return { ecartMax, tacheLongueMax: Math.max(0, ...longues), tachesLongues: longues.length };
  };
}

const banc = {
  async preparer(nombre: number) {
    const r = await ouvrirStore({ nomBase: NOM_BASE });
    if (!r.ok) throw new Error(r.message);
    store = r.valeur;
    const base = await ouvrirBrut(NOM_BASE);
    const tx = base.transaction(TABLE, "readwrite");
    for (let i = 0; i < nombre; i++) tx.objectStore(TABLE).put(enregistrementCaisse(i, "caisse"));
    await transactionFinie(tx);
    base.close();
    const lues = await store.lireTable(TABLE);
    if (!lues.ok || lues.valeur.length !== nombre) throw new Error("table incomplète");
    // The host's folder stands in: the bridge's own serialisation of the call is paid here as it would be.
    service = creerSauvegardeAuto({
      store: () => ({ ok: true, valeur: store }),
      ceder: cederParMessage,
      dossier: {
        async ecrire(nomFichier, contenu) {
          taille = JSON.stringify({ cmd: "enregistrer_sauvegarde_auto", args: { nomFichier, contenu } }).length;
          return { ok: true, valeur: nomFichier };
        },
        lister: async () => ({ ok: true, valeur: [] }),
        supprimer: async () => ({ ok: true, valeur: undefined }),
      },
    });
    const cles = await creerCles("phrase du banc d'essai");
    const ecrit = await store.ecrireParametre("sauvegarde_automatique", { cles, active_le: new Date().toISOString() });
    if (!ecrit.ok) throw new Error(ecrit.message);
  },

  async sauvegarder() {
    const arreter = surveiller();
    const debut = performance.now();
    const r = await service.sauvegarder();
    const ms = performance.now() - debut;
    const mesure = arreter();
    if (!r.ok) throw new Error(r.message);
    return { ms, taille, ...mesure };
  },
};

(window as unknown as { banc: typeof banc }).banc = banc;
document.title = "prêt";
