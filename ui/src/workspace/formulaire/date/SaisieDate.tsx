// The masked date input: typed digits become "JJ/MM/AAAA", each part can be selected with a
// double click or two taps, and a calendar (or the system's own picker) writes a date.
import type { TargetedEvent, TargetedMouseEvent } from "preact";
import { useEffect, useRef, useState } from "preact/hooks";
import { EVENEMENTS_RETOUR, Icone } from "../../../composants";
import { aujourdhui, isoVersAffichage, masquerDate, validerDate, validerDateEnCours } from "../../../data";
import { isoDeLaValeur } from "./calendrier";
import { PanneauCalendrier } from "./PanneauCalendrier";
import { estDoubleTape, partieSousCurseur, positionApresMasque } from "./selection";

export interface ProprietesSaisieDate {
  id: string;
  /** The field's label, for the calendar button's accessible name. */
  libelle: string;
  valeur: string;
  obligatoire: boolean;
  onChange: (valeur: string) => void;
  /** The input's own message (typing, leaving, calendar), or null once the date reads well. */
  onMessage: (message: string | null) => void;
  invalide?: boolean;
  decritPar?: string;
  class?: string;
}

function messageSaisie(texte: string, obligatoire: boolean): string | null {
  const resultat = validerDateEnCours(texte, obligatoire);
  return resultat.ok ? null : resultat.message;
}

function messageSortie(texte: string, obligatoire: boolean): string | null {
  if (texte.trim() === "") return messageSaisie(texte, obligatoire);
  const resultat = validerDate(texte);
  return resultat.ok ? null : resultat.message;
}

export function SaisieDate({ id, libelle, valeur, obligatoire, onChange, onMessage, invalide, decritPar, class: classe }: ProprietesSaisieDate) {
  const [ouvert, setOuvert] = useState(false);
  const zone = useRef<HTMLDivElement>(null);
  const saisie = useRef<HTMLInputElement>(null);
  const natif = useRef<HTMLInputElement>(null);
  const curseur = useRef(0);
  const tactile = useRef(false);
  const derniereTape = useRef<number | null>(null);

  function fermer(rendreFocus: boolean) {
    setOuvert(false);
    if (rendreFocus) saisie.current?.focus();
  }

  function ecrire(texte: string) {
    onChange(texte);
    onMessage(messageSaisie(texte, obligatoire));
  }

  useEffect(() => {
    if (!ouvert) return;
    const echap = (evenement: KeyboardEvent) => {
      if (evenement.key !== "Escape") return;
      evenement.preventDefault();
      evenement.stopPropagation();
      fermer(true);
    };
    const pression = (evenement: PointerEvent) => {
      if (!zone.current?.contains(evenement.target as Node)) fermer(false);
    };
    const retour = () => fermer(false);
    window.addEventListener("keydown", echap, true);
    document.addEventListener("pointerdown", pression, true);
    window.addEventListener(EVENEMENTS_RETOUR.calendrier, retour);
    return () => {
      window.removeEventListener("keydown", echap, true);
      document.removeEventListener("pointerdown", pression, true);
      window.removeEventListener(EVENEMENTS_RETOUR.calendrier, retour);
    };
  }, [ouvert]);

  function frappe(evenement: TargetedEvent<HTMLInputElement>) {
    const champ = evenement.currentTarget;
    const brut = champ.value;
    const chiffresAvant = brut.slice(0, champ.selectionStart ?? brut.length).replace(/\D/g, "").length;
    const masque = masquerDate(brut);
    if (masque !== brut) {
      champ.value = masque;
      const position = positionApresMasque(masque, chiffresAvant);
      champ.setSelectionRange(position, position);
    }
    ecrire(masque);
  }

  function selectionnerPartie() {
    const [debut, fin] = partieSousCurseur(curseur.current);
    saisie.current?.setSelectionRange(debut, fin);
  }

  function clic(evenement: TargetedMouseEvent<HTMLInputElement>) {
    const champ = evenement.currentTarget;
    const doubleTape = tactile.current && estDoubleTape(derniereTape.current, evenement.timeStamp);
    if (doubleTape) {
      derniereTape.current = null;
      selectionnerPartie();
      return;
    }
    if (champ.selectionStart === champ.selectionEnd) curseur.current = champ.selectionStart ?? 0;
    derniereTape.current = tactile.current ? evenement.timeStamp : null;
  }

  function ouvrirSysteme() {
    const element = natif.current;
    if (!element) return;
    element.value = isoDeLaValeur(valeur);
    try {
      if (typeof element.showPicker === "function") element.showPicker();
      else element.click();
    } catch {
      element.focus();
      element.click();
    }
  }

  function choixSysteme(evenement: TargetedEvent<HTMLInputElement>) {
    const iso = evenement.currentTarget.value;
    if (iso === "") return;
    ecrire(masquerDate(isoVersAffichage(iso)));
    fermer(true);
  }

  return (
    <div ref={zone} class={`keldra-date${classe ? ` ${classe}` : ""}`}>
      <input
        ref={saisie}
        id={id}
        class="keldra-saisie keldra-date__texte"
        type="text"
        inputMode="numeric"
        maxLength={10}
        placeholder="JJ/MM/AAAA"
        autoComplete="off"
        spellcheck={false}
        value={valeur}
        required={obligatoire}
        aria-required={obligatoire}
        aria-invalid={invalide || undefined}
        aria-describedby={decritPar}
        onInput={frappe}
        onBlur={(e) => onMessage(messageSortie(e.currentTarget.value, obligatoire))}
        onPointerDown={(e) => (tactile.current = e.pointerType !== "mouse")}
        onMouseDown={(e) => e.detail > 1 && e.preventDefault()}
        onClick={clic}
        onDblClick={selectionnerPartie}
      />
      <button
        type="button"
        class="keldra-date__bouton"
        title="Choisir dans le calendrier (sélection directe année / décennie)"
        aria-label={`Ouvrir le calendrier pour ${libelle}`}
        aria-expanded={ouvert}
        onClick={() => setOuvert(!ouvert)}
      >
        <Icone nom="calendrier" taille={20} />
      </button>
      <input ref={natif} class="keldra-date__natif" type="date" tabIndex={-1} aria-hidden="true" onChange={choixSysteme} />
      {ouvert && (
        <PanneauCalendrier
          valeur={valeur}
          libelle={libelle}
          onChoisir={(date) => {
            ecrire(date);
            fermer(true);
          }}
          onAujourdhui={() => {
            onChange(aujourdhui());
            onMessage(null);
            fermer(true);
          }}
          onSysteme={ouvrirSysteme}
          onFermer={() => fermer(true)}
        />
      )}
    </div>
  );
}
