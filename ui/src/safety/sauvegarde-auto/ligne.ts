// The dashboard's line about the automatic backups: when the last one was made, or, three days
// without one, an orange warning with the reason.

import { aujourdhui, heureMinutes as heure } from "../../data";
import type { ReglagesSauvegardeAuto } from "./reglages";

export const JOURS_AVANT_ALERTE = 3;
const JOUR_MS = 86_400_000;

export interface LigneSauvegarde {
  alerte: boolean;
  texte: string;
}

function quand(instant: Date, maintenant: Date): string {
  const veille = new Date(maintenant.getFullYear(), maintenant.getMonth(), maintenant.getDate() - 1);
  if (aujourdhui(instant) === aujourdhui(maintenant)) return `aujourd'hui ${heure(instant)}`;
  if (aujourdhui(instant) === aujourdhui(veille)) return `hier ${heure(instant)}`;
  return `le ${aujourdhui(instant)} à ${heure(instant)}`;
}

export function ligneSauvegarde(reglages: ReglagesSauvegardeAuto, maintenant: Date): LigneSauvegarde {
  const derniere = reglages.derniere ? new Date(reglages.derniere.instant) : undefined;
  const depuis = derniere ?? new Date(reglages.active_le);
  const jours = Math.floor((maintenant.getTime() - depuis.getTime()) / JOUR_MS);
  const texte = `Dernière sauvegarde : ${derniere ? quand(derniere, maintenant) : "aucune"}`;
  if (jours < JOURS_AVANT_ALERTE) return { alerte: false, texte };
  const raison = reglages.echec && new Date(reglages.echec.instant) > depuis ? reglages.echec.raison : "l'application n'a pas été déverrouillée depuis";
  return { alerte: true, texte: `${texte} — aucune sauvegarde automatique depuis ${jours} jours : ${raison}.` };
}
