// Finding the desktop host and calling its commands. This file and the wrappers beside it are the
// only code of the interface that knows whether a host is present.

import { installerPontFenetre } from "./fenetreNavigateur";

/** What the host injects before the page's script: one invoke per command call, and its system. */
export interface PontHote {
  invoke(commande: string, args: Record<string, unknown>): Promise<string | null | undefined>;
  plateforme?: unknown;
}

declare global {
  interface Window {
    /** Public API object of the desktop host. */
    keldraHote?: Partial<PontHote>;
    /** Internal bridge object of the desktop host, looked at when the public one is missing. */
    __keldraPont?: Partial<PontHote>;
  }
}

export type Plateforme = "windows" | "linux" | "web";

/** Outcome of one command: its answer (null for commands without result) or its French error text. */
export type ReponseHote = { ok: true; valeur: string | null } | { ok: false; erreur: string };

function pontInstalle(): PontHote | undefined {
  for (const objet of [window.keldraHote, window.__keldraPont]) {
    if (objet && typeof objet.invoke === "function") return objet as PontHote;
  }
  return undefined;
}

/** The host's bridge: the one its webview injected, else the browser window's, installed at first need. */
function pontDisponible(): PontHote | undefined {
  if (typeof window === "undefined") return undefined;
  return pontInstalle() ?? (installerPontFenetre() ? pontInstalle() : undefined);
}

/** True when the page runs inside the desktop window. */
export function hotePresent(): boolean {
  return pontDisponible() !== undefined;
}

/**
 * Label sent with update requests: the system the host says it runs on, "web" in a plain browser.
 * A host that names no system is the Windows one, the product's home.
 */
export function plateforme(): Plateforme {
  const pont = pontDisponible();
  if (!pont) return "web";
  return pont.plateforme === "linux" ? "linux" : "windows";
}

/** The host's rejections are French strings; anything else thrown on the way is turned into text. */
export function texteErreur(erreur: unknown): string {
  if (typeof erreur === "string") return erreur;
  if (erreur instanceof Error) return erreur.message;
  return String(erreur);
}

/** Calls a command of the host, which must be present; never throws. */
export async function invoquer(commande: string, args: Record<string, unknown> = {}): Promise<ReponseHote> {
  const pont = pontDisponible();
  if (!pont) return { ok: false, erreur: "Hôte de bureau absent." };
  try {
    const valeur = await pont.invoke(commande, args);
    return { ok: true, valeur: typeof valeur === "string" ? valeur : null };
  } catch (erreur) {
    return { ok: false, erreur: texteErreur(erreur) };
  }
}
