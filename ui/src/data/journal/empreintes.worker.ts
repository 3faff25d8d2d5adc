// Hashes the journal's chained texts away from the page's thread while a verification reads.
import { condenserTextes } from "./chaine";
import type { DemandeEmpreintes, ReponseEmpreintes } from "./condenseur";

self.onmessage = (evenement: MessageEvent<DemandeEmpreintes>) => {
  const reponse: ReponseEmpreintes = { id: evenement.data.id, octets: condenserTextes(evenement.data.textes) };
  self.postMessage(reponse, { transfer: [reponse.octets.buffer] });
};
