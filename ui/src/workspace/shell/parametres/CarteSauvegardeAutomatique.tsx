// The settings card of the automatic backups: activation with a passphrase typed twice and then
// shown once, the state of the last backup, and the way to turn them off. The passphrase lives only
// in this component's state, and is dropped as soon as the keys are made.
import { useState } from "preact/hooks";
import { Bouton, CadreChamp, Carte, Dialogue } from "../../../composants";
import { aujourdhui } from "../../../data";
import { creerCles, DOSSIER_SAUVEGARDES_AFFICHE, LONGUEUR_PHRASE_AUTO_MIN, ligneSauvegarde, refusPhrase } from "../../../safety/sauvegarde-auto";
import { useApplication } from "../contexte";
import { autoriserSauvegarde } from "./droitsSauvegarde";
import "./sauvegarde.css";

type Etape = { nom: "ferme" } | { nom: "saisie"; erreur: string } | { nom: "montree" } | { nom: "creation" };

export const MESSAGE_SAUVEGARDE_AUTO_DESACTIVEE = "Sauvegarde automatique désactivée : les sauvegardes déjà écrites restent dans le dossier.";

export function CarteSauvegardeAutomatique() {
  const application = useApplication();
  const { acces, sauvegardeAuto } = application;
  const reglages = sauvegardeAuto.reglages.value;
  const [etape, setEtape] = useState<Etape>({ nom: "ferme" });
  const [phrase, setPhrase] = useState("");
  const [confirmation, setConfirmation] = useState("");

  const autoriser = () => autoriserSauvegarde({ store: application.store(), compte: acces.compteCourant.value, droits: acces.droits.value, collaborateur: application.collaborateur });

  function fermer() {
    setEtape({ nom: "ferme" });
    setPhrase("");
    setConfirmation("");
  }

  function verifier() {
    const refus = refusPhrase(phrase, confirmation);
    setEtape(refus ? { nom: "saisie", erreur: refus } : { nom: "montree" });
  }

  async function activer() {
    const autorise = autoriser();
    if (!autorise.ok) {
      fermer();
      application.definirMessageParametres(autorise.message);
      return;
    }
    setEtape({ nom: "creation" });
    const cles = await creerCles(phrase).then(
      (c) => ({ ok: true as const, valeur: c }),
      () => ({ ok: false as const, message: "Création des clés impossible sur cet appareil." }),
    );
    fermer();
    if (!cles.ok) {
      application.definirMessageParametres(cles.message);
      return;
    }
    const active = await sauvegardeAuto.activer(cles.valeur, autorise.valeur.utilisateur);
    application.definirMessageParametres(active.ok ? active.valeur : active.message);
  }

  async function desactiver() {
    const autorise = autoriser();
    const fait = autorise.ok ? await sauvegardeAuto.desactiver(autorise.valeur.utilisateur) : autorise;
    application.definirMessageParametres(fait.ok ? MESSAGE_SAUVEGARDE_AUTO_DESACTIVEE : fait.message);
  }

  return (
    <Carte titre="Sauvegarde automatique" class="keldra-sauvegarde-auto">
      <p>
        Chaque jour au premier déverrouillage, et à l'arrêt du partage Wi-Fi, une sauvegarde chiffrée est écrite dans {DOSSIER_SAUVEGARDES_AFFICHE} sans rien
        demander. Les 14 derniers jours et les 8 dernières semaines sont conservés.
      </p>
      {reglages ? (
        <>
          <p>
            Activée le {aujourdhui(new Date(reglages.active_le))}. {ligneSauvegarde(reglages, new Date()).texte}
          </p>
          <div class="keldra-affichage__actions">
            <Bouton variante="danger-discret" icone="corbeille" onClick={() => void desactiver()}>
              Désactiver la sauvegarde automatique
            </Bouton>
          </div>
        </>
      ) : (
        <div class="keldra-affichage__actions">
          <Bouton variante="primaire" icone="cadenas" onClick={() => setEtape({ nom: "saisie", erreur: "" })}>
            Activer la sauvegarde automatique
          </Bouton>
        </div>
      )}
      {etape.nom === "saisie" && (
        <Dialogue
          titre="Activer la sauvegarde automatique"
          onEchap={fermer}
          actions={
            <>
              <Bouton variante="secondaire" onClick={fermer}>
                Annuler
              </Bouton>
              <Bouton variante="primaire" type="submit" form="keldra-sauvegarde-auto-formulaire">
                Continuer
              </Bouton>
            </>
          }
        >
          <p>Choisissez la phrase secrète qui ouvrira toutes les sauvegardes automatiques ({LONGUEUR_PHRASE_AUTO_MIN} caractères minimum).</p>
          <form
            id="keldra-sauvegarde-auto-formulaire"
            onSubmit={(evenement) => {
              evenement.preventDefault();
              verifier();
            }}
          >
            <CadreChamp pour="keldra-sauvegarde-auto-phrase" libelle="Phrase secrète *">
              <input
                id="keldra-sauvegarde-auto-phrase"
                class="keldra-saisie"
                type="password"
                autoComplete="new-password"
                value={phrase}
                onInput={(e) => {
                  setPhrase(e.currentTarget.value);
                  setEtape({ nom: "saisie", erreur: "" });
                }}
              />
            </CadreChamp>
            <CadreChamp pour="keldra-sauvegarde-auto-confirmation" libelle="Confirmer la phrase secrète *" erreur={etape.erreur || undefined}>
              <input
                id="keldra-sauvegarde-auto-confirmation"
                class="keldra-saisie"
                type="password"
                autoComplete="new-password"
                value={confirmation}
                onInput={(e) => {
                  setConfirmation(e.currentTarget.value);
                  setEtape({ nom: "saisie", erreur: "" });
                }}
              />
            </CadreChamp>
          </form>
        </Dialogue>
      )}
      {(etape.nom === "montree" || etape.nom === "creation") && (
        <Dialogue
          titre="Notez votre phrase secrète"
          role="alertdialog"
          onEchap={etape.nom === "creation" ? undefined : fermer}
          actions={
            <>
              <Bouton variante="secondaire" disabled={etape.nom === "creation"} onClick={fermer}>
                Annuler
              </Bouton>
              <Bouton variante="primaire" disabled={etape.nom === "creation"} onClick={() => void activer()}>
                J'ai noté ma phrase secrète
              </Bouton>
            </>
          }
        >
          <p class="keldra-sauvegarde__avertissement">
            Cette phrase est le seul moyen de restaurer les sauvegardes automatiques. Elle ne sera plus jamais affichée et n'est gardée nulle part sur cet
            appareil : notez-la sur papier et rangez-la hors de l'ordinateur. Sans elle, personne ne peut relire ces sauvegardes, pas même vous.
          </p>
          <p class="keldra-sauvegarde-auto__phrase">{phrase}</p>
          {etape.nom === "creation" && (
            <p class="keldra-sauvegarde__progression" role="status">
              <span class="keldra-sauvegarde__roue" aria-hidden="true" />
              Création des clés et première sauvegarde…
            </p>
          )}
        </Dialogue>
      )}
    </Carte>
  );
}
