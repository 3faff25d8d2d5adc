// The question asked before a sync packet exported by another organisation's device is merged.
import { Bouton, Dialogue } from "../../../composants";

export interface ProprietesDialogueAutreStructure {
  question: string;
  onRepondre: (importer: boolean) => void;
}

export function DialogueAutreStructure({ question, onRepondre }: ProprietesDialogueAutreStructure) {
  return (
    <Dialogue
      titre="Paquet d'une autre structure"
      role="alertdialog"
      onEchap={() => onRepondre(false)}
      actions={
        <>
          <Bouton variante="secondaire" onClick={() => onRepondre(false)}>
            Annuler
          </Bouton>
          <Bouton variante="danger" onClick={() => onRepondre(true)}>
            Importer
          </Bouton>
        </>
      }
    >
      <p>{question}</p>
    </Dialogue>
  );
}
