// The status line under the title: the last outcome, closed with "Fermer".

import { Bouton, type TonMessage } from "../../composants";

export interface Message {
  texte: string;
  ton: TonMessage;
}

export function MessageStatut({ message, onFermer }: { message: Message | null; onFermer: () => void }) {
  if (!message) return null;
  return (
    <div class={`keldra-alerte keldra-alerte--${message.ton} keldra-module-message`} role={message.ton === "erreur" ? "alert" : "status"}>
      <p class="keldra-alerte__texte">{message.texte}</p>
      <Bouton variante="discret" taille="petite" aria-label="Fermer le message" onClick={onFermer}>
        Fermer
      </Bouton>
    </div>
  );
}
