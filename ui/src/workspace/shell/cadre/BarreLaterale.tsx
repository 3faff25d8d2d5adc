// Side bar of tablets (icons with short labels) and wide screens (full labels, foldable).
import { Icone } from "../../../composants";
import { estCourante, executer, useApplication } from "../contexte";
import { ouvreMisesAJour, PointMaj } from "../miseAJour/PointMaj";
import { entreesLaterales } from "../navigation/menus";

export function BarreLaterale() {
  const application = useApplication();
  const etroite = application.gabarit.value === "tablette";
  const entrees = entreesLaterales({ droits: application.acces.droits.value, collaborateur: application.collaborateur });
  return (
    <nav class={`keldra-laterale${etroite ? " keldra-laterale--etroite" : ""}`} aria-label="Navigation principale">
      <ul class="keldra-laterale__liste">
        {entrees.map((entree) => {
          const courante = estCourante(application, entree.action);
          return (
            <li key={entree.cle}>
              <button
                type="button"
                class={`keldra-laterale__entree${courante ? " keldra-laterale__entree--courante" : ""}`}
                aria-current={courante ? "page" : undefined}
                title={entree.libelle}
                onClick={() => executer(application, entree.action)}
              >
                <Icone nom={entree.icone} taille={etroite ? 22 : 20} />
                <span class="keldra-laterale__libelle">{etroite ? entree.libelleCourt : entree.libelle}</span>
                {ouvreMisesAJour(entree.action) && <PointMaj />}
              </button>
            </li>
          );
        })}
      </ul>
    </nav>
  );
}
