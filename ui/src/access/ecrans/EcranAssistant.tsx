// First-start assistant: the owner's identifier and PIN (typed twice), the country, then the structure.
import { useEffect, useState } from "preact/hooks";
import { Bouton, CadreChamp, LigneStatut } from "../../composants";
import { libellePays, PAYS, villeApresChoixPays, type MagasinTexte } from "../../data";
import { IDENTITE } from "../../identite";
import { verifierAssistant, type RefusAssistant } from "../assistant/creation";
import { chargerProgression, ecrireProgression, type ProgressionAssistant } from "../assistant/progression";
import type { Acces } from "../session/acces";
import { ChampPin } from "./ChampPin";
// After the shared pieces, so that these rules win over theirs.
import "./acces.css";

type ChampTexte = Exclude<keyof ProgressionAssistant, "etape">;

export function EcranAssistant({ acces, preferences }: { acces: Acces; preferences: MagasinTexte }) {
  const [champs, setChamps] = useState<ProgressionAssistant>(() => chargerProgression(preferences));
  const [pin, setPin] = useState("");
  const [confirmation, setConfirmation] = useState("");
  /** A refused field, shown on step 1 beside it whichever step the submit came from. */
  const [refus, setRefus] = useState<RefusAssistant | undefined>(undefined);
  const [message, setMessage] = useState("");
  const [enCreation, setEnCreation] = useState(false);

  function changer(suite: ProgressionAssistant) {
    setChamps(suite);
    ecrireProgression(preferences, suite);
  }

  const lier = (champ: ChampTexte) => ({
    value: champs[champ],
    onInput: (e: { currentTarget: HTMLInputElement | HTMLSelectElement }) => {
      if (champ === "identifiant") setRefus(undefined);
      changer({ ...champs, [champ]: e.currentTarget.value });
    },
  });

  const id = (nom: string) => `keldra-assistant-${nom}`;

  useEffect(() => {
    if (refus) document.getElementById(id(refus.champ))?.focus();
  }, [refus]);

  const erreurDe = (champ: RefusAssistant["champ"]) => (refus?.champ === champ ? refus.message : undefined);

  async function creer() {
    if (enCreation) return;
    const verification = verifierAssistant(champs.identifiant, pin, confirmation);
    setRefus(verification);
    if (verification) {
      if (champs.etape !== 1) changer({ ...champs, etape: 1 });
      return;
    }
    setMessage("");
    setEnCreation(true);
    const resultat = await acces.creerProprietaire(champs, pin);
    setEnCreation(false);
    if (!resultat.ok) setMessage(resultat.message);
  }

  return (
    <div class="keldra-acces">
      <form
        class="keldra-carte keldra-acces__carte keldra-assistant"
        noValidate
        onSubmit={(e) => {
          e.preventDefault();
          void creer();
        }}
      >
        <header class="keldra-assistant__tete">
          <img src="/favicon.svg" alt="" aria-hidden="true" width={48} height={48} />
          <div>
            <h1 class="keldra-assistant__titre">{IDENTITE.nom}</h1>
            <p class="keldra-assistant__sous-titre">Initialisation de l'appareil maître</p>
          </div>
        </header>

        <ol class="keldra-etapes" aria-label="Étapes">
          <li class={champs.etape === 1 ? "keldra-etape keldra-etape--active" : "keldra-etape keldra-etape--faite"} aria-current={champs.etape === 1 ? "step" : undefined}>
            <span class="keldra-etape__numero">1</span> Compte Propriétaire
          </li>
          <li class={champs.etape === 2 ? "keldra-etape keldra-etape--active" : "keldra-etape"} aria-current={champs.etape === 2 ? "step" : undefined}>
            <span class="keldra-etape__numero">2</span> Votre structure
          </li>
        </ol>

        {champs.etape === 1 ? (
          <div class="keldra-assistant__champs">
            <CadreChamp pour={id("identifiant")} libelle="Identifiant du Propriétaire *" erreur={erreurDe("identifiant")}>
              <input id={id("identifiant")} class="keldra-saisie" type="text" autoComplete="username" autoCapitalize="none" spellcheck={false} {...lier("identifiant")} />
            </CadreChamp>
            <CadreChamp
              pour={id("pin")}
              libelle="Code PIN personnel (6 chiffres) *"
              aide="Il vous sera demandé à chaque ouverture de l'application."
              erreur={erreurDe("pin")}
            >
              <ChampPin id={id("pin")} valeur={pin} onChange={(v) => {
                  setPin(v);
                  setRefus(undefined);
                }} erreur={Boolean(erreurDe("pin"))} desactive={enCreation} />
            </CadreChamp>
            <CadreChamp pour={id("confirmation")} libelle="Confirmer le code PIN *" erreur={erreurDe("confirmation")}>
              <ChampPin
                id={id("confirmation")}
                valeur={confirmation}
                onChange={(v) => {
                  setConfirmation(v);
                  setRefus(undefined);
                }}
                erreur={Boolean(erreurDe("confirmation"))}
                desactive={enCreation}
              />
            </CadreChamp>
            <CadreChamp pour={id("pays")} libelle="Pays et devise (CFA / RDC hors ligne) *">
              <select
                id={id("pays")}
                class="keldra-saisie"
                value={champs.paysCode}
                onInput={(e) => {
                  const paysCode = e.currentTarget.value;
                  changer({ ...champs, paysCode, villeSignature: villeApresChoixPays(champs.villeSignature, paysCode) });
                }}
              >
                {PAYS.map((p) => (
                  <option value={p.code}>{libellePays(p)}</option>
                ))}
              </select>
            </CadreChamp>
          </div>
        ) : (
          <div class="keldra-assistant__champs">
            <div class="keldra-rangee">
              <CadreChamp pour={id("nom")} libelle="Nom de votre structure" class="keldra-rangee__65">
                <input id={id("nom")} class="keldra-saisie" type="text" autoComplete="organization" {...lier("nomOrganisme")} />
              </CadreChamp>
              <CadreChamp pour={id("ville")} libelle="Ville de signature" class="keldra-rangee__35">
                <input id={id("ville")} class="keldra-saisie" type="text" autoComplete="address-level2" {...lier("villeSignature")} />
              </CadreChamp>
            </div>
            <div class="keldra-rangee">
              <CadreChamp pour={id("signataire")} libelle="Nom complet du signataire" class="keldra-rangee__60">
                <input id={id("signataire")} class="keldra-saisie" type="text" autoComplete="name" {...lier("signataireNom")} />
              </CadreChamp>
              <CadreChamp pour={id("fonction")} libelle="Fonction du signataire" class="keldra-rangee__40">
                <input id={id("fonction")} class="keldra-saisie" type="text" {...lier("signataireFonction")} />
              </CadreChamp>
            </div>
          </div>
        )}

        {enCreation ? (
          <LigneStatut ton="attente">Vérification sécurisée…</LigneStatut>
        ) : (
          message && (
            <p class="keldra-acces__message keldra-acces__message--gauche" role="alert">
              {message}
            </p>
          )
        )}

        <div class="keldra-assistant__actions">
          {champs.etape === 1 ? (
            <Bouton variante="secondaire" disabled={enCreation} onClick={() => changer({ ...champs, etape: 2 })}>
              Configurer ma structure
            </Bouton>
          ) : (
            <Bouton variante="secondaire" icone="retour" disabled={enCreation} onClick={() => changer({ ...champs, etape: 1 })}>
              Précédent
            </Bouton>
          )}
          <Bouton type="submit" variante="primaire" disabled={enCreation}>
            Créer le compte et démarrer
          </Bouton>
        </div>
      </form>
    </div>
  );
}
