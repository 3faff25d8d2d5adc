// The layout of a line chart over dated values: where each point, axis graduation and label
// goes in a box of the given size. Dates are placed by time, so a gap between two weigh-ins
// shows as space; the value axis runs between round graduations around the values.

import { cleTriDate, formatNombre } from "../../data";

export interface PointDonne {
  /** "JJ/MM/AAAA". */
  date: string;
  valeur: number;
}

export interface PointPlace extends PointDonne {
  x: number;
  y: number;
}

export interface Graduation {
  /** x for the dates, y for the values. */
  position: number;
  texte: string;
}

export interface DispositionCourbe {
  largeur: number;
  hauteur: number;
  zone: { gauche: number; droite: number; haut: number; bas: number };
  /** In date order. */
  points: PointPlace[];
  /** SVG path data through the points. */
  trace: string;
  graduationsValeurs: Graduation[];
  graduationsDates: Graduation[];
}

const MARGES = { gauche: 56, droite: 16, haut: 14, bas: 30 };
/** Room a date label needs along the axis. */
const LARGEUR_DATE = 64;
const GRADUATIONS_VALEURS_MAX = 5;
const JOUR_MS = 86_400_000;

function jourDe(date: string): number | null {
  const parties = /^(\d{4})-(\d{2})-(\d{2})$/.exec(cleTriDate(date));
  if (!parties) return null;
  const temps = Date.UTC(Number(parties[1]), Number(parties[2]) - 1, Number(parties[3]));
  return Number.isNaN(temps) ? null : temps / JOUR_MS;
}

function dateDuJour(jour: number, annee: boolean): string {
  const d = new Date(Math.round(jour) * JOUR_MS);
  const deux = (n: number) => String(n).padStart(2, "0");
  const court = `${deux(d.getUTCDate())}/${deux(d.getUTCMonth() + 1)}`;
  return annee ? `${court}/${String(d.getUTCFullYear()).slice(2)}` : court;
}

/** The round step (1, 2 or 5 times a power of ten) that cuts `etendue` into at most `nombre` parts. */
function pasRond(etendue: number, nombre: number): number {
  const brut = etendue / nombre;
  const puissance = 10 ** Math.floor(Math.log10(brut));
  for (const facteur of [1, 2, 5, 10]) if (facteur * puissance >= brut) return facteur * puissance;
  return 10 * puissance;
}

const arrondi = (n: number) => Math.round(n * 100) / 100;

/**
 * The chart of `donnes` in a box of `largeur` × `hauteur`; points without a readable date or
 * value are left out. Null when no point is left.
 */
export function disposerCourbe(donnes: readonly PointDonne[], largeur: number, hauteur: number, unite: string): DispositionCourbe | null {
  const lus = donnes
    .map((p) => ({ ...p, jour: jourDe(p.date) }))
    .filter((p): p is PointDonne & { jour: number } => p.jour !== null && Number.isFinite(p.valeur))
    .sort((a, b) => a.jour - b.jour);
  const [premier] = lus;
  const dernier = lus[lus.length - 1];
  if (!premier || !dernier) return null;

  const zone = { gauche: MARGES.gauche, droite: largeur - MARGES.droite, haut: MARGES.haut, bas: hauteur - MARGES.bas };
  const valeurs = lus.map((p) => p.valeur);
  const min = Math.min(...valeurs);
  const max = Math.max(...valeurs);
  // Equal values sit mid-height, on a graduation of their own, rather than on the frame.
  const egales = max === min;
  const pas = egales ? pasRond(Math.max(1, Math.abs(max) / 10), 2) : pasRond(max - min, GRADUATIONS_VALEURS_MAX - 1);
  const bas = egales ? min - pas : Math.floor(min / pas) * pas;
  const haut = egales ? max + pas : Math.ceil(max / pas) * pas;
  const y = (v: number) => arrondi(zone.bas - ((v - bas) / (haut - bas)) * (zone.bas - zone.haut));

  const duree = dernier.jour - premier.jour;
  const x = (jour: number) => arrondi(duree === 0 ? (zone.gauche + zone.droite) / 2 : zone.gauche + ((jour - premier.jour) / duree) * (zone.droite - zone.gauche));

  const points = lus.map(({ date, valeur, jour }) => ({ date, valeur, x: x(jour), y: y(valeur) }));
  const graduationsValeurs: Graduation[] = [];
  for (let v = bas; v <= haut + pas / 2; v += pas) graduationsValeurs.push({ position: y(v), texte: `${formatNombre(arrondi(v))} ${unite}` });

  const annees = new Date(premier.jour * JOUR_MS).getUTCFullYear() !== new Date(dernier.jour * JOUR_MS).getUTCFullYear();
  const place = Math.max(1, Math.floor((zone.droite - zone.gauche) / LARGEUR_DATE));
  const nombreDates = duree === 0 ? 1 : Math.min(place, Math.max(2, Math.min(lus.length, 6)));
  const graduationsDates: Graduation[] = [];
  for (let i = 0; i < nombreDates; i++) {
    const jour = nombreDates === 1 ? premier.jour : premier.jour + (duree * i) / (nombreDates - 1);
    graduationsDates.push({ position: x(jour), texte: dateDuJour(jour, annees) });
  }

  const trace = points.map((p, i) => `${i === 0 ? "M" : "L"}${p.x} ${p.y}`).join(" ");
  return { largeur, hauteur, zone, points, trace, graduationsValeurs, graduationsDates };
}
