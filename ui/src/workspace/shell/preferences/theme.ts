// Theme preference: the device-wide value wins, so the last theme chosen on the device applies
// to every account; the per-account value only fills in when the device has none.
import type { MagasinTexte } from "../../../data";

export type Theme = "clair" | "sombre";

export const CLE_THEME = "keldra-theme";
export const THEME_DEFAUT: Theme = "clair";

const estTheme = (valeur: unknown): valeur is Theme => valeur === "clair" || valeur === "sombre";

export function cleThemeCompte(compteId: string): string {
  return `${CLE_THEME}-${compteId}`;
}

export function lireTheme(magasin: MagasinTexte, compteId?: string): Theme {
  const appareil = magasin.lire(CLE_THEME);
  if (estTheme(appareil)) return appareil;
  if (compteId) {
    const compte = magasin.lire(cleThemeCompte(compteId));
    if (estTheme(compte)) return compte;
  }
  return THEME_DEFAUT;
}

/** Writes the device-wide key and, with an account, the account's key. */
export function enregistrerTheme(magasin: MagasinTexte, theme: Theme, compteId?: string): void {
  magasin.ecrire(CLE_THEME, theme);
  if (compteId) magasin.ecrire(cleThemeCompte(compteId), theme);
}

export function appliquerTheme(racine: HTMLElement, magasin: MagasinTexte, theme: Theme, compteId?: string): void {
  racine.setAttribute("data-theme", theme);
  enregistrerTheme(magasin, theme, compteId);
}

export function themeInverse(theme: Theme): Theme {
  return theme === "clair" ? "sombre" : "clair";
}
