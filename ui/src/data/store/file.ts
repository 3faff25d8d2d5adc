// Runs this page's journaled writes one after the other, per database. Another tab may still
// write in between; the transaction's own check catches that (see ecriture-journalisee.ts).

const files = new Map<string, Promise<unknown>>();

export async function enFile<T>(nom: string, travail: () => Promise<T>): Promise<T> {
  const precedent = files.get(nom) ?? Promise.resolve();
  const suivant = precedent.then(travail);
  files.set(
    nom,
    suivant.catch(() => undefined),
  );
  return await suivant;
}
