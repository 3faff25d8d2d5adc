// Asked when the user leaves a form with unsaved changes.
import { Bouton, Dialogue } from "../../composants";

export interface ProprietesDialogueModifications {
  /** A save awaits the store's answer: neither abandoning nor saving again until it comes. */
  enCours: boolean;
  onContinuer: () => void;
  onAbandonner: () => void;
  onEnregistrer: () => void;
}

export function DialogueModifications({ enCours, onContinuer, onAbandonner, onEnregistrer }: ProprietesDialogueModifications) {
  return (
    <Dialogue
      titre="Modifications non enregistrées"
      role="alertdialog"
      onEchap={onContinuer}
      actions={
        <>
          <Bouton variante="secondaire" onClick={onContinuer}>
            Continuer la saisie
          </Bouton>
          <Bouton variante="danger-discret" disabled={enCours} onClick={onAbandonner}>
            Abandonner
          </Bouton>
          <Bouton variante="primaire" disabled={enCours} onClick={onEnregistrer}>
            Enregistrer
          </Bouton>
        </>
      }
    >
      Vous avez commencé à renseigner ce formulaire. Souhaitez-vous enregistrer avant de quitter ou abandonner vos
      modifications ?
    </Dialogue>
  );
}
