// The screen of the current location; screens other than the dashboard load on first use.
import { useEffect, useMemo } from "preact/hooks";
import { moduleParId } from "../../../data";
import type { Partage } from "../../../collab/partage";
import type { ProprietesEcranAide, ProprietesEcranAPropos, ProprietesEcranFormation } from "../../../training";
import type { ContexteModule, SourceCollaborateur } from "../../contrat";
import { TableauDeBord } from "../accueil/TableauDeBord";
import { useApplication } from "../contexte";
import { peutOuvrir } from "../navigation/emplacement";
import { differe } from "./differe";

const EcranModule = differe<{ contexte: ContexteModule }>(() => import("../../module/EcranModule").then((m) => m.EcranModule));
const EcranPointage = differe<object>(() => import("../../pointage/EcranPointage").then((m) => m.EcranPointage));
const EcranRelances = differe<object>(() => import("../../relances/EcranRelances").then((m) => m.EcranRelances));
const EcranParametres = differe<object>(() => import("../parametres/EcranParametres").then((m) => m.EcranParametres));
const EcranMaj = differe<object>(() => import("../miseAJour/EcranMaj").then((m) => m.EcranMaj));
const EcranJournal = differe<object>(() => import("../journal/EcranJournal").then((m) => m.EcranJournal));
const EcranFormation = differe<ProprietesEcranFormation>(() => import("../../../training").then((m) => m.EcranFormation));
const EcranAide = differe<ProprietesEcranAide>(() => import("../../../training").then((m) => m.EcranAide));
const EcranAPropos = differe<ProprietesEcranAPropos>(() => import("../../../training").then((m) => m.EcranAPropos));
const EcranEquipe = differe<{ partage: Partage }>(() => import("../../../access/equipe/ecran/EcranEquipe").then((m) => m.EcranEquipe));

function ModuleCourant() {
  const application = useApplication();
  const { navigation, acces, structure } = application;
  const definition = moduleParId(navigation.moduleId.value);
  const compte = acces.compteCourant.value;
  const { client, collaborateur } = application;
  // A new source for each new copy of the tables: the screen reloads its list from it.
  const tables = collaborateur ? client.tables.value : null;
  const source = useMemo<SourceCollaborateur | undefined>(
    () => (tables ? { tables: () => tables, parametres: () => client.parametres.value, soumettre: client.soumettre, enAttente: client.enAttente } : undefined),
    [tables, client],
  );
  if (!definition || !compte) return null;
  const contexte: ContexteModule = {
    definition,
    utilisateur: { identifiant: compte.identifiant, role: compte.role, droits: acces.droits.value },
    devise: structure.value.devise,
    structure: structure.value,
    modeFormation: navigation.modeFormation.value,
    arrivees: application.arrivees.value,
    ...(source ? { collaborateur: source } : {}),
    avis: {
      formulaireModifie: navigation.signalerFormulaire,
      sousVueChangee: navigation.signalerSousVue,
      enregistrementEnCours: navigation.signalerEnregistrement,
      demarrerFormation: navigation.demarrerFormation,
      donneesChangees: () => void application.donneesChangees(),
    },
  };
  return <EcranModule key={`${definition.id}-${navigation.arrivee.value}`} contexte={contexte} />;
}

export function EcranCourant() {
  const { navigation, acces, collaborateur, partage, structure } = useApplication();
  // A phone keeps working while the main device is off, but the main device also serves the
  // screens' code: what a collaborator may open is fetched while it can still be reached.
  useEffect(() => {
    if (!collaborateur) return;
    EcranModule.precharger();
    EcranPointage.precharger();
    EcranRelances.precharger();
    EcranFormation.precharger();
    EcranAide.precharger();
    EcranAPropos.precharger();
  }, [collaborateur]);
  const ouvrirMisesAJour = collaborateur ? undefined : () => navigation.allerA("mises_a_jour");
  // Drawn for the account current now: should the screen be one it may not open, whatever led
  // there, it gets the dashboard and nothing of that screen.
  const ecran = peutOuvrir(navigation.ecran.value, acces.droits.value, collaborateur) ? navigation.ecran.value : "accueil";
  switch (ecran) {
    case "accueil":
      return <TableauDeBord />;
    case "module":
      return <ModuleCourant />;
    case "pointage":
      return <EcranPointage key={navigation.arrivee.value} />;
    case "relances":
      return <EcranRelances key={navigation.arrivee.value} />;
    case "parametres":
      return <EcranParametres key={navigation.arrivee.value} />;
    case "mises_a_jour":
      return <EcranMaj key={navigation.arrivee.value} />;
    case "journal":
      return <EcranJournal key={navigation.arrivee.value} />;
    case "equipe":
      return <EcranEquipe key={navigation.arrivee.value} partage={partage} />;
    case "formation":
      return (
        <EcranFormation
          key={navigation.arrivee.value}
          apprenant={acces.compteCourant.value?.nom_complet || acces.compteCourant.value?.identifiant || ""}
          structure={structure.value}
          onPratiquer={(id) => {
            navigation.demarrerFormation(id);
            navigation.ouvrirModule(id);
          }}
        />
      );
    case "aide":
      return (
        <EcranAide
          key={navigation.arrivee.value}
          structure={structure.value}
          onOuvrirModule={navigation.ouvrirModule}
          onOuvrirFormation={() => navigation.allerA("formation")}
          {...(ouvrirMisesAJour ? { onOuvrirMisesAJour: ouvrirMisesAJour } : {})}
        />
      );
    case "apropos":
      return <EcranAPropos key={navigation.arrivee.value} {...(ouvrirMisesAJour ? { onOuvrirMisesAJour: ouvrirMisesAJour } : {})} />;
  }
}
