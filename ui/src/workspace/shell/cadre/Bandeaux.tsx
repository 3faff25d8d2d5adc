// Banners above the header.
import { Bouton } from "../../../composants";
import { useApplication } from "../contexte";

export function Bandeaux() {
  const { navigation } = useApplication();
  if (!navigation.modeFormation.value) return null;
  return (
    <div class="keldra-bandeau keldra-bandeau--formation" role="status">
      <span>Mode formation — Données fictives isolées</span>
      <Bouton variante="secondaire" taille="petite" onClick={navigation.arreterFormation}>
        Revenir au mode opérationnel
      </Bouton>
    </div>
  );
}
