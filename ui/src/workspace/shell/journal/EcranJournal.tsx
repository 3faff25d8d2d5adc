// The audit journal screen: the 80 latest entries and the verification of the whole chain.
import { useEffect, useState } from "preact/hooks";
import { Bouton, Carte, copierTexte, LigneStatut } from "../../../composants";
import { ENTREES_RECENTES, horodatageAffiche, type EntreeJournal } from "../../../data";
import { contenuJournal, demandeJournal, imprimerDocument, ouvrirDemandeDocument, type SourceJournal } from "../../../documents";
import { useApplication } from "../contexte";
import { ECRANS } from "../navigation/ecrans";
import { empreinteCourte, messageProgression, messageVerification } from "./affichage";
import { libelleCible, type FichesCiblees } from "./cibles";
import { lireFichesCiblees } from "./lectureCibles";
import "./journal.css";

const DUREE_COPIE_MS = 1800;

function BoutonEmpreinte({ empreinte }: { empreinte: string }) {
  const [etat, setEtat] = useState<"" | "copie" | "echec">("");
  useEffect(() => {
    if (!etat) return;
    const minuterie = window.setTimeout(() => setEtat(""), DUREE_COPIE_MS);
    return () => window.clearTimeout(minuterie);
  }, [etat]);
  return (
    <button
      type="button"
      class={`keldra-empreinte${etat === "copie" ? " keldra-empreinte--copiee" : ""}`}
      title={`Copier l'empreinte intégrale : ${empreinte}`}
      onClick={async () => setEtat((await copierTexte(empreinte)) ? "copie" : "echec")}
    >
      {etat === "copie" ? "Copié" : etat === "echec" ? "Copie impossible" : empreinteCourte(empreinte)}
    </button>
  );
}

export function EcranJournal() {
  const application = useApplication();
  const [entrees, setEntrees] = useState<EntreeJournal[] | undefined>(undefined);
  const [fiches, setFiches] = useState<FichesCiblees>(new Map());
  const [erreur, setErreur] = useState("");
  const [verification, setVerification] = useState<{ texte: string; intact: boolean } | undefined>(undefined);
  const [enVerification, setEnVerification] = useState(false);
  const [progression, setProgression] = useState("");
  const [messageImpression, setMessageImpression] = useState("");

  useEffect(() => {
    const store = application.store();
    if (!store.ok) {
      setErreur(store.message);
      return;
    }
    void store.valeur.latest(ENTREES_RECENTES).then(async (lu) => {
      if (!lu.ok) {
        setErreur(lu.message);
        return;
      }
      setFiches(await lireFichesCiblees(store.valeur, lu.valeur));
      setEntrees(lu.valeur);
    });
  }, []);

  async function verifier() {
    const store = application.store();
    if (!store.ok) {
      setVerification({ texte: store.message, intact: false });
      return;
    }
    setEnVerification(true);
    setProgression("");
    const resultat = await store.valeur.verify((lues, total) => setProgression(messageProgression(lues, total)));
    setEnVerification(false);
    setVerification(resultat.ok ? { texte: messageVerification(resultat.valeur), intact: resultat.valeur.intact } : { texte: resultat.message, intact: false });
  }

  const source = (charges: EntreeJournal[]): SourceJournal => ({
    entrees: charges,
    messageVerification: verification?.texte ?? "",
    structure: application.structure.value,
  });
  const chargees = entrees !== undefined && entrees.length > 0 ? entrees : undefined;

  return (
    <section class="keldra-ecran keldra-journal">
      <header class="keldra-ecran__entete">
        <div>
          <h1 class="keldra-ecran__titre">{ECRANS.journal.titreDefaut}</h1>
          <p class="keldra-ecran__sous-titre">Chaque opération est horodatée et scellée par une empreinte chaînée à la précédente.</p>
        </div>
        <Bouton variante="primaire" icone="bouclier" disabled={enVerification} onClick={() => void verifier()}>
          Vérifier l'intégrité SHA-256
        </Bouton>
      </header>

      <div class="keldra-journal__documents">
        <Bouton disabled={!chargees} onClick={() => chargees && ouvrirDemandeDocument(demandeJournal(source(chargees)))}>
          Aperçu & PDF A4
        </Bouton>
        <Bouton disabled={!chargees} onClick={() => chargees && setMessageImpression(imprimerDocument(contenuJournal(source(chargees), "landscape")).message)}>
          Imprimer
        </Bouton>
      </div>
      {messageImpression && <LigneStatut ton="info">{messageImpression}</LigneStatut>}

      {enVerification && progression && <LigneStatut ton="info">{progression}</LigneStatut>}
      {verification && <LigneStatut ton={verification.intact ? "succes" : "erreur"}>{verification.texte}</LigneStatut>}
      {erreur && <LigneStatut ton="erreur">{erreur}</LigneStatut>}

      <Carte class="keldra-journal__carte">
        {entrees === undefined ? (
          !erreur && <LigneStatut>Chargement du journal…</LigneStatut>
        ) : entrees.length === 0 ? (
          <p class="keldra-journal__vide">Aucune opération enregistrée pour le moment.</p>
        ) : (
          <div class="keldra-tableau-defilant">
            <table class="keldra-tableau">
              <thead>
                <tr>
                  <th scope="col">Horodatage UTC</th>
                  <th scope="col">Utilisateur</th>
                  <th scope="col">Action</th>
                  <th scope="col">Cible</th>
                  <th scope="col">Empreinte</th>
                </tr>
              </thead>
              <tbody>
                {entrees.map((entree) => (
                  <tr key={entree.id}>
                    <td class="keldra-tableau__nowrap" data-libelle="Horodatage UTC">
                      <span>{horodatageAffiche(entree.horodatage)}</span>
                    </td>
                    <td data-libelle="Utilisateur">
                      <span>{entree.utilisateur}</span>
                    </td>
                    <td data-libelle="Action">
                      <span class="keldra-code-action">{entree.action}</span>
                    </td>
                    <td class="keldra-tableau__cible" data-libelle="Cible">
                      <span title={entree.cible}>{libelleCible(entree.cible, fiches)}</span>
                    </td>
                    <td data-libelle="Empreinte">
                      <BoutonEmpreinte empreinte={entree.hash_courant} />
                    </td>
                  </tr>
                ))}
              </tbody>
            </table>
          </div>
        )}
      </Carte>
    </section>
  );
}
