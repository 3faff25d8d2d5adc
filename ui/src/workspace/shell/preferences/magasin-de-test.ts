// A key-value store in memory standing for the browser's, for tests.
import type { MagasinTexte } from "../../../data";

export function magasinMemoire(initial: Record<string, string> = {}): MagasinTexte & { contenu: Map<string, string> } {
  const contenu = new Map(Object.entries(initial));
  return {
    contenu,
    lire: (cle, defaut = "") => contenu.get(cle) ?? defaut,
    ecrire: (cle, valeur) => {
      contenu.set(cle, valeur);
    },
    retirer: (cle) => {
      contenu.delete(cle);
    },
  };
}
