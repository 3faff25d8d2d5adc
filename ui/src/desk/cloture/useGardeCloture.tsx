// Before an operation of a closed day is edited or deleted, the person is told that the change
// will show on the closing; the closings are read again after each one written.

import { useCallback, useEffect, useState } from "preact/hooks";
import { Bouton, Dialogue } from "../../composants";
import type { ValeursEnregistrement } from "../../data";
import { avertissementJourneeCloturee, clotureDuJour } from "./cloture";
import type { DonneesCloture } from "./donnees";

interface Demande {
  texte: string;
  suite: () => void;
}

export function useGardeCloture(donnees: DonneesCloture | null) {
  const [clotures, setClotures] = useState<ValeursEnregistrement[]>([]);
  const [demande, setDemande] = useState<Demande | null>(null);

  const relire = useCallback(async () => {
    if (!donnees) return;
    const lues = await donnees.lireClotures();
    if (lues.ok) setClotures(lues.valeur);
  }, [donnees]);
  useEffect(() => void relire(), [relire]);

  /** Runs `suite` at once, or after the person confirms when one of the operations belongs to a closed day. */
  function garder(operations: readonly (ValeursEnregistrement | undefined)[], suite: () => void) {
    const cloture = operations.map((o) => (o ? clotureDuJour(clotures, String(o["date_operation"] ?? "")) : null)).find((c) => c !== null);
    if (!cloture) suite();
    else setDemande({ texte: avertissementJourneeCloturee(cloture), suite });
  }

  const dialogue = demande && (
    <Dialogue
      titre="Journée clôturée"
      role="alertdialog"
      onEchap={() => setDemande(null)}
      actions={
        <>
          <Bouton variante="primaire" onClick={() => setDemande(null)}>
            Annuler
          </Bouton>
          <Bouton
            variante="secondaire"
            onClick={() => {
              setDemande(null);
              demande.suite();
            }}
          >
            Continuer
          </Bouton>
        </>
      }
    >
      <p>{demande.texte}</p>
    </Dialogue>
  );

  return { relire, garder, dialogue };
}
