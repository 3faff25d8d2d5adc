// An information box at the top of a screen showing its last message, closed with "Fermer".
import { Bouton } from "./Bouton";
import type { TonMessage } from "./LigneStatut";

export interface ProprietesBoiteMessage {
  message: string;
  ton?: TonMessage;
  onFermer: () => void;
}

export function BoiteMessage({ message, ton = "info", onFermer }: ProprietesBoiteMessage) {
  if (!message) return null;
  return (
    <div class={`keldra-alerte keldra-alerte--${ton}`} role={ton === "erreur" ? "alert" : "status"}>
      <p class="keldra-alerte__texte">{message}</p>
      <Bouton variante="discret" taille="petite" onClick={onFermer}>
        Fermer
      </Bouton>
    </div>
  );
}
