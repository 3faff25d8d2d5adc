// The module screen as the shell mounts it: the shell's context turned into the screen's inputs.

import { useEffect, useMemo, useState } from "preact/hooks";
import { storePage } from "../../data";
import { donneesCloturesCollaborateur, donneesCloturesLocales, type DonneesCloture } from "../../desk/cloture";
import type { ContexteModule } from "../contrat";
import { EspaceModule } from "./EspaceModule";
import type { SourceDonnees } from "./source";
import { sourceCollaborateur } from "./sourceCollaborateur";
import { sourceLocale } from "./sourceLocale";
import { numeroterSurCetAppareil } from "./useRecuModule";
import { donneesCollaborateur, donneesLocales, type DonneesPointage } from "../pointage/donnees";
import { TABLE_ABONNEMENTS } from "../pointage/cartes";
import { CLE_TARIFS_FORMULES, lireTarifs, type TarifsFormules } from "../../data/catalogue/formules";
import { propositionsAbonnement } from "../relances/propositions";

/**
 * Where the records come from: the local store on the main device; on a collaborator's device the
 * shared tables, except in practice, which stays in the browser's own store and is never sent.
 */
function sourcePour(contexte: ContexteModule): SourceDonnees {
  if (contexte.collaborateur && !contexte.modeFormation) return sourceCollaborateur(contexte.definition, contexte.collaborateur);
  return sourceLocale(storePage, contexte.definition, contexte.utilisateur.identifiant, contexte.modeFormation);
}

/** Only the cash desk has closed days, and practice never closes one. */
function cloturesPour(contexte: ContexteModule): DonneesCloture | null {
  if (contexte.definition.id !== "module5" || contexte.modeFormation) return null;
  if (contexte.collaborateur) return donneesCloturesCollaborateur(contexte.collaborateur);
  return donneesCloturesLocales(storePage, contexte.utilisateur.identifiant);
}

/** Visits belong to subscriptions; practice shows practice visits, as the door's screen writes them. */
function passagesPour(contexte: ContexteModule): DonneesPointage | null {
  if (contexte.definition.table !== TABLE_ABONNEMENTS) return null;
  if (contexte.collaborateur && !contexte.modeFormation) return donneesCollaborateur(contexte.collaborateur);
  return donneesLocales(storePage, contexte.utilisateur.identifiant, contexte.modeFormation);
}

/** The owner's prices and lengths of the formulas: stored on the main device, shared with phones. */
function useTarifs(contexte: ContexteModule): TarifsFormules | null {
  const [tarifs, setTarifs] = useState<TarifsFormules | null>(null);
  const concerne = contexte.definition.dureePeriode !== undefined;
  const local = concerne && !contexte.collaborateur;
  const partages = contexte.collaborateur?.parametres?.()[CLE_TARIFS_FORMULES];
  const tarifsPartages = useMemo(() => lireTarifs(partages), [partages]);
  useEffect(() => {
    if (!local) return;
    let actif = true;
    void storePage().then(async (store) => {
      const lu = store.ok ? await store.valeur.lireParametre(CLE_TARIFS_FORMULES) : store;
      if (actif && lu.ok) setTarifs(lireTarifs(lu.valeur));
    });
    return () => void (actif = false);
  }, [local]);
  if (!concerne) return null;
  return contexte.collaborateur ? tarifsPartages : tarifs;
}

export function EcranModule({ contexte }: { contexte: ContexteModule }) {
  const { definition, utilisateur, devise, structure, modeFormation, avis, collaborateur, arrivees } = contexte;
  const tarifs = useTarifs(contexte);
  const propositions = useMemo(() => (tarifs ? propositionsAbonnement(definition, tarifs) : null), [definition, tarifs]);
  const source = useMemo(() => sourcePour(contexte), [definition, utilisateur.identifiant, modeFormation, collaborateur, arrivees]);
  const clotures = useMemo(() => cloturesPour(contexte), [definition, utilisateur.identifiant, modeFormation, collaborateur, arrivees]);
  const passages = useMemo(() => passagesPour(contexte), [definition, utilisateur.identifiant, modeFormation, collaborateur, arrivees]);
  return (
    // Opening another module or switching practice mode starts the screen afresh.
    <EspaceModule
      key={`${definition.id}|${modeFormation}`}
      module={definition}
      droits={utilisateur.droits}
      devise={devise}
      structure={structure}
      pratique={modeFormation}
      source={source}
      onSousVue={avis.sousVueChangee}
      onFormulaireModifie={avis.formulaireModifie}
      onEnregistrementEnCours={avis.enregistrementEnCours}
      onDonneesModifiees={avis.donneesChangees}
      onEntrainement={() => avis.demarrerFormation(definition.id)}
      {...(collaborateur ? {} : { numeroterRecu: numeroterSurCetAppareil })}
      {...(clotures ? { cloture: { donnees: clotures, utilisateur: utilisateur.identifiant } } : {})}
      {...(passages ? { pointage: passages } : {})}
      {...(propositions ? { propositions } : {})}
    />
  );
}
