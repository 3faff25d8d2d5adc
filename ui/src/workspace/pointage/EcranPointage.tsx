// The door: one large field that takes a card number from a scanner (which types like a
// keyboard and ends with Enter), a phone's camera or the coach's fingers, the answer in one look,
// and the day's visits.
import { useEffect, useMemo, useRef, useState } from "preact/hooks";
import { Bouton, LigneStatut } from "../../composants";
import { aujourdhui, nouvelUuid, texte, type Enregistrement } from "../../data";
import { useApplication } from "../shell/contexte";
import { NOM_POINTAGE } from "../shell/navigation/ecrans";
import { indexerCartes, CHAMP_CARTE } from "./cartes";
import { donneesCollaborateur, donneesLocales, type DonneesPointage, type TablesPointage } from "./donnees";
import { ListePassages } from "./ListePassages";
import { OutilsPassages } from "./OutilsPassages";
import { PaiementPointage } from "./PaiementPointage";
import { PanneauReponse } from "./PanneauReponse";
import { passagesDuJour, valeursPassage } from "./passages";
import type { GenrePaiement } from "../relances/DialoguePaiement";
import type { ReponsePointage } from "./reponse";
import { deciderSaisie, texteDejaCompte } from "./saisie";
import { Scanner } from "./Scanner";
import { jouerSon, preparerSon } from "./son";
import "./pointage.css";

/** The answer gives way to the next member after this time, or at the next scan. */
export const DUREE_REPONSE_MS = 3000;

const TABLES_VIDES: TablesPointage = { abonnements: [], passages: [] };

interface Affichage {
  reponse: ReponsePointage;
  note?: string;
}

const apresAffichage = () => new Promise<void>((suite) => requestAnimationFrame(() => window.setTimeout(suite, 0)));

