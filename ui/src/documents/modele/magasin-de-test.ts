// An in-memory preference store for the tests of this folder, with a switch that makes
// every access fail as a refused private-mode storage would.

import type { MagasinTexte } from "../../data";

export function magasinMemoire(initial: Record<string, string> = {}) {
  const contenu = new Map(Object.entries(initial));
  let enPanne = false;
  const verifier = () => {
    if (enPanne) throw new Error("stockage refusé");
  };
  const magasin: MagasinTexte = {
    lire: (cle, defaut = "") => (verifier(), contenu.get(cle) ?? defaut),
    ecrire: (cle, valeur) => (verifier(), void contenu.set(cle, valeur)),
    retirer: (cle) => (verifier(), void contenu.delete(cle)),
  };
  return { magasin, contenu, mettreEnPanne: () => void (enPanne = true) };
}
