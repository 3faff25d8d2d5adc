// What the list shows when the records could not be read: the reason and a way to try again,
// never the empty register, which would invite the manager to enter everything anew.
import { Bouton } from "../../composants";

export interface ProprietesEchecChargement {
  message: string;
  onReessayer: () => void;
}

export function EchecChargement({ message, onReessayer }: ProprietesEchecChargement) {
  return (
    <div class="keldra-module-vide keldra-module-vide--echec" role="alert">
      <p>{message}</p>
      <Bouton variante="primaire" icone="rafraichir" onClick={onReessayer}>
        Réessayer
      </Bouton>
    </div>
  );
}
