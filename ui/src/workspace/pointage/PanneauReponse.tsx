// The answer for one card, large enough to read from the door.
import { Bouton } from "../../composants";
import type { ReponsePointage } from "./reponse";

export interface ProprietesPanneauReponse {
  reponse: ReponsePointage;
  /** "Passage déjà compté à …" for a second scan. */
  note?: string;
  /** Offered on orange and red answers of a known member. */
  onRenouveler?: (() => void) | undefined;
  onEncaisser?: (() => void) | undefined;
}

export function PanneauReponse({ reponse, note, onRenouveler, onEncaisser }: ProprietesPanneauReponse) {
  return (
    <div class={`keldra-pointage__reponse keldra-pointage__reponse--${reponse.ton}`} data-ton={reponse.ton}>
      <p class="keldra-pointage__titre-reponse">{reponse.titre}</p>
      {reponse.details.map((ligne) => (
        <p key={ligne} class="keldra-pointage__detail">
          {ligne}
        </p>
      ))}
      {note && <p class="keldra-pointage__note">{note}</p>}
      {(onRenouveler || onEncaisser) && (
        <div class="keldra-pointage__actions">
          {onRenouveler && <Bouton onClick={onRenouveler}>Renouveler</Bouton>}
          {onEncaisser && <Bouton onClick={onEncaisser}>Encaisser</Bouton>}
        </div>
      )}
    </div>
  );
}
