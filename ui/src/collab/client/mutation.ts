// A change from the module screens: sent at once, or kept in the account's queue when the main
// device cannot be reached, on the base of any change of that record still waiting.
import { batch } from "@preact/signals";
import { estObjet, nouvelUuid, texte, type Enregistrement } from "../../data";
import { ajouterConflit, type ContexteClient } from "./contexte";
import { ajouterEnFile, appliquerMutation, retirerUpsertsDe, surSaBase, type MutationEnFile } from "./fileHorsLigne";
import { MESSAGES } from "./messages";
import type { MutationCollaborateur, ReponseMutation } from "../../workspace/contrat";

// The screens' contract names these; the client answers in its words.
export type DemandeMutation = MutationCollaborateur;
export type ResultatMutation = ReponseMutation;

function construire(demande: DemandeMutation, cree_le: string): MutationEnFile {
  if (demande.type === "delete") return { op_uuid: nouvelUuid(), type: "delete", table: demande.table, id: demande.id, cree_le };
  const op_uuid = texte(demande.record.op_uuid) || nouvelUuid();
  return { op_uuid, type: "upsert", table: demande.table, record: demande.record, ...(demande.base_version !== undefined ? { base_version: demande.base_version } : {}), cree_le };
}

export async function soumettre(contexte: ContexteClient, demande: DemandeMutation): Promise<ResultatMutation> {
  const { session, files, appels, conflits } = contexte;
  const jeton = session.jeton();
  const proprietaire = files.proprietaire();
  if (!jeton || !proprietaire) return { ok: false, message: MESSAGES.sessionNonActive };
  const mutation = surSaBase(files.file.value, construire(demande, new Date(contexte.maintenant()).toISOString()));
  const reponse = await appels.mutate(jeton, mutation, false);
  if (reponse.revoque === true) {
    session.revoquer(reponse, MESSAGES.revoqueMutation);
    return { ok: false, message: session.message.value };
  }
  if (reponse.horsLigne === true) {
    batch(() => {
      session.marquerEnLigne(false);
      files.modifier(proprietaire, (file) => ajouterEnFile(file, mutation));
      session.montrer(appliquerMutation(session.tables.value, mutation));
    });
    return { ok: true, horsLigne: true, message: MESSAGES.horsLigne, ...(mutation.type === "upsert" ? { record: mutation.record } : {}) };
  }
  if (reponse.conflit === true && estObjet(reponse.current) && mutation.type === "upsert") {
    ajouterConflit(conflits, mutation.record, mutation.table, reponse.current);
    return { ok: false, conflit: true, message: MESSAGES.conflit };
  }
  if (reponse.ok === true) {
    session.marquerEnLigne(true);
    // The main device holds the record's newest state now: a version of it still waiting would
    // only conflict with it, or bring a deleted record back.
    const id = mutation.type === "upsert" ? mutation.record.id : mutation.id;
    files.modifier(proprietaire, (file) => retirerUpsertsDe(file, mutation.table, id));
    await session.rafraichir();
    const stocke = estObjet(reponse.record) ? (reponse.record as Enregistrement) : mutation.type === "upsert" ? mutation.record : undefined;
    return { ok: true, message: "", ...(stocke ? { record: stocke } : {}) };
  }
  return { ok: false, message: texte(reponse.erreur) || MESSAGES.refus };
}
