// Visits, newest first: the day's on the door's screen, a member's last ones on the record view.
import { Badge, type TonStatut } from "../../composants";
import { texte, type Enregistrement } from "../../data";
import { RESULTATS } from "./reponse";

const TONS: Readonly<Record<string, TonStatut>> = {
  [RESULTATS.valide]: "vert",
  [RESULTATS.aRenouveler]: "orange",
  [RESULTATS.soldeDu]: "orange",
};

export function ListePassages({ passages, avecDate = false, vide }: { passages: readonly Enregistrement[]; avecDate?: boolean; vide: string }) {
  if (passages.length === 0) return <p class="keldra-pointage__vide">{vide}</p>;
  return (
    <ul class="keldra-pointage__passages">
      {passages.map((p) => {
        const resultat = texte(p["resultat"]);
        return (
          <li key={p.id} class="keldra-pointage__passage">
            <span class="keldra-pointage__heure">{avecDate ? `${texte(p["date_passage"])} ${texte(p["heure"])}` : texte(p["heure"])}</span>
            <span class="keldra-pointage__membre">{texte(p["nom_client"]) || texte(p["code_abonne"])}</span>
            <span class="keldra-pointage__carte">{texte(p["code_abonne"])}</span>
            <Badge ton={TONS[resultat] ?? "rouge"}>{resultat}</Badge>
          </li>
        );
      })}
    </ul>
  );
}
