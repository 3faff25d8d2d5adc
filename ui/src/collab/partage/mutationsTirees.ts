// Collaborators' changes pulled from the Wi-Fi server, written through the ordinary record
// operations in the collaborator's name, each with its journal entry.
import type { ObjetJson } from "../../bridge";
import type { Store, ValeursEnregistrement } from "../../data";
import { estObjet, texte } from "../../data";
import { entreeJournalCloture } from "../../desk/cloture/cloture";
import { entreeJournalRelance } from "../../workspace/relances/historique";

/** Name in the journal for a change whose account has no identifier. */
export const UTILISATEUR_PAR_DEFAUT = "collab_wifi";

/**
 * What a record written on a phone means, journalled here as the screen that writes it on this
 * device does: a day's closing ("CLOTURE_CAISSE"), a WhatsApp reminder ("RELANCE_WHATSAPP").
 */
const ENTREES_DU_SENS = [entreeJournalCloture, entreeJournalRelance] as const;

function entreeDuSens(table: string, valeurs: ValeursEnregistrement) {
  for (const entree of ENTREES_DU_SENS) {
    const lue = entree(table, valeurs);
    if (lue) return lue;
  }
  return null;
}

/**
 * A delete already applied left no record and its marker. The same change can be pulled again
 * (the host hands out at start the changes it kept), and deleting again would journal a deletion
 * that did not happen.
 */
async function dejaSupprime(store: Store, table: string, id: string): Promise<boolean> {
  const lu = await store.lireEnregistrement(table, id);
  if (!lu.ok || lu.valeur !== undefined) return false;
  const marqueurs = await store.readMarkers();
  return marqueurs.ok && marqueurs.valeur.some((m) => m.table === table && m.id === id);
}

async function appliquer(store: Store, mutation: ObjetJson): Promise<boolean> {
  const table = texte(mutation["table"]);
  const utilisateur = texte(mutation["utilisateur"]) || UTILISATEUR_PAR_DEFAUT;
  if (table === "") return false;
  if (mutation["type"] === "upsert" && estObjet(mutation["record"])) {
    // The operation's identifier stays on the record: pulling it again must change nothing.
    const opUuid = texte(mutation["op_uuid"]);
    const valeurs: ValeursEnregistrement = opUuid ? { ...mutation["record"], op_uuid: opUuid } : { ...mutation["record"] };
    // Journalled once, however often the change is pulled.
    const entree = entreeDuSens(table, valeurs);
    const dejaLu = entree && opUuid ? await store.lireEnregistrement(table, texte(valeurs["id"])) : null;
    const rejoue = dejaLu?.ok === true && dejaLu.valeur?.op_uuid === opUuid;
    const ecrit = await store.upsert(table, valeurs, utilisateur, false);
    if (ecrit.ok && entree && !rejoue) await store.append(utilisateur, entree.action, entree.cible, entree.details);
    return ecrit.ok;
  }
  const id = texte(mutation["id"]);
  if (mutation["type"] !== "delete" || id === "" || (await dejaSupprime(store, table, id))) return false;
  return (await store.deleteMany(table, [id], utilisateur)).ok;
}

/**
 * Applies the mutations in order and gives how many the store took. The server no longer holds
 * them, so one the store refuses (a table this device does not have) is passed over rather than
 * ending the run: the changes after it would be lost.
 */
export async function appliquerMutations(store: Store, mutations: readonly ObjetJson[]): Promise<number> {
  let appliquees = 0;
  for (const mutation of mutations) {
    if (await appliquer(store, mutation)) appliquees += 1;
  }
  return appliquees;
}
