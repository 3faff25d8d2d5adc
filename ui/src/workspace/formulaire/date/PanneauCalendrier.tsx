// The calendar under a date input: month and year lists with ten-year steps, the days of the
// month from Monday, and the foot buttons.
import { useLayoutEffect, useRef, useState } from "preact/hooks";
import { ATTRIBUT_COUCHE, Bouton } from "../../../composants";
import { aujourdhui } from "../../../data";
import {
  ANNEES,
  JOURS_SEMAINE,
  MOIS,
  dateDuJour,
  grilleMois,
  jourSurligne,
  moisInitial,
  pasDecennie,
  type MoisAffiche,
} from "./calendrier";

export interface ProprietesPanneauCalendrier {
  valeur: string;
  libelle: string;
  onChoisir: (date: string) => void;
  onAujourdhui: () => void;
  onSysteme: () => void;
  onFermer: () => void;
}

export function PanneauCalendrier({ valeur, libelle, onChoisir, onAujourdhui, onSysteme, onFermer }: ProprietesPanneauCalendrier) {
  const [affiche, setAffiche] = useState<MoisAffiche>(() => moisInitial(valeur, new Date()));
  const panneau = useRef<HTMLDivElement>(null);
  // Opened near the right edge of the screen, the panel aligns on the input's right side instead.
  const [aDroite, setADroite] = useState(false);
  const surligne = jourSurligne(valeur, affiche);
  const jourDuJour = aujourdhui();

  useLayoutEffect(() => {
    const element = panneau.current;
    if (element && element.getBoundingClientRect().right > window.innerWidth - 8) setADroite(true);
    element?.scrollIntoView?.({ block: "nearest" });
    const premierJour = ['[aria-pressed="true"]', '[aria-current="date"]', ".keldra-calendrier__jour"]
      .map((selecteur) => element?.querySelector<HTMLElement>(selecteur))
      .find((jour) => jour);
    premierJour?.focus();
  }, []);

  return (
    <div
      ref={panneau}
      class={`keldra-calendrier${aDroite ? " keldra-calendrier--droite" : ""}`}
      role="dialog"
      aria-label={`Calendrier — ${libelle}`}
      {...{ [ATTRIBUT_COUCHE]: "calendrier" }}
    >
      <div class="keldra-calendrier__navigation">
        <button
          type="button"
          class="keldra-calendrier__pas"
          title="Reculer de 10 ans"
          onClick={() => setAffiche(pasDecennie(affiche, -1))}
        >
          -10a
        </button>
        <select
          class="keldra-calendrier__liste"
          aria-label="Mois"
          value={String(affiche.mois)}
          onChange={(e) => setAffiche({ ...affiche, mois: Number(e.currentTarget.value) })}
        >
          {MOIS.map((nom, index) => (
            <option key={nom} value={String(index + 1)}>
              {nom}
            </option>
          ))}
        </select>
        <select
          class="keldra-calendrier__liste"
          aria-label="Année"
          value={String(affiche.annee)}
          onChange={(e) => setAffiche({ ...affiche, annee: Number(e.currentTarget.value) })}
        >
          {ANNEES.map((annee) => (
            <option key={annee} value={String(annee)}>
              {annee}
            </option>
          ))}
        </select>
        <button type="button" class="keldra-calendrier__pas" title="Avancer de 10 ans" onClick={() => setAffiche(pasDecennie(affiche, 1))}>
          +10a
        </button>
      </div>
      <div class="keldra-calendrier__grille" role="group" aria-label={`${MOIS[affiche.mois - 1]} ${affiche.annee}`}>
        {JOURS_SEMAINE.map((jour) => (
          <span key={jour} class="keldra-calendrier__entete" aria-hidden="true">
            {jour}
          </span>
        ))}
        {grilleMois(affiche).map((jour, index) => {
          if (jour === null) return <span key={`vide-${index}`} />;
          const date = dateDuJour(affiche, jour);
          return (
            <button
              key={date}
              type="button"
              class="keldra-calendrier__jour"
              aria-label={`${jour} ${MOIS[affiche.mois - 1]} ${affiche.annee}`}
              aria-pressed={jour === surligne}
              aria-current={date === jourDuJour ? "date" : undefined}
              onClick={() => onChoisir(date)}
            >
              {jour}
            </button>
          );
        })}
      </div>
      <div class="keldra-calendrier__pied">
        <Bouton variante="discret" taille="petite" onClick={onAujourdhui}>
          Aujourd'hui
        </Bouton>
        <Bouton variante="discret" taille="petite" title="Sélecteur système" onClick={onSysteme}>
          Système
        </Bouton>
        <Bouton variante="secondaire" taille="petite" onClick={onFermer}>
          Fermer
        </Bouton>
      </div>
    </div>
  );
}
