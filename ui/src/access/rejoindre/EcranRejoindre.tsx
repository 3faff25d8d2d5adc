// The join screen of a collaborator's browser: the invitation code, then the sign-in, which on a
// first access also sets the personal password and PIN.
import { useEffect, useState } from "preact/hooks";
import { Bouton, CadreChamp } from "../../composants";
import { nettoyerPin } from "../assistant/creation";
import { libelleAppareil } from "../equipe/appareil";
import { ChampPin } from "../ecrans/ChampPin";
import type { AppelsEquipe, ReponseServeur } from "./contrat";
import { corpsConnexion, type Hacher } from "./corps";
import { lireConnexion, lireRejoindre, lireSel } from "./reponses";
import { chiffresInvite, premierAccesAFaire, verifierCode, verifierIdentite, verifierSecrets, type CompteVise, type Secrets } from "./saisie";
// After the shared pieces, so that these rules win over theirs.
import "../ecrans/acces.css";
import "./rejoindre.css";

export interface ProprietesEcranRejoindre {
  appels: AppelsEquipe;
  nomApplication: string;
  nomStructure: string;
  inviteParam: string;
  /** Why the last session ended, shown as the error line. */
  messageOuverture: string;
  surConnexion(reponse: ReponseServeur): void;
  /** The credential hash; tests may pass a cheaper one. */
  hacher?: Hacher;
}

type Onglet = "invitation" | "connexion";

const SECRETS_VIDES: Secrets = { motDePasse: "", pin: "", nouveauMdp: "", confirmationMdp: "", nouveauPin: "", confirmationPin: "" };

/** A call that rejects is a main device that did not answer. */
const sansRejet = (appel: Promise<ReponseServeur | null>) => appel.catch(() => null);

