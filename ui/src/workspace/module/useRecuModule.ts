// The receipt of a payment from the module screen: prepared (paper and number) when asked, then
// held open in the receipt viewer until closed.
import { useState } from "preact/hooks";
import { storePage, type DefinitionModule, type Enregistrement, type ProfilStructure, type Resultat } from "../../data";
import { estPaiement, preparerRecu, type ContenuRecu } from "../../documents";

/** Numbers come from the main device's store; a device without one offers no receipt. */
export type NumeroterRecu = (paiement: string) => Promise<Resultat<string>>;

export const numeroterSurCetAppareil: NumeroterRecu = async (paiement) => {
  const store = await storePage();
  return store.ok ? store.valeur.numeroRecu(paiement) : store;
};

export interface EntreesRecu {
  module: DefinitionModule;
  structure: ProfilStructure;
  devise: string;
  numeroter: NumeroterRecu | undefined;
  /** A refusal's line, shown in the module's banner. */
  signaler: (texte: string) => void;
}

export interface RecuModule {
  /** The action for this record, or nothing when it is no payment or no number can be given here. */
  action: (enregistrement: Enregistrement | undefined) => (() => void) | undefined;
  ouvert: ContenuRecu | null;
  fermer: () => void;
}

export function useRecuModule({ module, structure, devise, numeroter, signaler }: EntreesRecu): RecuModule {
  const [ouvert, setOuvert] = useState<ContenuRecu | null>(null);

  async function ouvrir(enregistrement: Enregistrement, numeroteur: NumeroterRecu) {
    const prepare = await preparerRecu({ module, enregistrement, structure, devise, numeroter: numeroteur });
    if (prepare.ok) setOuvert(prepare.valeur);
    else signaler(prepare.message);
  }

  return {
    action: (enregistrement) =>
      numeroter && enregistrement && estPaiement(module, enregistrement) ? () => void ouvrir(enregistrement, numeroter) : undefined,
    ouvert,
    fermer: () => setOuvert(null),
  };
}
