// The morning's follow-up: who ends soon, who ended lately, who still owes, each with a one-tap
// WhatsApp reminder, a renewal and a payment. A reader sees the lists without the actions.
import { useEffect, useMemo, useState } from "preact/hooks";
import { Bouton, LigneStatut } from "../../composants";
import { ouvrirWhatsApp } from "../../bridge";
import { nouvelUuid, TABLE_RELANCES, type Enregistrement } from "../../data";
import { preparerRecu, VisualiseurRecu, type ContenuRecu } from "../../documents";
import { MODULE_CAISSE } from "../../data/catalogue/modules/caisse";
import { useApplication } from "../shell/contexte";
import { numeroterSurCetAppareil } from "../module/useRecuModule";
import { jourCourant } from "../../data/formats/jours";
import { donneesCollaborateur, donneesLocales, type DonneesRelances, type TablesRelances } from "./donnees";
import { DialoguePaiement, type GenrePaiement } from "./DialoguePaiement";
import { moisDeFormule } from "../../data/catalogue/formules";
import { derniersTarifs, periodeSuivante } from "./formules";
import { entreeJournalRelance, nouvelleRelance } from "./historique";
import { GroupeRelances } from "./GroupeRelances";
import { envoi, lignesRelances, ORDRE_GROUPES, type LigneRelance } from "./lignes";
import { NOM_RELANCES } from "../shell/navigation/ecrans";
import { DialogueConfirmation } from "./DialogueConfirmation";
import { TABLE_ABONNEMENTS, type Ecritures } from "./paiements";
import "./relances.css";

const TABLES_VIDES: TablesRelances = { abonnements: [], relances: [], tarifs: null };

interface Paiement {
  genre: GenrePaiement;
  fiche: Enregistrement;
}

