import { Bouton } from "../../composants";
import type { DefinitionModule } from "../../data";

export interface ProprietesEtatVide {
  module: DefinitionModule;
  /** No record at all, rather than records all filtered out. */
  aucunEnregistrement: boolean;
  peutEcrire: boolean;
  onCreer: () => void;
  onEffacerFiltres: () => void;
}

export function EtatVide({ module, aucunEnregistrement, peutEcrire, onCreer, onEffacerFiltres }: ProprietesEtatVide) {
  return (
    <div class="keldra-module-vide">
      {aucunEnregistrement ? (
        <>
          <p>Aucun élément enregistré dans {module.nom}.</p>
          {peutEcrire && (
            <Bouton variante="primaire" icone="bouton-plus" onClick={onCreer}>
              Créer le premier élément
            </Bouton>
          )}
        </>
      ) : (
        <>
          <p>Aucun résultat ne correspond à votre recherche ou à vos filtres.</p>
          <Bouton onClick={onEffacerFiltres}>Effacer les filtres</Bouton>
        </>
      )}
    </div>
  );
}
