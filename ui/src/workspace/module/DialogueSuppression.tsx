import { Bouton, Dialogue } from "../../composants";
import { texteConfirmation } from "./suppression";

export interface ProprietesDialogueSuppression {
  libelle: string;
  enCours: boolean;
  onAnnuler: () => void;
  onConfirmer: () => void;
}

export function DialogueSuppression({ libelle, enCours, onAnnuler, onConfirmer }: ProprietesDialogueSuppression) {
  return (
    <Dialogue
      titre="Confirmer la suppression"
      role="alertdialog"
      onEchap={enCours ? undefined : onAnnuler}
      actions={
        <>
          <Bouton variante="secondaire" disabled={enCours} onClick={onAnnuler}>
            Annuler
          </Bouton>
          <Bouton variante="danger" icone="corbeille" disabled={enCours} onClick={onConfirmer}>
            Confirmer la suppression
          </Bouton>
        </>
      }
    >
      <p>{texteConfirmation(libelle)}</p>
    </Dialogue>
  );
}
