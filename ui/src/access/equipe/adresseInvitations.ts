// The address phones were given in the invitations already sent, against the one sharing runs on
// now: a phone's page and its unsent changes belong to the address it was opened from.

import type { Invitation } from "./invitation";

/** Scheme, host and port of an http(s) link; links of another kind name no address a phone can open. */
function origineHttp(lien: string): string | null {
  const trouve = /^https?:\/\/[^/?#]+/i.exec(lien.trim());
  return trouve ? trouve[0].toLowerCase() : null;
}

/**
 * The warning to show, or null. The newest invitation sent decides: once one has gone out on the
 * new address the owner has seen the change, and older ones would keep the warning up for ever.
 */
export function avertissementAdresse(urlBase: string, invitations: readonly Invitation[]): string | null {
  const nouvelle = origineHttp(urlBase);
  if (!nouvelle) return null;
  const ancienne = invitations.map((i) => origineHttp(i.lien_local)).find((o) => o !== null);
  if (!ancienne || ancienne === nouvelle) return null;
  return (
    `Attention : l'adresse du partage a changé (ancienne : ${ancienne}, nouvelle : ${nouvelle}). ` +
    "Les téléphones qui ont l'ancienne adresse doivent rouvrir le nouveau lien ; " +
    "réservez une adresse fixe pour cet ordinateur dans votre box (réservation DHCP)."
  );
}
