// Which face the interface shows, decided again at every change of state.
import type { EtatAcces } from "../../../access";

export type Face = "chargement" | "erreur" | "rejoindre" | "assistant" | "deverrouillage" | "espace";

export interface EtatFace {
  pret: boolean;
  /** The database could not be opened: nothing else can be shown. */
  erreur: string;
  /** The page was served by the Wi-Fi server of the main device. */
  collaborateur: boolean;
  /** A collaborator signed in through the Wi-Fi server. */
  collaborateurConnecte: boolean;
  acces: EtatAcces;
}

export function choisirFace(etat: EtatFace): Face {
  if (etat.erreur) return "erreur";
  if (!etat.pret) return "chargement";
  if (etat.collaborateur) return etat.collaborateurConnecte ? "espace" : "rejoindre";
  if (etat.acces === "chargement") return "chargement";
  if (etat.acces === "assistant") return "assistant";
  if (etat.acces === "verrouille") return "deverrouillage";
  return "espace";
}

/** The Wi-Fi server marks the pages it serves with this meta element; the start decides what it means. */
export function porteMarqueServeurWifi(doc: Document = document): boolean {
  return doc.querySelector('meta[name="keldra-wifi-host"]') !== null;
}
