// The dashboard's "Recettes du jour": what came in today, per payment mode, for those who close
// the till. It follows every write from the records kept in memory.

import { useEffect, useState } from "preact/hooks";
import { Bouton } from "../../composants";
import { aujourdhui, formatMontant, type Enregistrement } from "../../data";
import { MODULE_CAISSE } from "../../data/catalogue/modules/caisse";
import { useApplication } from "../../workspace/shell/contexte";
import { bilanJournee, type BilanJournee } from "./bilan";
import { peutCloturerCaisse } from "./donnees";
import "./cloture.css";

export function RecettesDuJour() {
  const application = useApplication();
  const { acces, collaborateur, client, comptes, navigation, structure } = application;
  const [bilan, setBilan] = useState<BilanJournee | null>(null);
  const partagees = collaborateur ? client.tables.value : null;
  const ecritures = comptes.value;
  const visible = peutCloturerCaisse(acces.droits.value);

  useEffect(() => {
    if (!visible) return;
    let actif = true;
    const calculer = (fiches: readonly Enregistrement[]) => actif && setBilan(bilanJournee(fiches, aujourdhui()));
    if (partagees) {
      calculer(partagees[MODULE_CAISSE.table] ?? []);
      return;
    }
    const store = application.store();
    if (!store.ok) return;
    void store.valeur.lireTable(MODULE_CAISSE.table).then((lu) => lu.ok && calculer(lu.valeur));
    return () => void (actif = false);
  }, [visible, partagees, ecritures, application]);

  if (!visible) return null;
  const devise = structure.value.devise;
  return (
    <section class="keldra-accueil__encart keldra-recettes-jour" aria-labelledby="keldra-recettes-jour-titre">
      <h2 id="keldra-recettes-jour-titre" class="keldra-accueil__sous-titre">
        Recettes du jour
      </h2>
      <ul>
        {(bilan?.modes ?? []).map((m) => (
          <li key={m.mode}>
            <span>{m.mode}</span>
            <strong>{formatMontant(m.entrees, devise)}</strong>
          </li>
        ))}
        <li class="keldra-recettes-jour__total">
          <span>Total{bilan ? ` (${bilan.tickets} tickets)` : ""}</span>
          <strong>{bilan ? formatMontant(bilan.entrees, devise) : "…"}</strong>
        </li>
      </ul>
      <Bouton variante="secondaire" onClick={() => navigation.ouvrirModule(MODULE_CAISSE.id)}>
        Ouvrir la caisse
      </Bouton>
    </section>
  );
}
