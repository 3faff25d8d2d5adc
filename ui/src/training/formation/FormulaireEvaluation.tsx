// The evaluation form: five questions with three exclusive choices each. The answers live here
// until the form is marked or cancelled.
import { useState } from "preact/hooks";
import { Bouton, Carte } from "../../composants";
import type { DefinitionModule } from "../../data";
import type { QuestionEvaluation } from "../questions";

export interface ProprietesFormulaireEvaluation {
  module: DefinitionModule;
  questions: readonly QuestionEvaluation[];
  onSujet: () => void;
  onAnnuler: () => void;
  /** `reponses[k]`: the option chosen for question k. */
  onCorriger: (reponses: readonly (number | undefined)[]) => void;
}

export function FormulaireEvaluation({ module, questions, onSujet, onAnnuler, onCorriger }: ProprietesFormulaireEvaluation) {
  const [reponses, setReponses] = useState<(number | undefined)[]>(() => questions.map(() => undefined));
  return (
    <Carte
      class="keldra-formation__evaluation"
      titre={`Évaluation vérifiée — ${module.nom} (notée sur 20)`}
      actions={<Bouton onClick={onSujet}>Sujet PDF / Imprimer</Bouton>}
    >
      <form
        onSubmit={(evenement) => {
          evenement.preventDefault();
          onCorriger(reponses);
        }}
      >
        {questions.map((question, k) => (
          <fieldset key={question.id} class="keldra-formation__question">
            <legend>{`Question ${k + 1}/5 — ${question.enonce}`}</legend>
            {question.options.map((option, i) => (
              <label key={i} class="keldra-formation__choix">
                <input
                  type="radio"
                  name={`evaluation-${module.id}-${question.id}`}
                  checked={reponses[k] === i}
                  onChange={() => setReponses((avant) => avant.map((r, j) => (j === k ? i : r)))}
                />
                <span>{option}</span>
              </label>
            ))}
          </fieldset>
        ))}
        <div class="keldra-formation__boutons">
          <Bouton onClick={onAnnuler}>Annuler</Bouton>
          <Bouton type="submit" variante="primaire">
            Corriger et noter (/20)
          </Bouton>
        </div>
      </form>
    </Carte>
  );
}
