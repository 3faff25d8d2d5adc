// The training screen: the learner's progress, one card per module, the evaluation form, the
// diploma card, and the documents of the course in the viewer.
import { useEffect, useMemo, useState } from "preact/hooks";
import { BoiteMessage, Bouton, Carte } from "../../composants";
import { aujourdhui, CATALOGUE, storePage, type DefinitionModule, type ProfilStructure, type Resultat, type Store } from "../../data";
import type { Orientation } from "../../documents";
import { IDENTITE } from "../../identite";
import { demandeCertificat, demandeDiplome, type DemandeCertificat } from "../certificat/demande";
import { VisualiseurCertificat } from "../certificat/VisualiseurCertificat";
import { questionsModule, SEUIL_REUSSITE } from "../questions";
import { corriger, diplomeAcquis, messageTentative, nombreReussis } from "../resultats";
import { enregistrerTentative, lireEtatFormation, type EtatFormation } from "../stockage";
import { contenuSujet, MESSAGES_SUJET, nomFichierSujet, type TypeSujet } from "../sujets";
import { VisualiseurContenu } from "../visualiseurs/VisualiseurContenu";
import { CarteModuleFormation } from "./CarteModuleFormation";
import { FormulaireEvaluation } from "./FormulaireEvaluation";
import "./formation.css";

export interface ProprietesEcranFormation {
  /** The full name of the current account. */
  apprenant: string;
  structure: ProfilStructure;
  /** The shell turns training mode on and opens the module. */
  onPratiquer: (moduleId: string) => void;
  modules?: readonly DefinitionModule[];
  /** The store of the device in use, a collaborator's browser included. */
  ouvrirStore?: () => Promise<Resultat<Store>>;
  horloge?: () => Date;
}

type Apercu = { type: TypeSujet; module: DefinitionModule; orientation: Orientation } | { type: "titre"; demande: DemandeCertificat };

const ETAT_VIDE: EtatFormation = { suivi: {}, pratique: {} };

export function EcranFormation({
  apprenant,
  structure,
  onPratiquer,
  modules = CATALOGUE,
  ouvrirStore = storePage,
  horloge = () => new Date(),
}: ProprietesEcranFormation) {
  const [etat, setEtat] = useState<EtatFormation>(ETAT_VIDE);
  const [message, setMessage] = useState("");
  const [evaluation, setEvaluation] = useState<DefinitionModule | null>(null);
  // Each opening starts with no answer chosen, even on the module whose form is already open.
  const [ouverture, setOuverture] = useState(0);
  const [apercu, setApercu] = useState<Apercu | null>(null);
  const ids = useMemo(() => modules.map((module) => module.id), [modules]);

  async function recharger(): Promise<void> {
    const store = await ouvrirStore();
    const lu = store.ok ? await lireEtatFormation(store.valeur, apprenant, modules) : store;
    if (lu.ok) setEtat(lu.valeur);
    else setMessage(lu.message);
  }

  useEffect(() => {
    setEtat(ETAT_VIDE);
    void recharger();
  }, [apprenant, modules]);

  async function noter(module: DefinitionModule, reponses: readonly (number | undefined)[]) {
    const correction = corriger(questionsModule(module), reponses);
    if (!correction.ok) {
      setMessage(correction.message);
      return;
    }
    const maintenant = horloge();
    const tentative = { apprenant, moduleId: module.id, note: correction.note, aujourdhui: aujourdhui(maintenant), maintenantMs: maintenant.getTime() };
    const store = await ouvrirStore();
    const ecrit = store.ok ? await enregistrerTentative(store.valeur, tentative) : store;
    if (!ecrit.ok) {
      setMessage(ecrit.message);
      return;
    }
    setMessage(messageTentative(module.nom, correction.note, correction.bonnes));
    setEvaluation(null);
    await recharger();
  }

  const reussis = nombreReussis(etat.suivi, ids);
  const sourceSujet = (module: DefinitionModule) => ({ module, apprenant, note: etat.suivi[module.id]?.note, structure, aujourdhui: aujourdhui(horloge()) });

  return (
    <section class="keldra-ecran keldra-formation">
      <header class="keldra-ecran__entete">
        <div>
          <h1 class="keldra-ecran__titre">{`Formation officielle — ${IDENTITE.nom}`}</h1>
          <p class="keldra-ecran__sous-titre">
            {"Apprenant : "}
            <strong>{apprenant}</strong>
            {" · Progression : "}
            <strong>{`${reussis} module(s) réussi(s) sur ${modules.length}`}</strong>
            {` (seuil de réussite : ${SEUIL_REUSSITE}/20).`}
          </p>
        </div>
      </header>

      <BoiteMessage message={message} onFermer={() => setMessage("")} />

      {evaluation && (
        <FormulaireEvaluation
          key={ouverture}
          module={evaluation}
          questions={questionsModule(evaluation)}
          onSujet={() => setApercu({ type: "sujet", module: evaluation, orientation: "portrait" })}
          onAnnuler={() => setEvaluation(null)}
          onCorriger={(reponses) => void noter(evaluation, reponses)}
        />
      )}

      <div class="keldra-formation__cartes">
        {modules.map((module) => (
          <CarteModuleFormation
            key={module.id}
            module={module}
            suivi={etat.suivi[module.id]}
            pratique={etat.pratique[module.id] ?? 0}
            onPratiquer={() => onPratiquer(module.id)}
            onEvaluer={() => {
              setMessage("");
              setOuverture((n) => n + 1);
              setEvaluation(module);
            }}
            onSujet={() => setApercu({ type: "sujet", module, orientation: "portrait" })}
            onCorrige={() => setApercu({ type: "corrige", module, orientation: "portrait" })}
            onCertificat={() => setApercu({ type: "titre", demande: demandeCertificat(module, etat.suivi[module.id], apprenant, aujourdhui(horloge())) })}
          />
        ))}
      </div>

      {diplomeAcquis(etat.suivi, ids) && (
        <Carte class="keldra-formation__diplome" titre="Diplôme officiel KELDRA de fin de formation acquis">
          <p>{`Tous les 5 modules ont atteint le seuil de ${SEUIL_REUSSITE}/20.`}</p>
          <Bouton
            variante="primaire"
            icone="diplome"
            onClick={() => {
              const maintenant = horloge();
              setApercu({ type: "titre", demande: demandeDiplome(apprenant, aujourdhui(maintenant), maintenant.getTime()) });
            }}
          >
            Ouvrir le diplôme officiel KELDRA
          </Bouton>
        </Carte>
      )}

      {apercu?.type === "titre" && (
        <VisualiseurCertificat key={apercu.demande.reference} demande={apercu.demande} structure={structure} onFermer={() => setApercu(null)} />
      )}
      {apercu && apercu.type !== "titre" && (
        <VisualiseurContenu
          construire={(orientation) => contenuSujet(apercu.type, sourceSujet(apercu.module), orientation)}
          orientation={apercu.orientation}
          onChangerOrientation={(orientation) => setApercu({ ...apercu, orientation })}
          nomFichier={nomFichierSujet(apercu.type, apercu.module.id)}
          messages={MESSAGES_SUJET}
          onFermer={() => setApercu(null)}
        />
      )}
    </section>
  );
}
