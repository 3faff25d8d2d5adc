// The browser window's bridge. There the host serves the page itself on its loopback origin and marks
// it with a cookie naming its system; the page calls the host by fetch (the session cookie, which
// scripts cannot read, travels with each call) and holds one keep-alive request open for as long
// as it lives, which is how the host knows its window is still there.

import type { PontHote } from "./hote";

export const MARQUE_FENETRE = "keldra-fenetre";
export const CHEMIN_PONT = "/_keldra/pont";
export const CHEMIN_VIE = "/_keldra/vie";

const HOTE_INJOIGNABLE = "Hôte de bureau injoignable : relancez KELDRA Gymora.";

/** What the bridge uses of the page, so that tests can stand in for it. */
export interface PageFenetre {
  cookies(): string;
  envoyer(chemin: string, options: RequestInit): Promise<Response>;
  garderVie(chemin: string): void;
}

const pageCourante: PageFenetre = {
  cookies: () => document.cookie,
  envoyer: (chemin, options) => fetch(chemin, options),
  garderVie: (chemin) => {
    // The browser reconnects by itself after a drop (a reload, a host slow to answer).
    new EventSource(chemin);
  },
};

/** The system named by the window mark among the page's cookies; nothing outside the browser window. */
export function systemeMarque(cookies: string): string | undefined {
  for (const paire of cookies.split(";")) {
    const egal = paire.indexOf("=");
    if (egal > 0 && paire.slice(0, egal).trim() === MARQUE_FENETRE) return paire.slice(egal + 1).trim();
  }
  return undefined;
}

async function appeler(page: PageFenetre, commande: string, args: Record<string, unknown>) {
  let reponse: Response;
  try {
    reponse = await page.envoyer(CHEMIN_PONT, {
      method: "POST",
      credentials: "same-origin",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ cmd: String(commande), args: args === undefined ? {} : args }),
    });
  } catch {
    throw HOTE_INJOIGNABLE;
  }
  if (!reponse.ok) throw `Appel refusé par l'hôte de bureau (HTTP ${reponse.status}) : relancez KELDRA Gymora.`;
  const corps = JSON.parse(await reponse.text()) as { ok?: string | null; erreur?: unknown };
  if (Object.prototype.hasOwnProperty.call(corps, "erreur")) throw String(corps.erreur);
  return corps.ok === null ? undefined : corps.ok;
}

/**
 * In the browser window, puts its bridge where the page looks for the host's and opens the
 * keep-alive; true when it did. Elsewhere (a plain browser, a collaborator's page) changes nothing.
 */
export function installerPontFenetre(page: PageFenetre = pageCourante): boolean {
  const systeme = systemeMarque(page.cookies());
  if (systeme === undefined) return false;
  const pont: PontHote = Object.freeze({
    invoke: (commande: string, args: Record<string, unknown>) => appeler(page, commande, args),
    plateforme: systeme,
  });
  window.keldraHote = pont;
  page.garderVie(CHEMIN_VIE);
  return true;
}
