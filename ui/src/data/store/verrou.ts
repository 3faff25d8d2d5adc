// Serialises the writes that extend the journal. The Web Locks API also holds the other
// tabs of the same browser back; without it, an in-page queue serialises this page.

const files = new Map<string, Promise<unknown>>();

export async function sousVerrou<T>(nom: string, travail: () => Promise<T>): Promise<T> {
  const verrous = typeof navigator === "undefined" ? undefined : navigator.locks;
  if (verrous) return await verrous.request(nom, travail);
  const precedent = files.get(nom) ?? Promise.resolve();
  const suivant = precedent.then(travail);
  files.set(
    nom,
    suivant.catch(() => undefined),
  );
  return await suivant;
}