export function EcranRejoindre({ appels, nomApplication, nomStructure, inviteParam, messageOuverture, surConnexion, hacher }: ProprietesEcranRejoindre) {
  const [onglet, setOnglet] = useState<Onglet>("invitation");
  const [code, setCode] = useState(() => chiffresInvite(inviteParam));
  const [identifiant, setIdentifiant] = useState("");
  const [nom, setNom] = useState("");
  const [identifiantInvite, setIdentifiantInvite] = useState(false);
  const [sel, setSel] = useState<string | null>(null);
  const [aMotDePasse, setAMotDePasse] = useState(true);
  const [premierAcces, setPremierAcces] = useState(false);
  const [codeRetenu, setCodeRetenu] = useState("");
  const [secrets, setSecrets] = useState<Secrets>(SECRETS_VIDES);
  const [erreur, setErreur] = useState(messageOuverture);
  const [info, setInfo] = useState("");
  const [occupe, setOccupe] = useState(false);

  useEffect(() => setErreur(messageOuverture), [messageOuverture]);

  const secret = (champ: keyof Secrets) => (valeur: string) => setSecrets((s) => ({ ...s, [champ]: valeur }));

  function retenirCompte(compte: CompteVise) {
    setSel(compte.sel);
    setAMotDePasse(compte.aMotDePasse);
    setPremierAcces(compte.premierAcces);
  }

  function connexionDirecte() {
    setOnglet("connexion");
    setSel(null);
    setCodeRetenu("");
    setPremierAcces(false);
    setAMotDePasse(true);
    setIdentifiantInvite(false);
    setNom("");
    setErreur("");
  }

  async function validerCode() {
    if (occupe) return;
    setErreur("");
    setInfo("");
    const verifie = verifierCode(code);
    if (!verifie.ok) {
      setErreur(verifie.message);
      return;
    }
    setOccupe(true);
    const lu = lireRejoindre(await sansRejet(appels.rejoindre(verifie.code, libelleAppareil(navigator.userAgent))));
    setOccupe(false);
    if (!lu.ok) {
      setErreur(lu.message);
      return;
    }
    setIdentifiant(lu.compte.identifiant);
    setNom(lu.compte.nom);
    setIdentifiantInvite(true);
    retenirCompte(lu.compte);
    setCodeRetenu(verifie.code);
    setInfo(lu.info);
    setOnglet("connexion");
  }

  async function seConnecter() {
    if (occupe) return;
    setErreur("");
    setInfo("");
    const identite = verifierIdentite(identifiant, secrets.pin);
    if (!identite.ok) {
      setErreur(identite.message);
      return;
    }
    setOccupe(true);
    try {
      let compte: CompteVise = { sel: sel ?? "", aMotDePasse, premierAcces };
      if (sel === null) {
        const lu = lireSel(await sansRejet(appels.sel(identite.identifiant)));
        if (!lu.ok) {
          setErreur(lu.message);
          return;
        }
        compte = lu.compte;
        retenirCompte(compte);
        const aFaire = premierAccesAFaire(compte, secrets);
        if (aFaire) {
          setInfo(aFaire);
          return;
        }
      }
      const refus = verifierSecrets(compte, secrets);
      if (refus) {
        setErreur(refus);
        return;
      }
      const corps = await corpsConnexion(
        { identifiant: identite.identifiant, compte, codeInvite: codeRetenu, secrets, appareil: libelleAppareil(navigator.userAgent) },
        hacher,
      );
      const lu = lireConnexion(await sansRejet(appels.connexion(corps)));
      if (!lu.ok) {
        setErreur(lu.message);
        return;
      }
      surConnexion(lu.reponse);
    } catch (e) {
      // The hash itself failed: a page without WebCrypto, or a salt that is not hex.
      setErreur(e instanceof Error ? e.message : String(e));
    } finally {
      setOccupe(false);
    }
  }

  const id = (nomChamp: string) => `keldra-rejoindre-${nomChamp}`;
  const champMotDePasse = (nomChamp: string, libelle: string, champ: keyof Secrets, auto: string) => (
    <CadreChamp pour={id(nomChamp)} libelle={libelle}>
      <input
        id={id(nomChamp)}
        class="keldra-saisie"
        type="password"
        autoComplete={auto}
        value={secrets[champ]}
        disabled={occupe}
        onInput={(e) => secret(champ)(e.currentTarget.value)}
      />
    </CadreChamp>
  );
  const champPin = (nomChamp: string, libelle: string, champ: keyof Secrets) => (
    <CadreChamp pour={id(nomChamp)} libelle={libelle}>
      <ChampPin id={id(nomChamp)} valeur={secrets[champ]} onChange={secret(champ)} desactive={occupe} placeholder="••••••" />
    </CadreChamp>
  );

  return (
    <div class="keldra-acces">
      <div class="keldra-carte keldra-acces__carte keldra-rejoindre">
        <header class="keldra-rejoindre__tete">
          <img class="keldra-rejoindre__logo" src="/favicon.svg" alt="" aria-hidden="true" width={48} height={48} />
          <div class="keldra-rejoindre__titres">
            <h1 class="keldra-rejoindre__titre">{onglet === "invitation" ? "Rejoindre l'équipe" : "Connexion collaborateur"}</h1>
            <p class="keldra-rejoindre__sous-titre">{`${nomApplication} · ${nomStructure || "Réseau Wi-Fi local de l'équipe"}`}</p>
          </div>
          <span class="keldra-marque__plaque">
            <img src="/logo-editeur.svg" alt="KELDRA" width={58} height={29} />
          </span>
        </header>

        <div class="keldra-rejoindre__onglets" role="tablist" aria-label="Accès à l'équipe">
          <button
            type="button"
            role="tab"
            aria-selected={onglet === "invitation"}
            class={onglet === "invitation" ? "keldra-onglet keldra-onglet--actif keldra-rejoindre__onglet" : "keldra-onglet keldra-rejoindre__onglet"}
            disabled={occupe}
            onClick={() => setOnglet("invitation")}
          >
            Code d'invitation (15 min)
          </button>
          <button
            type="button"
            role="tab"
            aria-selected={onglet === "connexion"}
            class={onglet === "connexion" ? "keldra-onglet keldra-onglet--actif keldra-rejoindre__onglet" : "keldra-onglet keldra-rejoindre__onglet"}
            disabled={occupe}
            onClick={connexionDirecte}
          >
            Connexion directe
          </button>
        </div>

        {info && (
          <p class="keldra-alerte keldra-alerte--info" role="status">
            {info}
          </p>
        )}

        {onglet === "invitation" ? (
          <form
            class="keldra-rejoindre__formulaire"
            noValidate
            onSubmit={(e) => {
              e.preventDefault();
              void validerCode();
            }}
          >
            <p class="keldra-rejoindre__consigne">
              Saisissez le code d'invitation à 6 chiffres (valable 15 minutes) communiqué par le Propriétaire de l'appareil maître.
            </p>
            <CadreChamp pour={id("code")} libelle="Code d'invitation à 6 chiffres *">
              <input
                id={id("code")}
                class="keldra-saisie keldra-pin"
                type="text"
                inputMode="numeric"
                pattern="[0-9]*"
                autoComplete="one-time-code"
                maxLength={6}
                placeholder="000000"
                value={code}
                disabled={occupe}
                onInput={(e) => {
                  const champ = e.currentTarget;
                  const propre = nettoyerPin(champ.value);
                  if (champ.value !== propre) champ.value = propre;
                  setCode(propre);
                }}
              />
            </CadreChamp>
            {erreur && (
              <p class="keldra-acces__message keldra-acces__message--gauche" role="alert">
                {erreur}
              </p>
            )}
            <Bouton type="submit" variante="primaire" taille="grande" pleineLargeur disabled={occupe}>
              {occupe ? "Vérification en cours..." : "Valider le code d'invitation"}
            </Bouton>
          </form>
        ) : (
          <form
            class="keldra-rejoindre__formulaire"
            noValidate
            onSubmit={(e) => {
              e.preventDefault();
              void seConnecter();
            }}
          >
            {nom && (
              <p class="keldra-rejoindre__collaborateur">
                Collaborateur : <strong>{nom}</strong>
              </p>
            )}
            <CadreChamp pour={id("identifiant")} libelle="Identifiant collaborateur *">
              <input
                id={id("identifiant")}
                class="keldra-saisie"
                type="text"
                autoComplete="username"
                autoCapitalize="none"
                spellcheck={false}
                readOnly={identifiantInvite}
                value={identifiant}
                disabled={occupe}
                onInput={(e) => {
                  setIdentifiant(e.currentTarget.value);
                  setSel(null);
                }}
              />
            </CadreChamp>
            {aMotDePasse &&
              champMotDePasse(
                "mot-de-passe",
                premierAcces ? "Mot de passe initial (remis par le Propriétaire) *" : "Mot de passe personnel *",
                "motDePasse",
                "current-password",
              )}
            {champPin("pin", premierAcces ? "Code PIN initial à 6 chiffres *" : "Code PIN personnel à 6 chiffres *", "pin")}
            {premierAcces && (
              <fieldset class="keldra-rejoindre__premier-acces">
                <legend>Premier accès — Personnalisation obligatoire</legend>
                {champMotDePasse("nouveau-mdp", "Nouveau mot de passe personnel (6+ car.) *", "nouveauMdp", "new-password")}
                {champMotDePasse("confirmation-mdp", "Confirmer le nouveau mot de passe *", "confirmationMdp", "new-password")}
                {champPin("nouveau-pin", "Nouveau PIN (6 chiffres) *", "nouveauPin")}
                {champPin("confirmation-pin", "Confirmer le nouveau PIN *", "confirmationPin")}
              </fieldset>
            )}
            {erreur && (
              <p class="keldra-acces__message keldra-acces__message--gauche" role="alert">
                {erreur}
              </p>
            )}
            <Bouton type="submit" variante="primaire" taille="grande" pleineLargeur disabled={occupe}>
              {occupe ? "Authentification sécurisée..." : premierAcces ? "Enregistrer mes accès et ouvrir l'application" : "Se connecter à l'équipe"}
            </Bouton>
          </form>
        )}
      </div>
    </div>
  );
}
