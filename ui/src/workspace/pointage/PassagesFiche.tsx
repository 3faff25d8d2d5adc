// A member's last visits, under the subscription's record.
import { useEffect, useState } from "preact/hooks";
import { texte, type Enregistrement, type ProfilStructure } from "../../data";
import { CHAMP_CARTE } from "./cartes";
import type { DonneesPointage } from "./donnees";
import { ListePassages } from "./ListePassages";
import { OutilsPassages } from "./OutilsPassages";
import { derniersPassages, PASSAGES_FICHE_MAX } from "./passages";
import "./pointage.css";

export function PassagesFiche({ donnees, abonnement, structure }: { donnees: DonneesPointage; abonnement: Enregistrement; structure: ProfilStructure }) {
  const code = texte(abonnement[CHAMP_CARTE]);
  const [passages, setPassages] = useState<Enregistrement[] | null>(null);

  useEffect(() => {
    let actif = true;
    void donnees.lire().then((lu) => {
      if (actif) setPassages(lu.ok ? derniersPassages(lu.valeur.passages, code, Number.POSITIVE_INFINITY) : []);
    });
    return () => void (actif = false);
  }, [donnees, code]);

  return (
    <section class="keldra-pointage__fiche" aria-label="Derniers passages">
      <h3 class="keldra-pointage__libelle">Derniers passages ({PASSAGES_FICHE_MAX} au plus)</h3>
      <ListePassages passages={(passages ?? []).slice(0, PASSAGES_FICHE_MAX)} avecDate vide={passages === null ? "Chargement…" : "Aucun passage enregistré pour cette carte."} />
      {passages && passages.length > 0 && (
        <OutilsPassages source={{ passages, structure, portee: { type: "membre", code, nom: texte(abonnement["nom_client"]) } }} />
      )}
    </section>
  );
}
