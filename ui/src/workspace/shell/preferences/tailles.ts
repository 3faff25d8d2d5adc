// Field-size preference: the height of form fields and the gap under their labels, stored per
// layout (wide, compact), device-wide and per account.
import type { MagasinTexte } from "../../../data";

export interface TaillesChamps {
  hauteurChampPx: number;
  espacementLibellePx: number;
}

export type Disposition = "large" | "compacte";

export const HAUTEUR_MIN = 40;
export const HAUTEUR_MAX = 56;
export const ESPACEMENT_MIN = 2;
export const ESPACEMENT_MAX = 16;
const VERSION_SCHEMA = 2;

export const TAILLES_DEFAUT: Readonly<Record<Disposition, TaillesChamps>> = {
  large: { hauteurChampPx: 44, espacementLibellePx: 8 },
  compacte: { hauteurChampPx: 40, espacementLibellePx: 2 },
};

export function cleTailles(disposition: Disposition, compteId?: string): string {
  const base = disposition === "compacte" ? "keldra-form-affichage-android" : "keldra-form-affichage";
  return compteId ? `${base}-${compteId}` : base;
}

interface Stocke {
  hauteurChampPx?: unknown;
  espacementLibellePx?: unknown;
  personnaliseParUtilisateur?: unknown;
}

function lireJson(magasin: MagasinTexte, cle: string): Stocke | undefined {
  const texte = magasin.lire(cle);
  if (texte === "") return undefined;
  try {
    const valeur: unknown = JSON.parse(texte);
    return typeof valeur === "object" && valeur !== null && !Array.isArray(valeur) ? (valeur as Stocke) : undefined;
  } catch {
    return undefined;
  }
}

/** A missing, zero or non-numeric value gives the default; others are held inside the range. */
function borner(valeur: unknown, min: number, max: number, defaut: number): number {
  const nombre = typeof valeur === "number" ? valeur : typeof valeur === "string" && valeur.trim() !== "" ? Number(valeur) : NaN;
  if (!Number.isFinite(nombre) || nombre === 0) return defaut;
  return Math.min(max, Math.max(min, Math.round(nombre)));
}

export function bornerTailles(tailles: Partial<Record<keyof TaillesChamps, unknown>>, disposition: Disposition): TaillesChamps {
  const defaut = TAILLES_DEFAUT[disposition];
  return {
    hauteurChampPx: borner(tailles.hauteurChampPx, HAUTEUR_MIN, HAUTEUR_MAX, defaut.hauteurChampPx),
    espacementLibellePx: borner(tailles.espacementLibellePx, ESPACEMENT_MIN, ESPACEMENT_MAX, defaut.espacementLibellePx),
  };
}

/** The stored record that applies: the account's for the layout, else the device-wide one. */
function stockeApplicable(magasin: MagasinTexte, disposition: Disposition, compteId?: string): Stocke | undefined {
  return (compteId ? lireJson(magasin, cleTailles(disposition, compteId)) : undefined) ?? lireJson(magasin, cleTailles(disposition));
}

function ecrireTailles(
  magasin: MagasinTexte,
  disposition: Disposition,
  tailles: TaillesChamps,
  personnalise: boolean,
  compteId?: string,
): void {
  const texte = JSON.stringify({ ...tailles, personnaliseParUtilisateur: personnalise, versionSchema: VERSION_SCHEMA });
  magasin.ecrire(cleTailles(disposition), texte);
  if (compteId) magasin.ecrire(cleTailles(disposition, compteId), texte);
}

export function lireTailles(magasin: MagasinTexte, disposition: Disposition, compteId?: string): TaillesChamps {
  const stocke = stockeApplicable(magasin, disposition, compteId);
  if (!stocke) return { ...TAILLES_DEFAUT[disposition] };
  const tailles = bornerTailles(stocke, disposition);
  // The wide defaults carried over to a phone are too tall there, unless the user chose them.
  if (
    disposition === "compacte" &&
    tailles.hauteurChampPx === TAILLES_DEFAUT.large.hauteurChampPx &&
    tailles.espacementLibellePx === TAILLES_DEFAUT.large.espacementLibellePx &&
    stocke.personnaliseParUtilisateur !== true
  ) {
    const compactes = { ...TAILLES_DEFAUT.compacte };
    ecrireTailles(magasin, disposition, compactes, false, compteId);
    return compactes;
  }
  return tailles;
}

/**
 * Clamps the sizes, sets the style variables and stores them. `choixUtilisateur` marks a value
 * the user set by hand (kept as is on a phone); otherwise the stored mark is kept.
 */
export function appliquerTailles(
  racine: HTMLElement,
  magasin: MagasinTexte,
  disposition: Disposition,
  tailles: TaillesChamps,
  compteId?: string,
  choixUtilisateur?: boolean,
): TaillesChamps {
  const bornees = bornerTailles(tailles, disposition);
  racine.style.setProperty("--keldra-field-height", `${bornees.hauteurChampPx}px`);
  racine.style.setProperty("--keldra-label-gap", `${bornees.espacementLibellePx}px`);
  const personnalise = choixUtilisateur ?? stockeApplicable(magasin, disposition, compteId)?.personnaliseParUtilisateur === true;
  ecrireTailles(magasin, disposition, bornees, personnalise, compteId);
  return bornees;
}
