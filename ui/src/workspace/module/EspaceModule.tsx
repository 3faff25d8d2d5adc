// The screen of one module: its list with key figures, search, filter, sort and selection; the
// record view; the record form; deletion. Everything module-specific comes from the definition.

import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from "preact/hooks";
import { aujourdhui, libelleEnregistrement, libelleFormulaire, type DefinitionChamp, type DefinitionModule, type Enregistrement, type ProfilStructure } from "../../data";
import { definirDensite, enregistrerReglages, ID_LIGNE_ENTETE, nombrePersonnalisations, reglagesModule, reinitialiserReglages, resoudreDisposition, Visualiseur, VisualiseurRecu, type ReglagesTableau } from "../../documents";
import { dateesDu, peutCloturerCaisse, useGardeCloture, VueCloture, type DonneesCloture } from "../../desk/cloture";
import { Bouton } from "../../composants";
import { EvolutionPoids, sectionsEvolution } from "../../desk/progression";
import { FormulaireEnregistrement, refusOuverture, type ResultatFormulaire } from "../formulaire";
import { actionsFiche, actionsSelection, entreesMenuLigne, outilsListe, type Droits } from "./actions";
import { ALIGNEMENT_INITIAL, appliquerChoix, basculerAlignement, clicSimple, doubleClic, libelleCible } from "./alignementEditeur";
import type { ProprietesBarreAlignement } from "./BarreAlignement";
import { BarreVue } from "./BarreVue";
import { ChoixFichierCsv } from "./ChoixFichierCsv";
import { champ } from "./colonnes";
import { ecrireDefilement, lireDefilement } from "./defilement";
import { DialogueSuppression } from "./DialogueSuppression";
import { ciblesSelection, documentFiche, documentListe, documentSelection, documentVierge } from "./documents";
import { cartesIndicateurs, ligneComptage } from "./indicateurs";
import { TOUS, preparerListe, type ListePreparee } from "./listeVisible";
import { MEMOIRES_VUES } from "./memoire";
import { MenuLigne } from "./MenuLigne";
import type { Message } from "./MessageStatut";
import { envoyerRecapitulatif } from "./recapitulatif";
import { actionRetour, type Vue } from "./retour";
import { basculer, basculerTout, retirer, toutEstSelectionne } from "./selection";
import type { SourceDonnees } from "./source";
import { confirmerSuppression, demanderSuppression, type DemandeSuppression, type OrigineSuppression } from "./suppression";
import { titreBarreFormulaire, titreVue } from "./titres";
import { triApresClic, type Tri } from "./tri";
import { useCsvModule } from "./useCsvModule";
import { LARGEUR_LISTE_LIGNES, useSousLargeur, useTelephone } from "./useLargeur";
import { useListeVisible } from "./useListeVisible";
import { useRetourModule } from "./useRetourModule";
import { useDocumentsModule } from "./useDocumentsModule";
import { useRecuModule, type NumeroterRecu } from "./useRecuModule";
import { VisualiseurCartes } from "../../documents/carte/VisualiseurCartes";
import type { DonneesPointage } from "../pointage/donnees";
import { PaiementPointage } from "../pointage/PaiementPointage";
import { PassagesFiche } from "../pointage/PassagesFiche";
import { useCartesMembres } from "../pointage/useCartesMembres";
import { useSuiviDefilement } from "./useSuiviDefilement";
import { VueFiche } from "./VueFiche";
import { VueListe } from "./VueListe";
import "./module.css";

export interface ProprietesEspaceModule {
  module: DefinitionModule;
  droits: Droits;
  devise: string;
  /** The organisation profile every document header and signature shows. */
  structure: ProfilStructure;
  /** Practice mode: only practice records are shown and changed. */
  pratique: boolean;
  source: SourceDonnees;
  onSousVue: (vue: Vue, titre: string) => void;
  onFormulaireModifie: (modifie: boolean) => void;
  /** Whether a save of the form awaits the store, each time that changes. */
  onEnregistrementEnCours?: (enCours: boolean) => void;
  onDonneesModifiees: () => void;
  /** "S'entraîner sur ce formulaire": the shell turns practice on for this module. */
  onEntrainement?: () => void;
  /** Receipt numbers; absent where none can be given, and payments then offer no receipt. */
  numeroterRecu?: NumeroterRecu;
  /** Visits at the door, shown under a subscription's record. */
  pointage?: DonneesPointage;
  /** The cash desk's closed days, where they are kept; `utilisateur` signs a closing. */
  cloture?: { donnees: DonneesCloture; utilisateur: string };
  /** What the form of a new record proposes from its other values, when the owner set it. */
  propositions?: (valeurs: Record<string, unknown>) => Record<string, unknown>;
}

