// The bar above the record view and the form: "Retour", the title, and "Fermer" or "Annuler".

import { Bouton } from "../../composants";

export interface ProprietesBarreVue {
  titre: string;
  fermeture: "Fermer" | "Annuler";
  onRetour: () => void;
  /** Both buttons wait, as while the form's save awaits the store. */
  desactive?: boolean;
}

export function BarreVue({ titre, fermeture, onRetour, desactive = false }: ProprietesBarreVue) {
  return (
    <div class="keldra-module-barre-vue">
      <Bouton variante="discret" taille="petite" icone="retour" disabled={desactive} onClick={onRetour}>
        Retour
      </Bouton>
      <p class="keldra-module-barre-vue__titre">{titre}</p>
      <Bouton variante="discret" taille="petite" disabled={desactive} onClick={onRetour}>
        {fermeture}
      </Bouton>
    </div>
  );
}
