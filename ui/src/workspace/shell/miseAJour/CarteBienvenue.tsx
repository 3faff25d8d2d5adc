// The dashboard's card after the program started in a newer version, until dismissed.
import "./maj.css";
import { Bouton } from "../../../composants";
import { useApplication } from "../contexte";

export function CarteBienvenue() {
  const { maj, navigation } = useApplication();
  const version = maj.bienvenue.value;
  if (!version) return null;
  return (
    <section class="keldra-carte keldra-bienvenue-maj" aria-label={`Version ${version} installée`}>
      <h2 class="keldra-bienvenue-maj__titre">Version {version} installée</h2>
      <p class="keldra-bienvenue-maj__texte">Toutes vos fiches, vos réglages et votre journal sont intacts. L'application fonctionne 100 % hors ligne.</p>
      <div class="keldra-bienvenue-maj__actions">
        <Bouton
          variante="primaire"
          icone="mise-a-jour"
          onClick={() => {
            maj.fermerBienvenue();
            navigation.allerA("mises_a_jour");
          }}
        >
          Lire le journal des mises à jour
        </Bouton>
        <Bouton variante="secondaire" icone="fermer" onClick={maj.fermerBienvenue}>
          Fermer
        </Bouton>
      </div>
    </section>
  );
}
