// Test helper: a desktop host installed on window, answering each command from a table and, when
// given, naming its system.
import { vi } from "vitest";

/** A text resolves the call; { rejet } rejects it with that value; a missing command resolves with nothing. */
export type ReponseFactice = string | { rejet: unknown };

export function installerHoteFactice(
  reponses: Record<string, ReponseFactice> = {},
  objet: "keldraHote" | "__keldraPont" = "keldraHote",
  plateforme?: string,
) {
  const invoke = vi.fn(async (commande: string, _args: Record<string, unknown>) => {
    const reponse = reponses[commande];
    if (reponse === undefined) return undefined;
    if (typeof reponse === "string") return reponse;
    throw reponse.rejet;
  });
  window[objet] = plateforme === undefined ? { invoke } : { invoke, plateforme };
  return invoke;
}

export function retirerHoteFactice(): void {
  delete window.keldraHote;
  delete window.__keldraPont;
}
