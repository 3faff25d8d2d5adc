// The offline queue sent to the main device, one change at a time and in order, under the
// account that made the changes: the session's own queue is the only one it sends.
import { ajouterConflit, type ContexteClient } from "./contexte";
import { ajouterEnFile, resteApresEnvoi, type MutationEnFile } from "./fileHorsLigne";
import { MESSAGES } from "./messages";

// What was sent is compared by content: the queue read back from the store holds copies.
const memeContenu = (a: MutationEnFile, b: MutationEnFile): boolean => a === b || JSON.stringify(a) === JSON.stringify(b);

export async function envoyerFile(contexte: ContexteClient): Promise<void> {
  const { session, files, appels, conflits } = contexte;
  const jeton = session.jeton();
  const proprietaire = files.proprietaire();
  if (!jeton || !proprietaire) return;
  const envoyees = files.file.value;
  // The first change that got no answer; it and every later one stay.
  let arret: number | null = null;
  for (const [index, mutation] of envoyees.entries()) {
    // Signed out meanwhile: the rest waits for this account's next session.
    if (session.jeton() !== jeton) {
      arret = index;
      break;
    }
    const reponse = await appels.mutate(jeton, mutation, false);
    if (reponse.revoque === true) {
      if (session.jeton() === jeton) session.revoquer(reponse, MESSAGES.revoqueEnvoi);
      arret = index;
      break;
    }
    if (reponse.horsLigne === true) {
      session.marquerEnLigne(false);
      arret = index;
      break;
    }
    if (reponse.conflit === true && mutation.type === "upsert") ajouterConflit(conflits, mutation.record, mutation.table, reponse.current);
  }
  // Changes made while the queue was being sent were never part of it: they stay, after the rest,
  // each replacing an older version of its record that is still there.
  files.modifier(proprietaire, (actuelle) =>
    actuelle.filter((m) => !envoyees.some((e) => memeContenu(e, m))).reduce<readonly MutationEnFile[]>(ajouterEnFile, resteApresEnvoi(envoyees, arret)),
  );
  if (session.jeton() === jeton && files.file.value.length === 0) await session.rafraichir();
}
