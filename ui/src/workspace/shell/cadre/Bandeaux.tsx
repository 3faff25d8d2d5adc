// Banners above the header.
import { Bouton } from "../../../composants";
import { useApplication } from "../contexte";
import { BandeauWifi } from "./BandeauWifi";

export function Bandeaux() {
  const { navigation, collaborateur } = useApplication();
  return (
    <>
      {navigation.modeFormation.value && (
        <div class="keldra-bandeau keldra-bandeau--formation" role="status">
          <span>Mode formation — Données fictives isolées</span>
          <Bouton variante="secondaire" taille="petite" onClick={navigation.arreterFormation}>
            Revenir au mode opérationnel
          </Bouton>
        </div>
      )}
      {collaborateur && <BandeauWifi />}
    </>
  );
}
