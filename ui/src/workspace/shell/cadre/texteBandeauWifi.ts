// What the collaborator's banner says about the connection and the changes waiting on this phone.
import type { FileEnSouffrance } from "../../../collab/client";

export interface EtatBandeauWifi {
  enLigne: boolean;
  /** The signed-in account's changes waiting. */
  enAttente: number;
  autres: readonly FileEnSouffrance[];
  /** The address the page was opened from ("192.168.1.20:47820"). */
  adresse: string;
}

export interface TexteBandeauWifi {
  connexion: string;
  /** Empty when nothing is worth saying. */
  attente: string;
  autres: string[];
}

function attente({ enLigne, enAttente, adresse }: EtatBandeauWifi): string {
  if (enLigne) return enAttente > 0 ? `· ${enAttente} opération(s) en attente` : "";
  // Another address would be another page with its own store: these changes leave from this one.
  const ici = adresse ? `cette adresse (${adresse})` : "cette adresse";
  if (enAttente === 0) return "· vos modifications resteront sur ce téléphone jusqu'à son retour";
  return `· ${enAttente} modification(s) gardée(s) sur ce téléphone, envoyée(s) depuis ${ici} dès son retour`;
}

export function texteBandeauWifi(etat: EtatBandeauWifi): TexteBandeauWifi {
  return {
    connexion: etat.enLigne ? "Connecté au Wi-Fi équipe" : "Appareil maître injoignable",
    attente: attente(etat),
    autres: etat.autres.map(({ nom, nombre }) => `${nombre} modification(s) ${nom ? `de ${nom}` : "d'une session précédente"} en attente — non envoyées`),
  };
}
