// The top of the interface: the face chosen from the state, inside the shell's context.
import { EcranAssistant, EcranDeverrouillage, EcranRejoindre } from "../../access";
import { LigneStatut } from "../../composants";
import { IDENTITE } from "../../identite";
import type { Application } from "./application";
import { EnTeteSimple } from "./cadre/EnTeteSimple";
import { Espace } from "./cadre/Espace";
import { ContexteApplication } from "./contexte";
import "./shell.css";

function Face({ application }: { application: Application }) {
  switch (application.face.value) {
    case "chargement":
      return <p class="keldra-chargement">Chargement de {IDENTITE.nom}...</p>;
    case "erreur":
      return (
        <>
          <EnTeteSimple />
          <div class="keldra-acces">
            <div class="keldra-carte keldra-acces__carte keldra-deverrouillage">
              <LigneStatut ton="erreur" centre>
                {application.erreur.value}
              </LigneStatut>
            </div>
          </div>
        </>
      );
    case "rejoindre":
      return (
        <>
          <EnTeteSimple />
          <EcranRejoindre
            appels={application.client.appels}
            nomApplication={IDENTITE.nom}
            nomStructure={application.client.info.value.structure_nom}
            inviteParam={application.client.info.value.inviteParam}
            messageOuverture={application.client.message.value}
            surConnexion={(reponse) => void application.connecterCollaborateur(reponse)}
          />
        </>
      );
    case "assistant":
      return (
        <>
          <EnTeteSimple />
          <EcranAssistant acces={application.acces} preferences={application.preferences} />
        </>
      );
    case "deverrouillage":
      return (
        <>
          <EnTeteSimple />
          <EcranDeverrouillage key={application.acces.raison.value} acces={application.acces} />
        </>
      );
    case "espace":
      return <Espace />;
  }
}

export function Coquille({ application }: { application: Application }) {
  return (
    <ContexteApplication.Provider value={application}>
      <Face application={application} />
    </ContexteApplication.Provider>
  );
}
