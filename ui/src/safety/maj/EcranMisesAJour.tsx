// "Mises à jour & Nouveautés": a check only when asked, the verified new version with its install
// (its download followed and cancellable), and the release notes. One update operation at a time;
// leaving the screen forgets its state.
import { useEffect, useRef, useState } from "preact/hooks";
import { Bouton, LigneStatut } from "../../composants";
import { aujourdhui, type MagasinTexte, type Resultat, type Store } from "../../data";
import { IDENTITE } from "../../identite";
import { ligneProgression, mo } from "./affichageProgression";
import { enMo, type Progression } from "./installation";
import type { Manifeste } from "./manifeste";
import { NotesVersions } from "./NotesVersions";
import { annulerInstallation, installer, verifierMisesAJour } from "./operations";
import { CLE_DERNIERE_VERIFICATION } from "./preferencesMaj";
import { etatMaj, prendreMaj, rendreMaj, suivreMaj } from "./verrouMaj";
import "./maj.css";

export interface ProprietesEcranMisesAJour {
  preferences: MagasinTexte;
  store: () => Resultat<Store>;
  utilisateur: string;
  /** A check was asked from this screen: the reminder has done its work. */
  surVerification: () => void;
}

export const MESSAGE_ANNULATION =
  "Téléchargement annulé : le fichier partiel a été supprimé. Vous pouvez relancer l'installation quand vous le souhaitez.";

function derniereVerification(preferences: MagasinTexte): string {
  const ms = Number(preferences.lire(CLE_DERNIERE_VERIFICATION));
  return Number.isFinite(ms) && ms > 0 ? ` · Dernière vérification : ${aujourdhui(new Date(ms))}` : " · 100 % hors ligne par défaut";
}

export function EcranMisesAJour({ preferences, store, utilisateur, surVerification }: ProprietesEcranMisesAJour) {
  const [verification, setVerification] = useState(false);
  const [installation, setInstallation] = useState(false);
  const [statut, setStatut] = useState("");
  const [erreur, setErreur] = useState("");
  const [manifeste, setManifeste] = useState<Manifeste | undefined>();
  const [progression, setProgression] = useState<Progression | undefined>();
  const [annulation, setAnnulation] = useState(false);
  // Read when the install answers, after the presses that came while it ran.
  const annulationDemandee = useRef(false);
  const [verrou, setVerrou] = useState(etatMaj());
  useEffect(() => suivreMaj(() => setVerrou(etatMaj())), []);
  const occupe = verrou !== "libre";

  async function verifier() {
    if (!prendreMaj()) return;
    setVerification(true);
    setErreur("");
    setManifeste(undefined);
    setStatut("Vérification ponctuelle auprès de KELDRA en cours…");
    try {
      const resultat = await verifierMisesAJour(preferences);
      surVerification();
      setStatut(resultat.ok ? resultat.message : "");
      setErreur(resultat.ok ? "" : resultat.message);
      setManifeste(resultat.miseAJourDisponible ? resultat.manifeste : undefined);
    } finally {
      setVerification(false);
      rendreMaj(false);
    }
  }

  async function installerVersion(m: Manifeste) {
    if (!prendreMaj()) return;
    setInstallation(true);
    setErreur("");
    setStatut("");
    annulationDemandee.current = false;
    let lance = false;
    try {
      const resultat = await installer(m, store(), utilisateur, setProgression);
      lance = resultat.ok;
      const annulee = !resultat.ok && annulationDemandee.current;
      setStatut(resultat.ok ? resultat.message : annulee ? MESSAGE_ANNULATION : "");
      setErreur(resultat.ok || annulee ? "" : resultat.message);
    } finally {
      setInstallation(false);
      setProgression(undefined);
      setAnnulation(false);
      rendreMaj(lance);
    }
  }

  async function annuler() {
    annulationDemandee.current = true;
    setAnnulation(true);
    const reponse = await annulerInstallation();
    // Nothing was left to cancel: the download had just ended and its own result will show.
    if (!reponse.ok) annulationDemandee.current = false;
  }

  const version = manifeste?.latest_version ?? "";
  const empreinte = (manifeste?.sha256_binaire ?? "").trim().toLowerCase();

  return (
    <section class="keldra-ecran keldra-maj">
      <h1 class="keldra-ecran__titre">Mises à jour & Nouveautés</h1>
      <div class="keldra-maj__tete">
        <p class="keldra-maj__version-installee">
          Version installée : {IDENTITE.version}
          {derniereVerification(preferences)}
        </p>
        <Bouton variante="primaire" icone="rafraichir" disabled={occupe} onClick={() => void verifier()}>
          {verification ? "Vérification…" : "Vérifier les mises à jour"}
        </Bouton>
      </div>
      <p class="keldra-maj__garantie">
        Installer une nouvelle version conserve tous vos adhérents, vos fiches, vos documents et vos réglages.
        {" Aucune connexion Internet automatique n'est jamais lancée sans votre accord."}
      </p>

      {statut && <LigneStatut ton={verification ? "attente" : "info"}>{statut}</LigneStatut>}
      {erreur && (
        <div class="keldra-maj__erreur">
          <LigneStatut ton="erreur">{erreur}</LigneStatut>
          <Bouton variante="secondaire" taille="petite" icone="rafraichir" disabled={occupe} onClick={() => void (manifeste ? installerVersion(manifeste) : verifier())}>
            Réessayer
          </Bouton>
        </div>
      )}

      {verrou === "installeurLance" ? (
        <section class="keldra-carte keldra-maj__nouvelle" aria-label="Installeur lancé">
          <h2 class="keldra-maj__sous-titre">Installeur lancé — l'application va se fermer</h2>
        </section>
      ) : manifeste && (
        <section class="keldra-carte keldra-maj__nouvelle" aria-label={`Nouvelle version ${version}`}>
          <h2 class="keldra-maj__sous-titre">Nouvelle version {version} prête à installer</h2>
          <p class="keldra-maj__empreinte">
            Empreinte vérifiée : {empreinte.slice(0, 16)}…
            {manifeste.size_bytes !== undefined && manifeste.size_bytes > 0 && ` · Taille : ${mo(enMo(manifeste.size_bytes))} Mo`}
          </p>
          <Bouton variante="primaire" icone="mise-a-jour" disabled={occupe} onClick={() => void installerVersion(manifeste)}>
            {installation ? "Téléchargement sécurisé…" : `Télécharger et installer v${version}`}
          </Bouton>
          {installation && progression && (
            <div class="keldra-maj__progression">
              <p>{progression.etape}</p>
              {ligneProgression(progression) && <p>{ligneProgression(progression)}</p>}
              {progression.pourcent !== undefined ? (
                <div class="keldra-maj__barre" role="progressbar" aria-valuemin={0} aria-valuemax={100} aria-valuenow={progression.pourcent}>
                  <span style={{ width: `${Math.min(100, Math.max(2, progression.pourcent))}%` }} />
                </div>
              ) : (
                <div class="keldra-maj__barre keldra-maj__barre--indeterminee" role="progressbar" aria-valuetext={progression.etape}>
                  <span />
                </div>
              )}
              {progression.telechargement && (
                <Bouton variante="secondaire" taille="petite" disabled={annulation} onClick={() => void annuler()}>
                  {annulation ? "Annulation…" : "Annuler"}
                </Bouton>
              )}
            </div>
          )}
        </section>
      )}

      <NotesVersions versionCourante={IDENTITE.version} />
    </section>
  );
}
