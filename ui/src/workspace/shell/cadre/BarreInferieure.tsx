// Bottom bar of phones: the first three modules and "Plus".
import { Icone } from "../../../composants";
import { estCourante, executer, useApplication } from "../contexte";
import { entreesModules } from "../navigation/menus";

export function BarreInferieure() {
  const application = useApplication();
  const plusOuvert = application.navigation.tiroir.value === "plus";
  return (
    <nav class="keldra-inferieure" aria-label="Modules principaux">
      {entreesModules(0, 3).map((entree) => {
        const courante = estCourante(application, entree.action);
        return (
          <button
            key={entree.cle}
            type="button"
            class={`keldra-inferieure__entree${courante ? " keldra-inferieure__entree--courante" : ""}`}
            aria-current={courante ? "page" : undefined}
            title={entree.libelle}
            onClick={() => executer(application, entree.action)}
          >
            <Icone nom={entree.icone} taille={22} />
            <span>{entree.libelleCourt}</span>
          </button>
        );
      })}
      <button
        type="button"
        class={`keldra-inferieure__entree${plusOuvert ? " keldra-inferieure__entree--courante" : ""}`}
        aria-expanded={plusOuvert}
        onClick={() => application.navigation.basculerTiroir("plus")}
      >
        <Icone nom="bouton-plus" taille={22} />
        <span>Plus</span>
      </button>
    </nav>
  );
}
