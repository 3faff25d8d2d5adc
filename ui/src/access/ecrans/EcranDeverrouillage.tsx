// The unlock screen: account choice, masked PIN with its dots and status line, on-screen keypad.
import { useEffect, useLayoutEffect, useRef, useState } from "preact/hooks";
import { Bouton, CadreChamp, LigneStatut, reduireElement } from "../../composants";
import { IDENTITE } from "../../identite";
import { estPinComplet, nettoyerPin } from "../assistant/creation";
import type { Acces } from "../session/acces";
import { choixInitial, comptesChoisissables, ligneStatutPin } from "../deverrouillage/verification";
import { ChampPin } from "./ChampPin";
import { ClavierPin } from "./ClavierPin";
import { PointsPin } from "./PointsPin";
// After the shared pieces, so that these rules win over theirs.
import "./acces.css";

const RAISON_PAR_DEFAUT = "Session verrouillée — Déverrouillage local par PIN";

function pointeurFin(): boolean {
  return typeof window !== "undefined" && window.matchMedia?.("(pointer: fine)").matches === true;
}

export function EcranDeverrouillage({ acces }: { acces: Acces }) {
  const comptes = acces.comptes.value;
  const choisissables = comptesChoisissables(comptes);
  const [identifiant, setIdentifiant] = useState(() => choixInitial(comptes));
  const [pin, setPin] = useState("");
  const [erreurPin, setErreurPin] = useState(false);
  const [message, setMessage] = useState("");
  const [enVerification, setEnVerification] = useState(false);
  const titre = useRef<HTMLHeadingElement>(null);

  // The accounts may have changed since they were read (revoked, added, PIN changed elsewhere):
  // the list is read again each time the screen opens, and a choice not yet touched follows it.
  useEffect(() => {
    let ouvert = true;
    const initial = choixInitial(acces.comptes.peek());
    void acces.rechargerComptes().then(() => {
      if (ouvert) setIdentifiant((courant) => (courant === initial ? choixInitial(acces.comptes.peek()) : courant));
    });
    return () => {
      ouvert = false;
    };
  }, []);

  useLayoutEffect(() => {
    const element = titre.current;
    if (!element) return;
    const ajuster = () => reduireElement(element, { taillePlusGrande: 20, taillePlusPetite: 13.5 });
    ajuster();
    window.addEventListener("resize", ajuster);
    return () => window.removeEventListener("resize", ajuster);
  }, []);

  function saisir(nouveau: string) {
    if (enVerification) return;
    if (erreurPin || message) {
      setErreurPin(false);
      setMessage("");
    }
    setPin(nettoyerPin(nouveau));
  }

  async function verifier() {
    if (enVerification) return;
    setEnVerification(true);
    setMessage("");
    const resultat = await acces.deverrouiller(identifiant, pin);
    setEnVerification(false);
    if (resultat.ok) return;
    setMessage(resultat.message);
    if (resultat.pinErrone) {
      setPin("");
      setErreurPin(true);
    }
  }

  const idCompte = "keldra-deverrouillage-compte";
  const idPin = "keldra-deverrouillage-pin";
  const idStatut = "keldra-deverrouillage-statut";

  return (
    <div class="keldra-acces">
      <form
        class="keldra-carte keldra-acces__carte keldra-deverrouillage"
        onSubmit={(e) => {
          e.preventDefault();
          void verifier();
        }}
        noValidate
      >
        <div class="keldra-deverrouillage__tete">
          <img class="keldra-deverrouillage__logo" src="/favicon.svg" alt="" aria-hidden="true" width={58} height={58} />
          <h1 ref={titre} class="keldra-deverrouillage__nom">
            {IDENTITE.nom}
          </h1>
          <p class="keldra-deverrouillage__raison">{acces.raison.value || RAISON_PAR_DEFAUT}</p>
        </div>

        <CadreChamp pour={idCompte} libelle="Compte *">
          {choisissables.length > 1 ? (
            <select
              id={idCompte}
              class="keldra-saisie"
              value={identifiant}
              disabled={enVerification}
              onChange={(e) => {
                setIdentifiant(e.currentTarget.value);
                setMessage("");
              }}
            >
              {choisissables.map((c) => (
                <option value={c.identifiant}>{`${c.nom_complet} (${c.identifiant})`}</option>
              ))}
            </select>
          ) : (
            <input
              id={idCompte}
              class="keldra-saisie"
              type="text"
              autoComplete="username"
              autoCapitalize="none"
              spellcheck={false}
              value={identifiant}
              disabled={enVerification}
              onInput={(e) => {
                setIdentifiant(e.currentTarget.value);
                setMessage("");
              }}
            />
          )}
        </CadreChamp>

        <CadreChamp pour={idPin} libelle="Code PIN (6 chiffres) *">
          <ChampPin
            id={idPin}
            valeur={pin}
            onChange={saisir}
            erreur={erreurPin}
            desactive={enVerification}
            autoFocus={pointeurFin()}
            placeholder="••••••"
            decritPar={idStatut}
          />
        </CadreChamp>

        <div class="keldra-deverrouillage__saisie" id={idStatut}>
          <PointsPin nombre={pin.length} erreur={erreurPin} />
          <LigneStatut ton={erreurPin ? "erreur" : enVerification ? "attente" : "neutre"} centre>
            {ligneStatutPin({ pin, enVerification, erreurPin })}
          </LigneStatut>
        </div>

        <ClavierPin
          occupe={enVerification}
          peutValider={estPinComplet(pin)}
          onChiffre={(c) => pin.length < 6 && saisir(pin + c)}
          onEffacer={() => saisir(pin.slice(0, -1))}
          onValider={() => void verifier()}
        />

        {message && (
          <p class="keldra-acces__message" role="alert">
            {message}
          </p>
        )}

        <Bouton type="submit" variante="primaire" taille="grande" icone="cadenas" pleineLargeur disabled={enVerification}>
          {enVerification ? "Vérification..." : "Déverrouiller l'application"}
        </Bouton>
      </form>
    </div>
  );
}
