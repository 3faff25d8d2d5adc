// Shown at the top of a new record's form that took up a draft left earlier, so that leftover
// values are seen before they mix with what is typed now.
import { Bouton } from "../../composants";

export interface ProprietesBandeauBrouillon {
  texte: string;
  desactive: boolean;
  onEffacer: () => void;
}

export function BandeauBrouillon({ texte, desactive, onEffacer }: ProprietesBandeauBrouillon) {
  return (
    <div class="keldra-formulaire__brouillon" role="status">
      <span class="keldra-formulaire__brouillon-texte">{texte}</span>
      <Bouton variante="secondaire" taille="petite" disabled={desactive} onClick={onEffacer}>
        Effacer le brouillon
      </Bouton>
    </div>
  );
}
