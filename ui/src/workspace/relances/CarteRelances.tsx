// The dashboard's follow-up card: how many end soon, how many ended lately, what is owed. The
// figures follow every write from the records kept in memory, never from a new read of the disk.
import { useEffect, useState } from "preact/hooks";
import { Bouton } from "../../composants";
import { formatMontant, type Enregistrement } from "../../data";
import { useApplication } from "../shell/contexte";
import { jourCourant } from "../../data/formats/jours";
import { bilan, type Bilan } from "./echeances";
import { TABLE_ABONNEMENTS } from "./paiements";
import "./carte.css";

const horsPratique = (fiches: readonly Enregistrement[]) => fiches.filter((e) => e.est_formation !== true);

export function CarteRelances() {
  const application = useApplication();
  const { acces, collaborateur, client, comptes, navigation, structure } = application;
  const [chiffres, setChiffres] = useState<Bilan | null>(null);
  const partagees = collaborateur ? client.tables.value : null;
  // Any write changes the counts: the card reads again then.
  const ecritures = comptes.value;
  const visible = acces.droits.value.peutEcrire;

  useEffect(() => {
    if (!visible) return;
    let actif = true;
    const aujourdhui = jourCourant();
    if (partagees) {
      setChiffres(bilan(horsPratique(partagees[TABLE_ABONNEMENTS] ?? []), aujourdhui));
      return;
    }
    const store = application.store();
    if (!store.ok) return;
    void store.valeur.lireTable(TABLE_ABONNEMENTS).then((lu) => {
      if (actif && lu.ok) setChiffres(bilan(horsPratique(lu.valeur), aujourdhui));
    });
    return () => void (actif = false);
  }, [visible, partagees, ecritures, application]);

  if (!visible) return null;
  const texte = (n: number | undefined) => (n === undefined ? "…" : String(n));
  return (
    <section class="keldra-accueil__encart" aria-labelledby="keldra-carte-relances-titre">
      <h2 id="keldra-carte-relances-titre" class="keldra-accueil__sous-titre">
        À relancer
      </h2>
      <ul>
        <li>{texte(chiffres?.expirent)} abonnement(s) expirent sous 7 jours</li>
        <li>{texte(chiffres?.expires)} expiré(s) depuis moins de 30 jours</li>
        <li class="keldra-carte-relances__dus">
          {texte(chiffres?.soldes)} solde(s) dû(s) — {chiffres ? formatMontant(chiffres.totalSoldes, structure.value.devise) : "…"}
        </li>
      </ul>
      <Bouton variante="secondaire" onClick={() => navigation.allerA("relances")}>
        Voir les relances
      </Bouton>
    </section>
  );
}
