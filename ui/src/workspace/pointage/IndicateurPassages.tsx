// The dashboard's count of members let in today, practice visits left out.
import { useEffect, useState } from "preact/hooks";
import { Icone } from "../../composants";
import { TABLE_PASSAGES, type Enregistrement } from "../../data";
import { useApplication } from "../shell/contexte";
import { nombreEntier } from "../shell/accueil/nombres";
import { nombreEntreesDuJour } from "./passages";

export function IndicateurPassages() {
  const application = useApplication();
  const { collaborateur, client } = application;
  // Read again after every count of the records: a visit written here or pulled from a phone.
  const comptes = application.comptes.value;
  const tablesPartagees = collaborateur ? client.tables.value : null;
  const [nombre, setNombre] = useState<number | undefined>(undefined);

  useEffect(() => {
    let actif = true;
    const compter = (passages: readonly Enregistrement[]) => nombreEntreesDuJour(passages.filter((p) => p.est_formation !== true), new Date());
    if (tablesPartagees) {
      setNombre(compter(tablesPartagees[TABLE_PASSAGES] ?? []));
      return;
    }
    const store = application.store();
    if (!store.ok) return;
    void store.valeur.lireTable(TABLE_PASSAGES).then((lus) => {
      if (actif && lus.ok) setNombre(compter(lus.valeur));
    });
    return () => void (actif = false);
  }, [comptes, tablesPartagees, application]);

  return (
    <div class="keldra-indicateur">
      <span class="keldra-indicateur__icone">
        <Icone nom="pointage" taille={20} />
      </span>
      <p class="keldra-indicateur__libelle">Passages aujourd'hui : {nombre === undefined ? "…" : nombreEntier(nombre)}</p>
      <p class="keldra-indicateur__valeur" aria-hidden="true">
        {nombre === undefined ? "…" : nombreEntier(nombre)}
      </p>
    </div>
  );
}
