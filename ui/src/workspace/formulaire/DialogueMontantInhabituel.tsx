// Asked before saving an amount far beyond the field's usual range. Going back to the field is
// the safe answer, so it is the one that holds the focus.
import { Bouton, Dialogue } from "../../composants";

export interface ProprietesDialogueMontantInhabituel {
  /** The amount as the application shows money: "50 015 000 FCFA". */
  montant: string;
  onConfirmer: () => void;
  onAnnuler: () => void;
}

export function DialogueMontantInhabituel({ montant, onConfirmer, onAnnuler }: ProprietesDialogueMontantInhabituel) {
  return (
    <Dialogue
      titre="Montant inhabituel"
      role="alertdialog"
      onEchap={onAnnuler}
      actions={
        <>
          <Bouton variante="secondaire" onClick={onConfirmer}>
            Confirmer
          </Bouton>
          <Bouton variante="primaire" onClick={onAnnuler}>
            Annuler
          </Bouton>
        </>
      }
    >
      {`Montant inhabituel : ${montant}. Confirmer ?`}
    </Dialogue>
  );
}