/** The screen for one module and mode; the caller remounts it (by key) when either changes. */
export function EspaceModule(props: ProprietesEspaceModule) {
  const { module, devise, droits, pratique, source } = props;
  const telephone = useTelephone();
  const lignes = useSousLargeur(LARGEUR_LISTE_LIGNES);
  const racine = useRef<HTMLDivElement>(null);
  const memoire = useMemo(() => MEMOIRES_VUES.lire(module), [module]);

  const [recherche, setRecherche] = useState(memoire.recherche);
  const [filtre, setFiltre] = useState(memoire.filtre);
  const [tri, setTri] = useState<Tri>(memoire.tri);
  const [liste, setListe] = useState<ListePreparee<Enregistrement> | null>(null);
  const [echecChargement, setEchecChargement] = useState<string | null>(null);
  const [vue, setVue] = useState<Vue>("liste");
  const [selection, setSelection] = useState<string[]>([]);
  const [ficheId, setFicheId] = useState<string | null>(null);
  /** The record the form edits, as it was when the form opened; null for a new record. */
  const [edite, setEdite] = useState<Enregistrement | null>(null);
  /** Grows with every back request forwarded to the form, which answers through its own guard. */
  const [demandeFermeture, setDemandeFermeture] = useState(0);
  const [sauvegardeEnCours, setSauvegardeEnCours] = useState(false);
  const [message, setMessage] = useState<Message | null>(null);
  const [aRenouveler, setARenouveler] = useState<Enregistrement | null>(null);
  const [menuLigne, setMenuLigne] = useState<string | null>(null);
  const [menuOutils, setMenuOutils] = useState(false);
  const [confirmation, setConfirmation] = useState<DemandeSuppression | null>(null);
  const [suppressionEnCours, setSuppressionEnCours] = useState(false);
  const [reglages, setReglages] = useState(() => reglagesModule(module.id));
  const [alignement, setAlignement] = useState(ALIGNEMENT_INITIAL);
  const [clotureOuverte, setClotureOuverte] = useState(false);
  const garde = useGardeCloture(props.cloture?.donnees ?? null);
  const defilementListe = useRef(memoire.defilement);
  const defilementARetablir = useRef<number | null>(memoire.defilement);
  const monte = useRef(true);
  // Rights are read again at the moment of acting, from the latest props.
  const droitsActuels = useRef(droits);
  droitsActuels.current = droits;

  const charger = useCallback(async () => {
    const lus = await source.charger();
    if (!monte.current) return;
    setEchecChargement(lus.ok ? null : lus.message);
    setListe(lus.ok ? preparerListe(lus.valeur) : null);
  }, [source]);

  function reessayerChargement() {
    setEchecChargement(null);
    void charger();
  }

  useEffect(() => {
    monte.current = true;
    void charger();
    return () => {
      monte.current = false;
    };
  }, [charger]);

  const { visibles: listees, ids: idsListes } = useListeVisible(module, liste, tri, filtre, recherche);
  // "Aujourd'hui" narrows the cash desk's list, and with it its cards, totals and documents.
  const [aujourdhuiSeul, setAujourdhuiSeul] = useState(false);
  const visibles = useMemo(() => (aujourdhuiSeul ? dateesDu(listees, aujourdhui()) : listees), [listees, aujourdhuiSeul]);
  const idsVisibles = useMemo(() => (aujourdhuiSeul ? visibles.map((e) => e.id) : idsListes), [visibles, idsListes, aujourdhuiSeul]);
  const cartes = useMemo(() => cartesIndicateurs(module, visibles, devise), [module, visibles, devise]);
  const choisis = useMemo(() => new Set(selection), [selection]);
  const fiche = ficheId !== null ? liste?.enregistrements.find((e) => e.id === ficheId) : undefined;
  const partagerFiche = (enregistrement: Enregistrement) => envoyerRecapitulatif(module, enregistrement, props.structure, devise);
  const documents = useDocumentsModule({
    module,
    structure: props.structure,
    devise,
    reglages,
    signaler: (texte, ok) => setMessage({ texte, ton: ok ? "succes" : "erreur" }),
    partagerFiche,
  });
  const recu = useRecuModule({
    module,
    structure: props.structure,
    devise,
    numeroter: props.numeroterRecu,
    signaler: (texte) => setMessage({ texte, ton: "erreur" }),
  });
  const cartesMembres = useCartesMembres(module, props.structure, (texte) => setMessage({ texte, ton: "erreur" }));
  const csv = useCsvModule({
    module,
    source,
    peutEcrire: () => droitsActuels.current.peutEcrire,
    signaler: (nouveau) => {
      if (monte.current) setMessage(nouveau);
    },
    apresImport: async () => {
      await charger();
      props.onDonneesModifiees();
    },
  });
  const editeurAlignement = !telephone;
  const changerReglages = (nouveaux: ReglagesTableau) => setReglages(enregistrerReglages(module.id, nouveaux));
  const cible = alignement.cible;
  const barreAlignement: ProprietesBarreAlignement | null =
    editeurAlignement && alignement.actif
      ? {
          libelleCible: libelleCible(
            cible,
            cible ? champ(module, cible.cle).libelle : "",
            cible ? visibles.findIndex((e) => e.id === cible.idLigne) : 0,
          ),
          portee: alignement.portee,
          disposition: cible && resoudreDisposition(reglages, alignement.portee === "colonne" ? ID_LIGNE_ENTETE : cible.idLigne, cible.cle, champ(module, cible.cle).type),
          densiteGlobale: reglages.densiteGlobale,
          onPortee: (portee) => setAlignement({ ...alignement, portee }),
          onChoix: (partiel) => changerReglages(appliquerChoix(reglages, alignement, partiel)),
          onDensite: (densite) => changerReglages(definirDensite(reglages, densite)),
          onReinitialiser: () => setReglages(reinitialiserReglages(module.id)),
        }
      : null;
  const selectionVisible = () => ciblesSelection(visibles, choisis);
  const ficheParId = (id: string) => liste?.enregistrements.find((e) => e.id === id);
  const enregistrementMenu = menuLigne !== null ? ficheParId(menuLigne) : undefined;
  const libelleMenuLigne = enregistrementMenu ? libelleEnregistrement(module, enregistrementMenu) : (menuLigne ?? "");
  /** A programme record's sheet carries the member's progress after its fields. */
  const documentDeLaFiche = (enregistrement: Enregistrement) =>
    documentFiche(module, enregistrement, module.id === "module3" ? sectionsEvolution(enregistrement, liste?.enregistrements ?? []) : undefined);
  function documentDeFiche(id: string, operation: "ouvrir" | "imprimer") {
    setMenuLigne(null);
    const enregistrement = ficheParId(id);
    if (enregistrement) documents[operation](documentDeLaFiche(enregistrement));
  }

  useEffect(() => {
    MEMOIRES_VUES.ecrire(module.id, { recherche, filtre, tri, defilement: defilementListe.current });
  }, [module.id, recherche, filtre, tri]);

  const enEdition = vue === "formulaire" && edite !== null;
  useEffect(() => {
    props.onSousVue(vue, titreVue(module, vue, enEdition));
  }, [vue, enEdition]);

  // The record shown was deleted elsewhere (another device, another tab): back to the list.
  useEffect(() => {
    if (vue === "fiche" && liste !== null && fiche === undefined) retourListe();
  }, [vue, liste, fiche]);

  // Back on the list, its scroll position comes back once the rows are drawn again.
  useLayoutEffect(() => {
    const position = defilementARetablir.current;
    if (vue !== "liste" || liste === null || position === null) return;
    defilementARetablir.current = null;
    requestAnimationFrame(() => ecrireDefilement(racine.current, position));
  }, [vue, liste]);

  function memoriserDefilement(defilement: number) {
    defilementListe.current = defilement;
    MEMOIRES_VUES.ecrire(module.id, { recherche, filtre, tri, defilement });
  }

  // The memory follows the scroll as it happens: the module can be left from anywhere (side bar,
  // back to the dashboard), not only for the form or the record view.
  useSuiviDefilement(racine, vue === "liste" && liste !== null, memoriserDefilement);

  function quitterListe() {
    if (vue === "liste") memoriserDefilement(lireDefilement(racine.current));
  }

  function montrer(suivante: Vue) {
    if (suivante === "liste") defilementARetablir.current = defilementListe.current;
    else ecrireDefilement(racine.current, 0);
    setVue(suivante);
  }

  function ouvrirFiche(id: string) {
    setMenuLigne(null);
    quitterListe();
    setFicheId(id);
    montrer("fiche");
  }

  function retourListe() {
    setFicheId(null);
    montrer("liste");
  }

  function ouvrirFormulaire(enregistrement: Enregistrement | null) {
    const refus = refusOuverture(droitsActuels.current.peutEcrire, enregistrement !== null);
    if (refus) {
      setMessage({ texte: refus, ton: "erreur" });
      return;
    }
    setMenuLigne(null);
    setMessage(null);
    quitterListe();
    setEdite(enregistrement);
    montrer("formulaire");
  }

  const nouveau = () => ouvrirFormulaire(null);
  const modifier = (id: string) => {
    const enregistrement = liste?.enregistrements.find((e) => e.id === id);
    if (enregistrement) garde.garder([enregistrement], () => ouvrirFormulaire(enregistrement));
  };

  async function fermerFormulaire(resultat: ResultatFormulaire) {
    setEdite(null);
    retourListe();
    if (resultat.message) {
      setMessage({ texte: resultat.message, ton: resultat.enregistre ? "succes" : resultat.conflit ? "info" : "erreur" });
    }
    if (resultat.enregistre) {
      await charger();
      props.onDonneesModifiees();
    }
  }

  function demanderLaSuppression(ids: readonly string[], origine: OrigineSuppression) {
    const demande = demanderSuppression(module, droitsActuels.current.peutSupprimer, ids, origine);
    if (!demande.ok) setMessage({ texte: demande.message, ton: "erreur" });
    else garde.garder(ids.map(ficheParId), () => setConfirmation(demande.demande));
  }

  async function confirmer() {
    if (!confirmation || suppressionEnCours) return;
    const ids = confirmation.ids;
    setSuppressionEnCours(true);
    const resultat = await confirmerSuppression(() => droitsActuels.current.peutSupprimer, ids, (i) => source.supprimer(i));
    if (!monte.current) return;
    setSuppressionEnCours(false);
    setConfirmation(null);
    if (!resultat.ok) {
      setMessage({ texte: resultat.message, ton: "erreur" });
      return;
    }
    setSelection((actuelle) => retirer(actuelle, ids));
    if (ficheId !== null && ids.includes(ficheId)) retourListe();
    setMessage({ texte: resultat.message, ton: "succes" });
    await charger();
    props.onDonneesModifiees();
  }

  useRetourModule((evenement) => {
    if (clotureOuverte) {
      evenement.preventDefault();
      setClotureOuverte(false);
      return;
    }
    const action = actionRetour({
      vue,
      menuLigne: menuLigne !== null,
      menuOutils,
      confirmationSuppression: confirmation !== null,
      apercu: documents.visualiseur !== null,
    });
    if (action === null) return;
    evenement.preventDefault();
    if (action === "fermerMenuLigne") setMenuLigne(null);
    else if (action === "transmettreAuFormulaire") setDemandeFermeture((n) => n + 1);
    else if (action === "fermerMenuOutils") setMenuOutils(false);
    else if (action === "fermerApercu") documents.fermer();
    else if (action === "fermerConfirmation") {
      if (!suppressionEnCours) setConfirmation(null);
    } else retourListe();
  });

  const libelleChamp = useCallback((champ: DefinitionChamp) => libelleFormulaire(champ, module, devise), [module, devise]);

  return (
    <div class="keldra-ecran keldra-espace-module" ref={racine}>
      {vue === "liste" && clotureOuverte && props.cloture && liste && (
        <VueCloture
          operations={liste.enregistrements}
          donnees={props.cloture.donnees}
          utilisateur={props.cloture.utilisateur}
          devise={devise}
          structure={props.structure}
          onFermer={() => setClotureOuverte(false)}
          onCloture={() => void garde.relire()}
        />
      )}

      {vue === "liste" && !clotureOuverte && module.id === "module5" && (
        <div class="keldra-module-acces-cloture">
          <Bouton variante={aujourdhuiSeul ? "primaire" : "secondaire"} aria-pressed={aujourdhuiSeul} onClick={() => setAujourdhuiSeul((actif) => !actif)}>
            Aujourd'hui
          </Bouton>
          {props.cloture && peutCloturerCaisse(droits) && (
            <Bouton variante="secondaire" onClick={() => setClotureOuverte(true)}>
              Clôture du jour
            </Bouton>
          )}
        </div>
      )}

      {vue === "liste" && !clotureOuverte && (
        <VueListe
          module={module}
          telephone={telephone}
          lignes={lignes}
          comptage={ligneComptage(visibles, droits.peutEcrire)}
          message={message}
          cartes={cartes}
          outils={outilsListe({
            nombreVisibles: visibles.length,
            csv: {
              peutEcrire: droits.peutEcrire,
              importEnCours: csv.importEnCours,
              exporter: () => csv.exporter(visibles),
              importer: csv.choisirFichier,
            },
            alignement: editeurAlignement
              ? {
                  personnalisations: nombrePersonnalisations(reglages),
                  actif: alignement.actif,
                  basculer: () => {
                    const [premier] = visibles;
                    const [premiereCle] = module.colonnes;
                    setAlignement(basculerAlignement(alignement, premier && premiereCle ? { idLigne: premier.id, cle: premiereCle } : null));
                  },
                }
              : null,
            documentListe: () => documents.ouvrir(documentListe(module, visibles)),
            ficheVierge: () => documents.ouvrir(documentVierge(module)),
          })}
          barreAlignement={barreAlignement}
          orientationListe={documents.orientationListe}
          onOrientationListe={documents.changerOrientationListe}
          menuOutils={menuOutils}
          actionsSelection={actionsSelection(droits, selection.length, {
            supprimer: () => demanderLaSuppression(selection, { type: "selection" }),
            apercu: () => documents.ouvrir(documentSelection(module, selectionVisible())),
            imprimer: () => documents.imprimer(documentSelection(module, selectionVisible())),
            carte: cartesMembres.action(selectionVisible(), true),
          })}
          recherche={recherche}
          filtre={filtre}
          charge={liste !== null}
          echecChargement={echecChargement}
          aucunEnregistrement={liste !== null && liste.enregistrements.length === 0}
          liste={{
            module,
            visibles,
            devise,
            tri,
            selection: choisis,
            toutSelectionne: toutEstSelectionne(selection, idsVisibles),
            peutEcrire: droits.peutEcrire,
            onTrier: (cle) => setTri((actuel) => triApresClic(actuel, cle)),
            onBasculer: (id) => setSelection((actuelle) => basculer(actuelle, id)),
            onBasculerTout: () => setSelection((actuelle) => basculerTout(actuelle, idsVisibles)),
            onOuvrir: ouvrirFiche,
            onModifier: modifier,
            onMenu: setMenuLigne,
            ...(editeurAlignement && {
              alignement: {
                reglages,
                actif: alignement.actif,
                cible: alignement.cible,
                onClic: (idLigne, cle) => {
                  const resultat = clicSimple(alignement, idLigne, cle);
                  setAlignement(resultat.etat);
                  if (resultat.trier) setTri((actuel) => triApresClic(actuel, cle));
                },
                onDoubleClic: (idLigne, cle) => setAlignement(doubleClic(alignement, idLigne, cle)),
              },
            }),
          }}
          onFermerMessage={() => setMessage(null)}
          onMenuOutils={setMenuOutils}
          onRecherche={setRecherche}
          onFiltre={setFiltre}
          onAjouter={nouveau}
          onEffacerFiltres={() => {
            setRecherche("");
            setFiltre(TOUS);
          }}
          onReessayer={reessayerChargement}
        />
      )}

      {vue === "fiche" && fiche && (
        <VueFiche
          module={module}
          enregistrement={fiche}
          devise={devise}
          libelle={libelleChamp}
          actions={actionsFiche(droits, {
            modifier: () => modifier(fiche.id),
            supprimer: () => demanderLaSuppression([fiche.id], { type: "fiche" }),
            whatsapp: () => void partagerFiche(fiche).then((texte) => setMessage({ texte, ton: "succes" })),
            apercu: () => documents.ouvrir(documentDeLaFiche(fiche)),
            imprimer: () => documents.imprimer(documentDeLaFiche(fiche)),
            recu: recu.action(fiche),
            carte: cartesMembres.action([fiche], false),
            renouveler: module.dureePeriode ? () => setARenouveler(fiche) : undefined,
          })}
          complement={
            module.id === "module3" ? (
              <EvolutionPoids fiche={fiche} fiches={liste?.enregistrements ?? []} />
            ) : (
              props.pointage && cartesMembres.action([fiche], false) && <PassagesFiche donnees={props.pointage} abonnement={fiche} structure={props.structure} />
            )
          }
          message={message}
          onFermerMessage={() => setMessage(null)}
          onRetour={retourListe}
        />
      )}

      {aRenouveler && (
        <PaiementPointage
          genre="renouveler"
          abonnement={aRenouveler}
          abonnements={liste?.enregistrements ?? []}
          onTermine={(texte) => {
            setARenouveler(null);
            setMessage({ texte, ton: "succes" });
            void charger();
          }}
          onFermer={() => setARenouveler(null)}
        />
      )}

      {vue === "formulaire" && (
        <>
          <BarreVue
            titre={titreBarreFormulaire(module, edite !== null)}
            fermeture="Annuler"
            onRetour={() => setDemandeFermeture((n) => n + 1)}
            desactive={sauvegardeEnCours}
          />
          <FormulaireEnregistrement
            module={module}
            enregistrement={edite}
            devise={devise}
            peutEcrire={droits.peutEcrire}
            pratique={pratique}
            enregistrements={liste?.enregistrements}
            {...(props.onEntrainement ? { onEntrainement: props.onEntrainement } : {})}
            sauvegarder={(valeurs, versionBase) => source.sauvegarder(valeurs, versionBase)}
            onFermer={(resultat) => void fermerFormulaire(resultat)}
            onModifie={props.onFormulaireModifie}
            demandeFermeture={demandeFermeture}
            onEnregistrementEnCours={(enCours) => {
              setSauvegardeEnCours(enCours);
              props.onEnregistrementEnCours?.(enCours);
            }}
            {...(props.propositions ? { propositions: props.propositions } : {})}
          />
        </>
      )}

      {menuLigne !== null && (
        <MenuLigne
          libelle={libelleMenuLigne}
          entrees={entreesMenuLigne(droits, {
            ouvrir: () => ouvrirFiche(menuLigne),
            modifier: () => modifier(menuLigne),
            supprimer: () => demanderLaSuppression([menuLigne], { type: "ligne", libelle: libelleMenuLigne }),
            apercu: () => documentDeFiche(menuLigne, "ouvrir"),
            imprimer: () => documentDeFiche(menuLigne, "imprimer"),
            recu: recu.action(ficheParId(menuLigne)),
          })}
          onFermer={() => setMenuLigne(null)}
        />
      )}

      {garde.dialogue}

      {documents.visualiseur && <Visualiseur {...documents.visualiseur} />}
      {recu.ouvert && <VisualiseurRecu recu={recu.ouvert} onFermer={recu.fermer} />}
      {cartesMembres.ouvertes && <VisualiseurCartes cartes={cartesMembres.ouvertes} onFermer={cartesMembres.fermer} />}

      {droits.peutEcrire && <ChoixFichierCsv selecteur={csv.selecteur} onFichier={csv.importer} />}

      {confirmation && (
        <DialogueSuppression
          libelle={confirmation.libelle}
          enCours={suppressionEnCours}
          onAnnuler={() => setConfirmation(null)}
          onConfirmer={() => void confirmer()}
        />
      )}
    </div>
  );
}
