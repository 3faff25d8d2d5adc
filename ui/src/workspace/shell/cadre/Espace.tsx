// The workspace: banners, header, drawers, side bar, the current screen, bottom bar and dialogs.
import type { ProprietesVisualiseurDemande } from "../../../documents";
import { demandesDocument } from "../../../documents/visualiseur/demandes";
import { differe } from "../ecrans/differe";
import { EcranCourant } from "../ecrans/EcranCourant";
import { useApplication } from "../contexte";
import { ECRANS } from "../navigation/ecrans";
import { Bandeaux } from "./Bandeaux";
import { BarreContextuelle } from "./BarreContextuelle";
import { BarreInferieure } from "./BarreInferieure";
import { BarreLaterale } from "./BarreLaterale";
import { ConflitsWifi } from "./ConflitsWifi";
import { DialogueGarde } from "./DialogueGarde";
import { EnTete } from "./EnTete";
import { Tiroirs } from "./Tiroirs";

const VisualiseurDemande = differe<ProprietesVisualiseurDemande>(() => import("../../../documents").then((m) => m.VisualiseurDemande));

export function Espace() {
  const application = useApplication();
  const { navigation, gabarit, clavierOuvert } = application;
  const g = gabarit.value;
  const description = ECRANS[navigation.ecran.value];
  const telephone = g === "telephone";
  const laterale = !telephone && !(g === "large" && navigation.barreRepliee.value);
  const inferieure =
    telephone && description.afficherBarreInferieure && (navigation.ecran.value !== "module" || navigation.sousVue.value === "liste") && !clavierOuvert.value;

  return (
    <div class={`keldra-espace keldra-espace--${g}${inferieure ? " keldra-espace--barre-inferieure" : ""}`}>
      <Bandeaux />
      <EnTete />
      {telephone && description.afficherBarreContextuelle && <BarreContextuelle />}
      <div class="keldra-corps">
        {laterale && <BarreLaterale />}
        <main class="keldra-principal" id="keldra-principal">
          <EcranCourant />
        </main>
      </div>
      {inferieure && <BarreInferieure />}
      <Tiroirs />
      <DialogueGarde />
      {demandesDocument.ouverte.value && <VisualiseurDemande />}
      {application.collaborateur && <ConflitsWifi />}
    </div>
  );
}
