// The sign-in request: only hashes leave the browser, and a first access brings its own new salt.
import { estPinComplet } from "../assistant/creation";
import { hacherSecret, nouveauSel } from "../comptes/hachage";
import type { CorpsConnexion } from "./contrat";
import { deriverEnSuivant, LIBELLES_DERIVATION, type Derivation } from "./progression";
import { LONGUEUR_MIN_MOT_DE_PASSE, type CompteVise, type Secrets } from "./saisie";

export type Hacher = (secret: string, selHex: string) => Promise<string>;

export interface EntreeConnexion {
  identifiant: string;
  compte: CompteVise;
  codeInvite: string;
  secrets: Secrets;
  appareil: string;
}

export interface Derivateur {
  hacher?: Hacher;
  surProgression?: (texte: string) => void;
}

const silence = () => undefined;

/**
 * The request with the hashes of the secrets typed, made with the account's salt, and no new
 * credentials. Rejects as the hash does (unreadable salt).
 */
export async function corpsSansNouveauxAcces(entree: EntreeConnexion, { hacher = hacherSecret, surProgression = silence }: Derivateur = {}): Promise<CorpsConnexion> {
  const { compte, secrets } = entree;
  const avecMotDePasse = compte.aMotDePasse && secrets.motDePasse !== "";
  const derivations: Derivation[] = [{ libelle: LIBELLES_DERIVATION.pin, secret: secrets.pin, sel: compte.sel }];
  if (avecMotDePasse) derivations.push({ libelle: LIBELLES_DERIVATION.motDePasse, secret: secrets.motDePasse, sel: compte.sel });
  const [pin = "", motDePasse = ""] = await deriverEnSuivant(derivations, hacher, surProgression);
  return {
    identifiant: entree.identifiant.trim().toLowerCase(),
    pin_hash_hex: pin,
    mot_de_passe_hash_hex: motDePasse,
    code_invite: entree.codeInvite,
    nouveau_sel_hex: "",
    nouveau_pin_hash_hex: "",
    nouveau_mdp_hash_hex: "",
    device_label: entree.appareil,
  };
}

/**
 * The first access's new credentials, under a salt of their own: set only when the new PIN is six
 * digits, and the new password only when it is long enough.
 */
export async function nouveauxAcces(
  secrets: Secrets,
  { hacher = hacherSecret, surProgression = silence }: Derivateur = {},
  tirerSel: () => string = nouveauSel,
): Promise<Pick<CorpsConnexion, "nouveau_sel_hex" | "nouveau_pin_hash_hex" | "nouveau_mdp_hash_hex">> {
  if (!estPinComplet(secrets.nouveauPin)) return { nouveau_sel_hex: "", nouveau_pin_hash_hex: "", nouveau_mdp_hash_hex: "" };
  const sel = tirerSel();
  const derivations: Derivation[] = [{ libelle: LIBELLES_DERIVATION.nouveauPin, secret: secrets.nouveauPin, sel }];
  if ([...secrets.nouveauMdp].length >= LONGUEUR_MIN_MOT_DE_PASSE) derivations.push({ libelle: LIBELLES_DERIVATION.nouveauMdp, secret: secrets.nouveauMdp, sel });
  const [pin = "", motDePasse = ""] = await deriverEnSuivant(derivations, hacher, surProgression);
  return { nouveau_sel_hex: sel, nouveau_pin_hash_hex: pin, nouveau_mdp_hash_hex: motDePasse };
}
