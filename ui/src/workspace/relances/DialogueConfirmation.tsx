// A second reminder the same day is asked for, not sent by a slip of the finger.
import { Bouton, Dialogue } from "../../composants";
import type { LigneRelance } from "./lignes";

export function DialogueConfirmation({ ligne, onConfirmer, onFermer }: { ligne: LigneRelance; onConfirmer: () => void; onFermer: () => void }) {
  const nom = String(ligne.echeance.fiche["nom_client"] ?? "");
  return (
    <Dialogue
      titre="Déjà relancé aujourd'hui"
      role="alertdialog"
      onEchap={onFermer}
      actions={
        <>
          <Bouton variante="primaire" onClick={onFermer}>
            Ne pas relancer
          </Bouton>
          <Bouton variante="secondaire" onClick={onConfirmer}>
            Relancer encore
          </Bouton>
        </>
      }
    >
      <p>
        {nom} : {ligne.mention}. Relancer encore aujourd'hui ?
      </p>
    </Dialogue>
  );
}
