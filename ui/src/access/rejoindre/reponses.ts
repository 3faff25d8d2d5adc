// What the join screen makes of the Wi-Fi server's answers: null means the main device never answered.
import type { ReponseServeur } from "./contrat";
import type { CompteVise, Verdict } from "./saisie";
import { texte } from "../../data";

const erreurOu = (reponse: ReponseServeur, defaut: string) => texte(reponse.erreur) || defaut;

export interface CompteInvite extends CompteVise {
  identifiant: string;
  /** Full name, else the identifier. */
  nom: string;
}

export function lireRejoindre(reponse: ReponseServeur | null): Verdict<{ compte: CompteInvite; info: string }> {
  if (reponse === null) return { ok: false, message: "Impossible de joindre l'appareil maître sur le réseau Wi-Fi local." };
  const identifiant = texte(reponse.identifiant);
  const sel = texte(reponse.sel_hex);
  if (reponse.ok !== true || identifiant === "" || sel === "")
    return { ok: false, message: erreurOu(reponse, "Code d'invitation refusé par l'appareil maître.") };
  const nom = texte(reponse.nom_complet) || identifiant;
  const premierAcces = reponse.premier_acces === true;
  return {
    ok: true,
    compte: { identifiant, nom, sel, aMotDePasse: reponse.a_mot_de_passe === true, premierAcces },
    info: premierAcces
      ? `Invitation validée pour ${nom}. Connectez-vous et personnalisez immédiatement votre mot de passe et votre PIN.`
      : `Invitation validée pour ${nom}. Saisissez vos identifiants.`,
  };
}

export function lireSel(reponse: ReponseServeur | null): Verdict<{ compte: CompteVise }> {
  const introuvable = "Compte collaborateur introuvable sur l'appareil maître.";
  if (reponse === null) return { ok: false, message: introuvable };
  if (reponse.ok !== true || typeof reponse.sel_hex !== "string") return { ok: false, message: erreurOu(reponse, introuvable) };
  return {
    ok: true,
    compte: { sel: reponse.sel_hex, aMotDePasse: reponse.a_mot_de_passe === true, premierAcces: reponse.premier_acces === true },
  };
}

/** A success carries the session token; the whole answer then goes to the collaborator client. */
export function lireConnexion(reponse: ReponseServeur | null): Verdict<{ reponse: ReponseServeur }> {
  if (reponse === null) return { ok: false, message: "Erreur de communication avec l'appareil maître sur le Wi-Fi local." };
  if (reponse.ok !== true || texte(reponse.token) === "") return { ok: false, message: erreurOu(reponse, "Connexion refusée par l'appareil maître.") };
  return { ok: true, reponse };
}

/**
 * A first access whose initial PIN and password the main device accepted, sent without the new
 * credentials: the server asks for them only once the initial ones are right.
 */
export function attendNouveauxAcces(reponse: ReponseServeur | null): boolean {
  return reponse !== null && reponse.ok !== true && texte(reponse.erreur).startsWith("Premier accès");
}
