// A Wi-Fi conflict settled from the dialog: the local version is sent again with force, or the
// main device's is kept; either way the record's waiting versions leave the queue.
import { nouvelUuid, type Enregistrement } from "../../data";
import { versionDe, type ChoixConflit, type Conflit } from "../../safety/conflits";
import type { ContexteClient } from "./contexte";
import { retirerUpsertsDe } from "./fileHorsLigne";
import { MESSAGES } from "./messages";

export async function resoudreConflit(contexte: ContexteClient, conflit: Conflit, choix: ChoixConflit): Promise<boolean> {
  const { session, files, appels } = contexte;
  const jeton = session.jeton();
  const proprietaire = files.proprietaire();
  if (!jeton || !proprietaire) return false;
  if (choix === "local") {
    const renvoi = {
      op_uuid: nouvelUuid(),
      type: "upsert",
      table: conflit.table,
      record: conflit.local as Enregistrement,
      base_version: versionDe(conflit.distant),
      cree_le: new Date(contexte.maintenant()).toISOString(),
    };
    const reponse = await appels.mutate(jeton, renvoi, true);
    if (reponse.revoque === true) {
      session.revoquer(reponse, MESSAGES.revoqueMutation);
      return false;
    }
    // The local version is kept only once the main device has it: until then the choice stays open.
    if (reponse.ok !== true) {
      if (reponse.horsLigne === true) session.marquerEnLigne(false);
      return false;
    }
  }
  files.modifier(proprietaire, (file) => retirerUpsertsDe(file, conflit.table, conflit.id));
  await session.rafraichir();
  return true;
}
