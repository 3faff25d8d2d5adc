import { useMemo, useRef } from "preact/hooks";
import type { DefinitionModule, Enregistrement } from "../../data";
import { aPositions, filtrer, ordonner, type Filtrage, type ListePreparee } from "./listeVisible";
import type { Tri } from "./tri";

const LISTE_VIDE: ListePreparee<Enregistrement> = { enregistrements: [], textes: [] };

/**
 * The visible records: sorted once per sort change, filtered per keystroke; the last filtering of
 * the same sorted list lets a growing search scan only what passed before.
 */
export function useListeVisible(
  module: DefinitionModule,
  liste: ListePreparee<Enregistrement> | null,
  tri: Tri,
  filtre: string,
  recherche: string,
) {
  const ordonnee = useMemo(() => (liste ? ordonner(module, liste, tri) : LISTE_VIDE), [module, liste, tri]);
  const dernier = useRef<{ liste: ListePreparee<Enregistrement>; filtrage: Filtrage } | null>(null);
  const filtrage = useMemo(() => {
    const precedent = dernier.current?.liste === ordonnee ? dernier.current.filtrage : undefined;
    const resultat = filtrer(ordonnee, filtre, recherche, precedent);
    dernier.current = { liste: ordonnee, filtrage: resultat };
    return resultat;
  }, [ordonnee, filtre, recherche]);
  const visibles = useMemo(() => aPositions(ordonnee, filtrage), [ordonnee, filtrage]);
  const ids = useMemo(() => visibles.map((e) => e.id), [visibles]);
  return { visibles, ids };
}
