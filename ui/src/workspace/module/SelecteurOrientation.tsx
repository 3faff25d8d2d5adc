// The A4 orientation choice, in the settings (with the kind's recommendation) and, compact, in
// the list toolbar.
import { Bouton } from "../../composants";
import type { Orientation } from "../../documents";

const CHOIX: readonly [Orientation, string][] = [
  ["portrait", "Portrait"],
  ["landscape", "Paysage"],
];

export const nomOrientation = (orientation: Orientation): string => (orientation === "portrait" ? "Portrait" : "Paysage");

export interface ProprietesSelecteurOrientation {
  orientation: Orientation;
  /** The kind's default, shown beside the buttons; absent in the compact form. */
  recommandee?: Orientation;
  onChoisir: (orientation: Orientation) => void;
}

export function SelecteurOrientation({ orientation, recommandee, onChoisir }: ProprietesSelecteurOrientation) {
  return (
    <div class="keldra-orientation" role="radiogroup" aria-label="Orientation du document A4 (impression et PDF)">
      <span class="keldra-orientation__texte">Orientation :</span>
      {CHOIX.map(([valeur, libelle]) => (
        <Bouton
          key={valeur}
          taille="petite"
          role="radio"
          aria-checked={orientation === valeur}
          variante={orientation === valeur ? "primaire" : "secondaire"}
          onClick={() => onChoisir(valeur)}
        >
          {libelle}
        </Bouton>
      ))}
      {recommandee && <span class="keldra-orientation__conseil">(Recommandé : {nomOrientation(recommandee)})</span>}
    </div>
  );
}
