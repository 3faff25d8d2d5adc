// The record form: one input per field of the module, laid out for the screen's width, with the
// proposed values of a new record, its draft, live computed fields, validation, the question about
// an unusual amount and the guard against leaving with unsaved changes. Storage belongs to the
// host screen (`sauvegarder`).
import "./formulaire.css";
import { useEffect, useId, useMemo, useRef, useState } from "preact/hooks";
import { BoiteMessage, Bouton } from "../../composants";
import {
  appliquerCalculs,
  formatMontant,
  libelleFormulaire,
  type DefinitionChamp,
  type DefinitionModule,
  type ValeursEnregistrement,
} from "../../data";
import { BandeauBrouillon } from "./BandeauBrouillon";
import { brouillonRempli, brouillonsModule, texteBrouillonRepris } from "./brouillons";
import { ChampFormulaire } from "./ChampFormulaire";
import type { ReponseSauvegarde, ResultatFormulaire } from "./contrat";
import { DialogueModifications } from "./DialogueModifications";
import { DialogueMontantInhabituel } from "./DialogueMontantInhabituel";
import { dispositionLarge } from "./disposition";
import { dispositionDeuxColonnes } from "./dispositionDeuxColonnes";
import { dispositionTelephone, modeDisposition } from "./dispositionTelephone";
import { REFUS_ENREGISTREMENT } from "./droits";
import { libelleAvecEtoile } from "./libelles";
import { finsProposees } from "./periodes";
import { premierMontantInhabituel, type MontantInhabituel } from "./montantsInhabituels";
import { echecSauvegarde, interpreterReponse } from "./reponse";
import { useLargeurFenetre } from "./useLargeurFenetre";
import { validerFormulaire, type ErreursChamps } from "./validation";
import { estVide, valeursAEnregistrer, valeursDepart, valeursEdition, versionBase, type Valeurs } from "./valeurs";

export interface ProprietesFormulaire {
  module: DefinitionModule;
  /** The record being edited, or null for a new one. */
  enregistrement: ValeursEnregistrement | null;
  devise: string;
  peutEcrire: boolean;
  /** Practice mode: the draft lives under its own key. */
  pratique: boolean;
  /** Stores the values (an upsert, or a mutation sent to the main device); `versionBase` is 1 for a new record. */
  sauvegarder: (valeurs: Valeurs, versionBase: number) => Promise<ReponseSauvegarde>;
  /** The form is done: saved, left, or handed over to the conflict dialog. */
  onFermer: (resultat: ResultatFormulaire) => void;
  /** Whether the form holds unsaved changes, each time that changes. */
  onModifie: (modifie: boolean) => void;
  /** Switches to practice mode on this form; the button shows only when given. */
  onEntrainement?: () => void;
  /** The module's records, whose latest amounts tell each amount field's usual range. */
  enregistrements?: readonly ValeursEnregistrement[] | undefined;
  /** Grows with every back request the host screen forwards: it goes through the unsaved-changes dialog. */
  demandeFermeture?: number;
  /** Whether a save awaits the store's answer, each time that changes: the host's own exits wait too. */
  onEnregistrementEnCours?: (enCours: boolean) => void;
  /**
   * Values a new record's others propose (a formula's price, a period's end), each followed until
   * the user types it; by default the ends of the module's periods.
   */
  propositions?: (valeurs: Valeurs) => Valeurs;
}

const SANS_SUITE: ResultatFormulaire = { enregistre: false, conflit: false, message: "" };
const AUCUN_ENREGISTREMENT: readonly ValeursEnregistrement[] = [];