export function EcranRelances() {
  const application = useApplication();
  const { acces, navigation, structure, collaborateur, client } = application;
  const compte = acces.compteCourant.value;
  const utilisateur = compte?.identifiant ?? "";
  const peutAgir = acces.droits.value.peutEcrire;
  const pratique = navigation.modeFormation.value;
  const tablesPartagees = collaborateur ? client.tables.value : null;
  const profil = structure.value;

  const donnees = useMemo<DonneesRelances>(
    () =>
      collaborateur && !pratique
        ? donneesCollaborateur({ tables: () => client.tables.value, parametres: () => client.parametres.value, soumettre: client.soumettre, enAttente: client.enAttente })
        : donneesLocales(application.store, utilisateur, pratique),
    [collaborateur, pratique, utilisateur, client, application],
  );
  const [tables, setTables] = useState<TablesRelances>(TABLES_VIDES);
  const [lecture, setLecture] = useState(0);
  const [charge, setCharge] = useState(false);
  const [message, setMessage] = useState<{ ton: "succes" | "erreur" | "info"; texte: string } | null>(null);
  const [selection, setSelection] = useState<ReadonlySet<string>>(new Set());
  const [tournee, setTournee] = useState<readonly LigneRelance[]>([]);
  const [aConfirmer, setAConfirmer] = useState<LigneRelance | null>(null);
  const [paiement, setPaiement] = useState<Paiement | null>(null);
  const [recu, setRecu] = useState<{ caisse: Enregistrement } | null>(null);
  const [recuOuvert, setRecuOuvert] = useState<ContenuRecu | null>(null);

  useEffect(() => {
    let actif = true;
    void donnees.lire().then((lu) => {
      if (!actif) return;
      if (lu.ok) setTables(lu.valeur);
      else setMessage({ ton: "erreur", texte: lu.message });
      setCharge(true);
    });
    return () => void (actif = false);
  }, [donnees, tablesPartagees, application.arrivees.value, lecture]);

  const aujourdhui = jourCourant();
  // Built once per read of the tables (and per day), not at every tick of a selection.
  const lignes = useMemo(() => lignesRelances(tables.abonnements, tables.relances, new Date(), aujourdhui), [tables, aujourdhui]);
  const toutes = ORDRE_GROUPES.flatMap((g) => lignes[g]);

  async function apresEcriture() {
    if (!collaborateur || pratique) await application.donneesChangees();
    setLecture((n) => n + 1);
  }

  // The link opens first, within the tap itself: a browser lets a page open a window only then.
  async function relancer(ligne: LigneRelance) {
    const { numero, message: texte } = envoi(ligne, profil);
    if (!numero.ok) return;
    setAConfirmer(null);
    await ouvrirWhatsApp(texte, numero.numero);
    const valeurs = { id: nouvelUuid(), ...nouvelleRelance(ligne.echeance.fiche, ligne.genre, utilisateur, new Date()) };
    const entree = entreeJournalRelance(TABLE_RELANCES, valeurs);
    const ecrit = await donnees.ecrire({ fiches: [{ table: TABLE_RELANCES, valeurs }], entrees: entree ? [entree] : [] });
    const nom = String(ligne.echeance.fiche["nom_client"] ?? "");
    setMessage(ecrit.ok ? { ton: "succes", texte: `Relance de ${nom} enregistrée. Appuyez sur Envoyer dans WhatsApp.` } : { ton: "erreur", texte: ecrit.message });
    await apresEcriture();
  }

  function demanderRelance(ligne: LigneRelance) {
    if (ligne.relanceAujourdhui) setAConfirmer(ligne);
    else void relancer(ligne);
  }

  function lancerTournee() {
    // A member chosen in two groups gets one reminder, the one of the first group.
    const vus = new Set<string>();
    const choisies = toutes.filter((l) => selection.has(l.cle) && !vus.has(l.echeance.fiche.id) && Boolean(vus.add(l.echeance.fiche.id)));
    const aEnvoyer = choisies.filter((l) => envoi(l, profil).numero.ok && !l.relanceAujourdhui);
    const ecartees = choisies.length - aEnvoyer.length;
    setTournee(aEnvoyer);
    setSelection(new Set());
    setMessage(ecartees > 0 ? { ton: "info", texte: `${ecartees} ligne(s) sans numéro utilisable ou déjà relancée(s) aujourd'hui : passée(s).` } : null);
  }

  function suivantTournee(envoyer: boolean) {
    const [courante, ...reste] = tournee;
    setTournee(reste);
    if (envoyer && courante) void relancer(courante);
  }

  async function confirmerPaiement(ecritures: Ecritures): Promise<string | null> {
    const fiches = [{ table: TABLE_ABONNEMENTS, valeurs: ecritures.abonnement }, ...(ecritures.caisse ? [{ table: MODULE_CAISSE.table, valeurs: ecritures.caisse }] : [])];
    const ecrit = await donnees.ecrire({ fiches });
    if (!ecrit.ok) return ecrit.message;
    const nom = String(ecritures.abonnement["nom_client"] ?? "");
    const caisse = ecritures.caisse ? ecrit.valeur[1] : undefined;
    const texte =
      paiement?.genre === "renouveler"
        ? `Abonnement de ${nom} renouvelé jusqu'au ${String(ecritures.abonnement["date_echeance"])}.`
        : `Paiement de ${nom} encaissé.`;
    setMessage({ ton: "succes", texte: caisse ? `${texte} Entrée de caisse ${String(caisse["numero_ticket"] ?? "")} enregistrée.` : texte });
    setRecu(caisse && !collaborateur && !pratique ? { caisse } : null);
    setPaiement(null);
    await apresEcriture();
    return null;
  }

  async function ouvrirRecu(caisse: Enregistrement) {
    const prepare = await preparerRecu({ module: MODULE_CAISSE, enregistrement: caisse, structure: profil, devise: profil.devise, numeroter: numeroterSurCetAppareil });
    if (prepare.ok) setRecuOuvert(prepare.valeur);
    else setMessage({ ton: "erreur", texte: prepare.message });
  }

  const basculer = (cle: string) =>
    setSelection((avant) => {
      const apres = new Set(avant);
      if (apres.has(cle)) apres.delete(cle);
      else apres.add(cle);
      return apres;
    });

  const enTournee = tournee[0];
  const proposition = useMemo(() => {
    if (paiement?.genre !== "renouveler") return undefined;
    const formule = paiement.fiche["formule_gym"];
    const regle = tables.tarifs?.[String(formule ?? "")];
    const mois = regle?.mois ?? moisDeFormule(formule);
    const tarif = regle?.prix ?? derniersTarifs(tables.abonnements).get(String(formule ?? "")) ?? 0;
    return { ...periodeSuivante(paiement.fiche["date_echeance"], formule, aujourdhui, mois), tarif, mois };
  }, [paiement, tables, aujourdhui]);

  return (
    <section class="keldra-ecran keldra-relances">
      <header class="keldra-relances__tete">
        <h1 class="keldra-ecran__titre">{NOM_RELANCES}</h1>
        {peutAgir && (
          <Bouton variante="primaire" disabled={selection.size === 0} onClick={lancerTournee}>
            Relancer la sélection{selection.size > 0 ? ` (${selection.size})` : ""}
          </Bouton>
        )}
      </header>
      {message && <LigneStatut ton={message.ton}>{message.texte}</LigneStatut>}
      {recu && (
        <p class="keldra-relances__recu">
          <Bouton variante="secondaire" onClick={() => void ouvrirRecu(recu.caisse)}>
            Reçu de caisse
          </Bouton>
        </p>
      )}
      {enTournee && (
        <div class="keldra-relances__tournee" role="status">
          <p>
            Relance de <strong>{String(enTournee.echeance.fiche["nom_client"] ?? "")}</strong> — encore {tournee.length} à envoyer.
          </p>
          <div class="keldra-relances__boutons">
            <Bouton variante="primaire" onClick={() => suivantTournee(true)}>
              Ouvrir WhatsApp
            </Bouton>
            <Bouton variante="secondaire" onClick={() => suivantTournee(false)}>
              Passer
            </Bouton>
            <Bouton variante="discret" onClick={() => setTournee([])}>
              Arrêter
            </Bouton>
          </div>
        </div>
      )}
      {charge &&
        ORDRE_GROUPES.map((groupe) => (
          <GroupeRelances
            key={groupe}
            groupe={groupe}
            lignes={lignes[groupe]}
            structure={profil}
            peutAgir={peutAgir}
            selection={selection}
            onBasculer={basculer}
            onRelancer={demanderRelance}
            onPaiement={(genre, fiche) => setPaiement({ genre, fiche })}
          />
        ))}
      {aConfirmer && (
        <DialogueConfirmation ligne={aConfirmer} onConfirmer={() => void relancer(aConfirmer)} onFermer={() => setAConfirmer(null)} />
      )}
      {paiement && (
        <DialoguePaiement
          genre={paiement.genre}
          fiche={paiement.fiche}
          {...(proposition ? { proposition } : {})}
          devise={profil.devise}
          onConfirmer={confirmerPaiement}
          onFermer={() => setPaiement(null)}
        />
      )}
      {recuOuvert && <VisualiseurRecu recu={recuOuvert} onFermer={() => setRecuOuvert(null)} />}
    </section>
  );
}