export function EcranPointage() {
  const application = useApplication();
  const { acces, navigation, structure, collaborateur, client } = application;
  const utilisateur = acces.compteCourant.value?.identifiant ?? "";
  const pratique = navigation.modeFormation.value;
  const tablesPartagees = collaborateur ? client.tables.value : null;
  const arrivees = application.arrivees.value;

  const donnees = useMemo<DonneesPointage>(
    () =>
      collaborateur && !pratique
        ? donneesCollaborateur({ tables: () => client.tables.value, soumettre: client.soumettre, enAttente: client.enAttente })
        : donneesLocales(application.store, utilisateur, pratique),
    [collaborateur, pratique, utilisateur, client, application],
  );
  const [tables, setTables] = useState<TablesPointage>(TABLES_VIDES);
  const [charge, setCharge] = useState(false);
  const [affichage, setAffichage] = useState<Affichage | null>(null);
  const [choix, setChoix] = useState<Enregistrement[]>([]);
  const [message, setMessage] = useState("");
  const [succes, setSucces] = useState("");
  const [paiement, setPaiement] = useState<{ genre: GenrePaiement; abonnement: Enregistrement } | null>(null);
  const [lecture, setLecture] = useState(0);
  const champ = useRef<HTMLInputElement>(null);
  const minuterie = useRef<number | undefined>(undefined);
  // Visits written since the last read: a second scan right after the first must find it.
  const passagesCourants = useRef<readonly Enregistrement[]>([]);

  useEffect(() => {
    let actif = true;
    void donnees.lire().then((lu) => {
      if (!actif) return;
      if (lu.ok) {
        passagesCourants.current = lu.valeur.passages;
        setTables(lu.valeur);
      } else setMessage(lu.message);
      setCharge(true);
    });
    return () => void (actif = false);
  }, [donnees, tablesPartagees, arrivees, lecture]);

  useEffect(() => () => window.clearTimeout(minuterie.current), []);

  // The field takes the first scan as soon as the cards are known, without a touch.
  useEffect(() => {
    if (!charge) return;
    champ.current?.focus();
    void apresAffichage().then(preparerSon);
  }, [charge]);

  const index = useMemo(() => indexerCartes(tables.abonnements), [tables.abonnements]);
  const duJour = useMemo(() => passagesDuJour(tables.passages, new Date()), [tables.passages]);

  function montrer(suivant: Affichage | null) {
    window.clearTimeout(minuterie.current);
    setAffichage(suivant);
    if (suivant) minuterie.current = window.setTimeout(() => setAffichage(null), DUREE_REPONSE_MS);
  }

  function ajouterPassage(passage: Enregistrement, remplace?: string) {
    const suite = [...passagesCourants.current.filter((p) => p.id !== remplace), passage];
    passagesCourants.current = suite;
    setTables((t) => ({ ...t, passages: suite }));
  }

  function retirerPassage(id: string) {
    passagesCourants.current = passagesCourants.current.filter((p) => p.id !== id);
    setTables((t) => ({ ...t, passages: passagesCourants.current }));
  }

  async function enregistrer(reponse: ReponsePointage, maintenant: Date) {
    const valeurs = valeursPassage(reponse, utilisateur, maintenant);
    const provisoire = nouvelUuid();
    ajouterPassage({ ...valeurs, id: provisoire, op_uuid: "", version_enregistrement: 0, cree_le: valeurs.horodatage, modifie_le: valeurs.horodatage, est_exemple: false, est_formation: pratique });
    // The answer is painted before the write starts: the member at the door comes first.
    await apresAffichage();
    const ecrit = await donnees.enregistrer(valeurs);
    if (!ecrit.ok) {
      retirerPassage(provisoire);
      setMessage(ecrit.message);
      return;
    }
    ajouterPassage(ecrit.valeur, provisoire);
    // Phones see the visit with the next shared copy; no module's count changed, so none is recounted.
    if (!collaborateur) void application.partage.changementLocal();
  }

  function pointer(saisie: string) {
    const maintenant = new Date();
    const decision = deciderSaisie({ index, passages: passagesCourants.current, saisie, maintenant, devise: structure.value.devise });
    setMessage("");
    setSucces("");
    if (decision.type === "vide") return;
    if (decision.type === "choix") {
      montrer(null);
      setChoix(decision.membres);
      return;
    }
    setChoix([]);
    montrer(decision.dejaCompte ? { reponse: decision.reponse, note: texteDejaCompte(decision.dejaCompte) } : { reponse: decision.reponse });
    // Starting the audio engine takes a while the first time: the answer is painted first.
    const ton = decision.reponse.ton;
    void apresAffichage().then(() => jouerSon(ton));
    if (!decision.dejaCompte) void enregistrer(decision.reponse, maintenant);
  }

  function valider(evenement: Event) {
    evenement.preventDefault();
    const element = champ.current;
    if (!element) return;
    const saisie = element.value;
    element.value = "";
    pointer(saisie);
  }

  function choisir(abonnement: Enregistrement) {
    pointer(texte(abonnement[CHAMP_CARTE]));
    champ.current?.focus();
  }

  const reponse = affichage?.reponse;
  // Paying or renewing takes longer than the answer stays: it is held while the dialog is open.
  function payer(genre: GenrePaiement) {
    const abonnement = reponse?.abonnement;
    if (!abonnement || !acces.droits.value.peutEcrire) return undefined;
    return () => {
      window.clearTimeout(minuterie.current);
      setPaiement({ genre, abonnement });
    };
  }
  const aRegler = reponse && reponse.ton !== "vert";

  return (
    <section class="keldra-ecran keldra-pointage" aria-labelledby="keldra-pointage-titre">
      <h1 id="keldra-pointage-titre" class="keldra-ecran__titre">
        {NOM_POINTAGE}
      </h1>
      <form class="keldra-pointage__saisie" onSubmit={valider}>
        <label class="keldra-pointage__libelle" for="keldra-pointage-champ">
          N° de carte ou nom du membre
        </label>
        <div class="keldra-pointage__ligne">
          <input
            id="keldra-pointage-champ"
            ref={champ}
            class="keldra-pointage__champ"
            type="text"
            autoComplete="off"
            autoCapitalize="characters"
            spellcheck={false}
            enterKeyHint="go"
            disabled={!charge}
          />
          <Bouton type="submit" variante="primaire" taille="grande" disabled={!charge}>
            Valider
          </Bouton>
        </div>
        <Scanner onCode={pointer} />
      </form>

      {choix.length > 0 && (
        <div class="keldra-pointage__choix">
          <p class="keldra-pointage__libelle">Membres trouvés : choisissez la bonne carte.</p>
          <ul>
            {choix.map((abonnement) => (
              <li key={abonnement.id}>
                <Bouton pleineLargeur onClick={() => choisir(abonnement)}>
                  {texte(abonnement["nom_client"])} — {texte(abonnement[CHAMP_CARTE])}
                </Bouton>
              </li>
            ))}
          </ul>
        </div>
      )}

      {/* Present from the start, so that each answer put in it is announced. */}
      <div class="keldra-pointage__annonce" role="status" aria-live="assertive">
        {reponse && (
          <PanneauReponse
          reponse={reponse}
          {...(affichage?.note ? { note: affichage.note } : {})}
          onRenouveler={aRegler ? payer("renouveler") : undefined}
          onEncaisser={aRegler && reponse.du > 0 ? payer("encaisser") : undefined}
          />
        )}
      </div>
      {message && <LigneStatut ton="erreur">{message}</LigneStatut>}
      {succes && <LigneStatut ton="succes">{succes}</LigneStatut>}
      {paiement && (
        <PaiementPointage
          genre={paiement.genre}
          abonnement={paiement.abonnement}
          abonnements={tables.abonnements}
          onTermine={(texte) => {
            setPaiement(null);
            montrer(null);
            setSucces(texte);
            // The card answers from the renewed record only: the field waits for it to be read again
            // and takes the focus back then.
            setCharge(false);
            setLecture((n) => n + 1);
          }}
          onFermer={() => {
            setPaiement(null);
            montrer(null);
            champ.current?.focus();
          }}
        />
      )}

      <h2 class="keldra-accueil__sous-titre">Passages du jour ({duJour.length})</h2>
      <OutilsPassages source={{ passages: duJour, structure: structure.value, portee: { type: "jour", date: aujourdhui() } }} />
      <ListePassages passages={duJour} vide={charge ? "Aucun passage aujourd'hui." : "Chargement…"} />
    </section>
  );
}
