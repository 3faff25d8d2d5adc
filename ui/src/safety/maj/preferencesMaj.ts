// The update flow's memory in the preference store, and the two signals read at every start:
// the reminder to check, and the welcome after a newer version started.
import type { MagasinTexte } from "../../data";
import { comparerVersions } from "./version";

export const CLE_DERNIERE_VERIFICATION = "keldra-last-update-check-ms";
export const CLE_ANCRE_RAPPEL = "keldra-update-anchor-init-ms";
export const CLE_DERNIERE_VERSION_VUE = "keldra-last-seen-app-version";
export const CLE_BIENVENUE = "keldra-post-update-welcome-version";

export const DELAI_RAPPEL_MS = 720 * 60 * 60 * 1000;

const instant = (texte: string): number | undefined => {
  if (texte.trim() === "") return undefined;
  const n = Number(texte);
  return Number.isFinite(n) ? n : undefined;
};

/** Due when 30 days passed since the last check, or since the first time it was asked without one. */
export function rappelDu(preferences: MagasinTexte, maintenant: number): boolean {
  const derniere = instant(preferences.lire(CLE_DERNIERE_VERIFICATION));
  if (derniere !== undefined && derniere > 0) return maintenant - derniere > DELAI_RAPPEL_MS;
  const ancre = instant(preferences.lire(CLE_ANCRE_RAPPEL));
  if (ancre === undefined) {
    preferences.ecrire(CLE_ANCRE_RAPPEL, String(maintenant));
    return false;
  }
  return maintenant - ancre > DELAI_RAPPEL_MS;
}

/** The version to welcome at this start, if any; remembers the running one otherwise. */
export function versionABienvenue(preferences: MagasinTexte, versionCourante: string): string | undefined {
  if (preferences.lire(CLE_BIENVENUE) === versionCourante) return versionCourante;
  const vue = preferences.lire(CLE_DERNIERE_VERSION_VUE);
  preferences.ecrire(CLE_DERNIERE_VERSION_VUE, versionCourante);
  if (vue !== "" && vue !== versionCourante && comparerVersions(vue, versionCourante) < 0) {
    preferences.ecrire(CLE_BIENVENUE, versionCourante);
    return versionCourante;
  }
  return undefined;
}

export function oublierBienvenue(preferences: MagasinTexte, versionCourante: string): void {
  preferences.retirer(CLE_BIENVENUE);
  preferences.ecrire(CLE_DERNIERE_VERSION_VUE, versionCourante);
}
