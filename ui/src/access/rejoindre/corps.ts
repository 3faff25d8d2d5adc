// The sign-in request: only hashes leave the browser, and a first access brings its own new salt.
import { estPinComplet } from "../assistant/creation";
import { hacherSecret, nouveauSel } from "../comptes/hachage";
import type { CorpsConnexion } from "./contrat";
import type { CompteVise, Secrets } from "./saisie";

export type Hacher = (secret: string, selHex: string) => Promise<string>;

/** Rejects as the hash does (no WebCrypto on the page, unreadable salt). */
export async function corpsConnexion(
  entree: { identifiant: string; compte: CompteVise; codeInvite: string; secrets: Secrets; appareil: string },
  hacher: Hacher = hacherSecret,
  tirerSel: () => string = nouveauSel,
): Promise<CorpsConnexion> {
  const { compte, secrets } = entree;
  const nouveauSelHex = compte.premierAcces && estPinComplet(secrets.nouveauPin) ? tirerSel() : "";
  const vide = Promise.resolve("");
  // Up to four derivations of 600 000 rounds: run side by side, WebCrypto spreads them over threads.
  const [pin, motDePasse, nouveauPin, nouveauMdp] = await Promise.all([
    hacher(secrets.pin, compte.sel),
    compte.aMotDePasse && secrets.motDePasse !== "" ? hacher(secrets.motDePasse, compte.sel) : vide,
    nouveauSelHex ? hacher(secrets.nouveauPin, nouveauSelHex) : vide,
    nouveauSelHex && [...secrets.nouveauMdp].length >= 6 ? hacher(secrets.nouveauMdp, nouveauSelHex) : vide,
  ]);
  return {
    identifiant: entree.identifiant.trim().toLowerCase(),
    pin_hash_hex: pin,
    mot_de_passe_hash_hex: motDePasse,
    code_invite: entree.codeInvite,
    nouveau_sel_hex: nouveauSelHex,
    nouveau_pin_hash_hex: nouveauPin,
    nouveau_mdp_hash_hex: nouveauMdp,
    device_label: entree.appareil,
  };
}
