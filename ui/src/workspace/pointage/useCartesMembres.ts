// "Carte membre" on the subscriptions' screen: the cards of one record or of a selection,
// composed when asked and held open in the viewer until closed.
import { useState } from "preact/hooks";
import type { DefinitionModule, ProfilStructure, ValeursEnregistrement } from "../../data";
import { composerCartes, MESSAGE_SANS_CARTE, type ContenuCartes } from "../../documents/carte/modele";
import { TABLE_ABONNEMENTS } from "./cartes";

export interface CartesMembres {
  /** The action for these subscriptions, or nothing outside the subscriptions' module. */
  action: (abonnements: readonly ValeursEnregistrement[], planche: boolean) => (() => void) | undefined;
  ouvertes: ContenuCartes | null;
  fermer: () => void;
}

export function useCartesMembres(module: DefinitionModule, structure: ProfilStructure, signaler: (texte: string) => void): CartesMembres {
  const [ouvertes, setOuvertes] = useState<ContenuCartes | null>(null);
  return {
    action: (abonnements, planche) =>
      module.table === TABLE_ABONNEMENTS
        ? () => {
            const cartes = composerCartes(abonnements, structure, planche);
            if (cartes) setOuvertes(cartes);
            else signaler(MESSAGE_SANS_CARTE);
          }
        : undefined,
    ouvertes,
    fermer: () => setOuvertes(null),
  };
}
