// The settings screen: its message box, the tab row and the "Affichage" tab.
import { BoiteMessage } from "../../../composants";
import { useApplication } from "../contexte";
import { ECRANS } from "../navigation/ecrans";
import { OngletAffichage } from "./OngletAffichage";
import "./parametres.css";

export function EcranParametres() {
  const application = useApplication();
  return (
    <section class="keldra-ecran keldra-parametres">
      <h1 class="keldra-ecran__titre">{ECRANS.parametres.titreDefaut}</h1>
      <BoiteMessage message={application.messageParametres.value} onFermer={() => application.definirMessageParametres("")} />
      <div class="keldra-onglets" role="tablist" aria-label="Rubriques des paramètres">
        <button type="button" role="tab" id="keldra-onglet-affichage" aria-selected="true" aria-controls="keldra-panneau-affichage" class="keldra-onglet keldra-onglet--actif">
          Affichage
        </button>
      </div>
      <div role="tabpanel" id="keldra-panneau-affichage" aria-labelledby="keldra-onglet-affichage">
        <OngletAffichage />
      </div>
    </section>
  );
}
