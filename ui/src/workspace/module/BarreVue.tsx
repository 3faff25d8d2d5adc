// The bar above the record view and the form: "Retour", the title, and "Fermer" or "Annuler".

import { Bouton } from "../../composants";

export interface ProprietesBarreVue {
  titre: string;
  fermeture: "Fermer" | "Annuler";
  onRetour: () => void;
}

export function BarreVue({ titre, fermeture, onRetour }: ProprietesBarreVue) {
  return (
    <div class="keldra-module-barre-vue">
      <Bouton variante="discret" taille="petite" icone="retour" onClick={onRetour}>
        Retour
      </Bouton>
      <p class="keldra-module-barre-vue__titre">{titre}</p>
      <Bouton variante="discret" taille="petite" onClick={onRetour}>
        {fermeture}
      </Bouton>
    </div>
  );
}
