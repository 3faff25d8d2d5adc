// The join screen of a collaborator's browser: the invitation code, then the sign-in, which on a
// first access also sets the personal password and PIN.
import { useEffect, useState } from "preact/hooks";
import { preparerHachage } from "../comptes/hachage";
import { libelleAppareil } from "../equipe/appareil";
import { envoyerConnexion } from "./connexion";
import type { AppelsEquipe, ReponseServeur } from "./contrat";
import type { Hacher } from "./corps";
import { FormulaireConnexion } from "./FormulaireConnexion";
import { FormulaireInvitation } from "./FormulaireInvitation";
import { lireRejoindre, lireSel } from "./reponses";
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
  const [progression, setProgression] = useState("");

  useEffect(() => setErreur(messageOuverture), [messageOuverture]);
  useEffect(() => {
    if (onglet === "connexion") preparerHachage();
  }, [onglet]);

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
    setProgression("");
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
      const entree = { identifiant: identite.identifiant, compte, codeInvite: codeRetenu, secrets, appareil: libelleAppareil(navigator.userAgent) };
      const lu = await envoyerConnexion(entree, appels.connexion, { hacher, surProgression: setProgression });
      if (!lu.ok) {
        setErreur(lu.message);
        return;
      }
      surConnexion(lu.reponse);
    } finally {
      setOccupe(false);
    }
  }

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
          <FormulaireInvitation key="invitation" code={code} surCode={setCode} erreur={erreur} occupe={occupe} surValider={() => void validerCode()} />
        ) : (
          <FormulaireConnexion
            key="connexion"
            nom={nom}
            identifiant={identifiant}
            identifiantInvite={identifiantInvite}
            surIdentifiant={(valeur) => {
              setIdentifiant(valeur);
              setSel(null);
            }}
            aMotDePasse={aMotDePasse}
            premierAcces={premierAcces}
            secrets={secrets}
            surSecret={(champ, valeur) => setSecrets((s) => ({ ...s, [champ]: valeur }))}
            erreur={erreur}
            occupe={occupe}
            progression={progression}
            surEnvoyer={() => void seConnecter()}
          />
        )}
      </div>
    </div>
  );
}
