// Contextual bar of phones on secondary screens: back, the screen's title, home.
import { Bouton } from "../../../composants";
import { demanderRetour, useApplication } from "../contexte";
import { ECRANS, NOM_ACCUEIL } from "../navigation/ecrans";

export function BarreContextuelle() {
  const { navigation } = useApplication();
  const description = ECRANS[navigation.ecran.value];
  return (
    <div class="keldra-contextuelle">
      <Bouton variante="discret" taille="petite" icone="retour" onClick={demanderRetour}>
        Retour
      </Bouton>
      <p class="keldra-contextuelle__titre">{description.titreDefaut}</p>
      {description.afficherBoutonAccueil ? (
        <Bouton variante="discret" taille="petite" icone="accueil" onClick={() => navigation.allerA("accueil", true)}>
          {NOM_ACCUEIL}
        </Bouton>
      ) : (
        <span class="keldra-contextuelle__vide" />
      )}
    </div>
  );
}