export function FormulaireEnregistrement(proprietes: ProprietesFormulaire) {
  const { module, enregistrement, devise, pratique, onEntrainement, demandeFermeture = 0 } = proprietes;
  const edition = enregistrement !== null;
  const idEdite = edition ? String(enregistrement["id"] ?? "") : null;
  const base = useId();
  const brouillons = useMemo(() => brouillonsModule(module, pratique), [module, pratique]);

  const proposer = proprietes.propositions ?? ((valeurs: Valeurs) => finsProposees(module, valeurs));
  const [depart] = useState(() => {
    if (edition) return { valeurs: valeursEdition(module, enregistrement), repris: null };
    const brouillon = brouillons.lire();
    const valeurs = valeursDepart(module, brouillon);
    const proposees = Object.entries(proposer(valeurs)).filter(([cle]) => estVide(brouillon?.[cle]));
    return {
      valeurs: appliquerCalculs(module, { ...valeurs, ...Object.fromEntries(proposees) }),
      repris: brouillonRempli(brouillon) ? texteBrouillonRepris(brouillons.ecritLe()) : null,
    };
  });
  const [valeurs, setValeurs] = useState<Valeurs>(depart.valeurs);
  // The values the user typed, or that a draft brought other than proposed: those no longer follow.
  const tapees = useRef<Set<string> | null>(null);
  tapees.current ??= new Set(
    Object.entries(proposer(depart.valeurs))
      .filter(([cle, propose]) => depart.valeurs[cle] !== propose)
      .map(([cle]) => cle),
  );
  const [repris, setRepris] = useState<string | null>(depart.repris);
  const [inhabituel, setInhabituel] = useState<MontantInhabituel | null>(null);
  const [champARetrouver, setChampARetrouver] = useState<string | null>(null);
  // Amounts confirmed for this form, by field: asked again only when the amount changes.
  const confirmes = useRef<Record<string, number>>({});
  const [erreurs, setErreurs] = useState<ErreursChamps>({});
  const [messagesDates, setMessagesDates] = useState<Readonly<Record<string, string>>>({});
  const [message, setMessage] = useState("");
  const [dialogue, setDialogue] = useState(false);
  const [enCours, setEnCours] = useState(false);

  // The latest state for handlers that run after an await or from the host's requests.
  const etat = useRef({ valeurs, modifie: false, dialogue, inhabituel, enCours, proprietes });
  etat.current.valeurs = valeurs;
  etat.current.dialogue = dialogue;
  etat.current.inhabituel = inhabituel;
  etat.current.enCours = enCours;
  etat.current.proprietes = proprietes;

  const largeur = useLargeurFenetre();
  const mode = modeDisposition(largeur);
  const idChamp = (cle: string) => `${base}-${cle}`;

  function marquerModifie(modifie: boolean) {
    if (etat.current.modifie === modifie) return;
    etat.current.modifie = modifie;
    etat.current.proprietes.onModifie(modifie);
  }

  // Until the store answers, nothing may leave the form: an exit now would report one outcome
  // while the save that lands after it leaves another in the store.
  function marquerEnCours(enCours: boolean) {
    etat.current.enCours = enCours;
    setEnCours(enCours);
    etat.current.proprietes.onEnregistrementEnCours?.(enCours);
  }

  function terminer(resultat: ResultatFormulaire) {
    marquerModifie(false);
    etat.current.proprietes.onFermer(resultat);
  }

  /** A new record's proposed values follow the others (the end its start and formula) until the user types them. */
  function avecPropositions(cle: string, valeurs: Valeurs): Valeurs {
    const dejaTapees = tapees.current as Set<string>;
    dejaTapees.add(cle);
    if (edition) return valeurs;
    const suivies = Object.entries(proposer(valeurs)).filter(([propose]) => !dejaTapees.has(propose));
    return suivies.length === 0 ? valeurs : { ...valeurs, ...Object.fromEntries(suivies) };
  }

  function changer(cle: string, valeur: unknown) {
    const suivantes = appliquerCalculs(module, avecPropositions(cle, { ...etat.current.valeurs, [cle]: valeur }));
    etat.current.valeurs = suivantes;
    setValeurs(suivantes);
    setErreurs((avant) => {
      if (!(cle in avant)) return avant;
      const reste = { ...avant };
      delete reste[cle];
      return reste;
    });
    marquerModifie(true);
    if (!edition) brouillons.ecrire(suivantes);
  }

  function messageDate(cle: string, texte: string | null) {
    setMessagesDates((avant) => {
      if ((avant[cle] ?? null) === texte) return avant;
      const suivants = { ...avant };
      if (texte === null) delete suivants[cle];
      else suivants[cle] = texte;
      return suivants;
    });
  }

  async function enregistrer() {
    if (etat.current.enCours) return;
    const { sauvegarder } = etat.current.proprietes;
    if (!etat.current.proprietes.peutEcrire) {
      setDialogue(false);
      setMessage(REFUS_ENREGISTREMENT);
      return;
    }
    const recalculees = appliquerCalculs(module, etat.current.valeurs);
    const trouvees = validerFormulaire(module, recalculees, etat.current.proprietes.devise);
    const premiere = module.champs.find((champ) => champ.cle in trouvees);
    if (premiere) {
      setErreurs(trouvees);
      setDialogue(false);
      document.getElementById(idChamp(premiere.cle))?.focus();
      return;
    }
    const douteux = premierMontantInhabituel(module, recalculees, etat.current.proprietes.enregistrements ?? AUCUN_ENREGISTREMENT, confirmes.current);
    if (douteux) {
      setDialogue(false);
      setInhabituel(douteux);
      return;
    }
    marquerEnCours(true);
    setMessage("");
    let resultat: ResultatFormulaire;
    try {
      resultat = interpreterReponse(await sauvegarder(valeursAEnregistrer(module, recalculees, idEdite), versionBase(enregistrement)), edition);
    } catch {
      resultat = echecSauvegarde();
    }
    marquerEnCours(false);
    if (resultat.enregistre) {
      if (!edition) brouillons.retirer();
      terminer(resultat);
      return;
    }
    setDialogue(false);
    if (resultat.conflit) terminer(resultat);
    else setMessage(resultat.message);
  }

  function confirmerMontant() {
    const douteux = etat.current.inhabituel;
    if (!douteux) return;
    confirmes.current = { ...confirmes.current, [douteux.cle]: douteux.montant };
    setInhabituel(null);
    void enregistrer();
  }

  function revenirAuMontant() {
    const douteux = etat.current.inhabituel;
    setInhabituel(null);
    if (douteux) setChampARetrouver(douteux.cle);
  }

  // Once the question is gone (and has given the focus back where it was), the amount's field
  // takes it, its whole content selected for retyping.
  useEffect(() => {
    if (champARetrouver === null) return;
    setChampARetrouver(null);
    document.getElementById(idChamp(champARetrouver))?.focus();
  }, [champARetrouver]);

  function effacerBrouillon() {
    brouillons.retirer();
    const vierges = valeursDepart(module, null);
    etat.current.valeurs = vierges;
    setValeurs(vierges);
    setErreurs({});
    setMessagesDates({});
    setRepris(null);
    marquerModifie(false);
  }

  function quitter() {
    if (etat.current.enCours) return;
    if (etat.current.modifie) setDialogue(true);
    else terminer(SANS_SUITE);
  }

  // A back request closes the dialog when it is open, else leaves through it.
  const demandeVue = useRef(demandeFermeture);
  useEffect(() => {
    if (demandeFermeture === demandeVue.current) return;
    demandeVue.current = demandeFermeture;
    if (etat.current.enCours) return;
    if (etat.current.inhabituel) revenirAuMontant();
    else if (etat.current.dialogue) setDialogue(false);
    else quitter();
  }, [demandeFermeture]);

  const lignesLarges = useMemo(() => dispositionLarge(module.champs), [module]);
  const cellulesTelephone = useMemo(
    () => dispositionTelephone(module.champs, (champ) => libelleAvecEtoile(libelleFormulaire(champ, module, devise), champ.obligatoire)),
    [module, devise],
  );
  const cellulesDeuxColonnes = useMemo(() => dispositionDeuxColonnes(module.champs), [module]);
  const champs = useMemo(() => new Map(module.champs.map((champ) => [champ.cle, champ] as const)), [module]);

  function champ(cle: string) {
    const definition = champs.get(cle) as DefinitionChamp;
    return (
      <ChampFormulaire
        id={idChamp(cle)}
        champ={definition}
        module={module}
        devise={devise}
        valeur={valeurs[cle]}
        erreur={messagesDates[cle] ?? erreurs[cle]}
        aideVisible={mode !== "telephone"}
        onChange={(valeur) => changer(cle, valeur)}
        onMessageDate={(texte) => messageDate(cle, texte)}
      />
    );
  }

  function corps() {
    if (mode === "large") {
      return lignesLarges.map((ligne) => (
        <div
          key={ligne[0]?.cle}
          class="keldra-formulaire__rang"
          style={{ gridTemplateColumns: ligne.map((cellule) => `minmax(0, ${cellule.largeur}fr)`).join(" ") }}
        >
          {ligne.map((cellule) => (
            <div key={cellule.cle} class="keldra-formulaire__cellule">
              {champ(cellule.cle)}
            </div>
          ))}
        </div>
      ));
    }
    return (
      <div class={`keldra-formulaire__grille keldra-formulaire__grille--${mode}`}>
        {(mode === "telephone" ? cellulesTelephone : cellulesDeuxColonnes).map((cellule) => (
          <div key={cellule.cle} class={`keldra-formulaire__cellule keldra-formulaire__cellule--${cellule.part}`}>
            {champ(cellule.cle)}
          </div>
        ))}
      </div>
    );
  }

  const titre = `${edition ? "Modifier" : "Enregistrer"} — ${module.objetCentral}`;
  return (
    <>
      <form
        class={`keldra-carte keldra-formulaire keldra-formulaire--${mode}`}
        aria-labelledby={`${base}-titre`}
        noValidate
        onSubmit={(evenement) => {
          evenement.preventDefault();
          void enregistrer();
        }}
      >
        <div class="keldra-formulaire__entete">
          <h2 id={`${base}-titre`} class="keldra-formulaire__titre">
            {titre}
          </h2>
          {onEntrainement && !edition && !pratique && (
            <Bouton variante="discret" taille="petite" icone="formation" disabled={enCours} onClick={onEntrainement}>
              S'entraîner sur ce formulaire
            </Bouton>
          )}
        </div>
        {repris && <BandeauBrouillon texte={repris} desactive={enCours} onEffacer={effacerBrouillon} />}
        {message && <BoiteMessage message={message} ton="erreur" onFermer={() => setMessage("")} />}
        <fieldset class="keldra-formulaire__verrou" disabled={enCours}>
          <div class="keldra-formulaire__corps">{corps()}</div>
        </fieldset>
        <div class="keldra-formulaire__pied">
          <Bouton variante="secondaire" disabled={enCours} onClick={quitter}>
            Annuler
          </Bouton>
          <Bouton variante="primaire" type="submit" disabled={enCours}>
            {edition ? "Mettre à jour" : "Enregistrer"}
          </Bouton>
        </div>
      </form>
      {dialogue && (
        <DialogueModifications
          enCours={enCours}
          onContinuer={() => setDialogue(false)}
          onAbandonner={() => {
            if (etat.current.enCours) return;
            setDialogue(false);
            terminer(SANS_SUITE);
          }}
          onEnregistrer={() => void enregistrer()}
        />
      )}
      {inhabituel && (
        <DialogueMontantInhabituel montant={formatMontant(inhabituel.montant, devise)} onConfirmer={confirmerMontant} onAnnuler={revenirAuMontant} />
      )}
    </>
  );
}
