// Search, status filter and the "+" button above the list.

import { Icone } from "../../composants";
import type { DefinitionModule } from "../../data";
import { TOUS } from "./listeVisible";
import { FILTRES_SITUATION, offreSituations } from "./situations";

export interface ProprietesBarreListe {
  module: DefinitionModule;
  recherche: string;
  filtre: string;
  peutEcrire: boolean;
  onRecherche: (texte: string) => void;
  onFiltre: (statut: string) => void;
  onAjouter: () => void;
}

export function BarreListe({ module, recherche, filtre, peutEcrire, onRecherche, onFiltre, onAjouter }: ProprietesBarreListe) {
  const options = module.champs.find((c) => c.type === "statut")?.options ?? [];
  return (
    <div class="keldra-module-barre-liste">
      <label class="keldra-module-recherche">
        <Icone nom="recherche" taille={18} />
        <input
          type="search"
          class="keldra-saisie"
          placeholder="Rechercher…"
          aria-label={`Rechercher dans ${module.nom}`}
          autoComplete="off"
          value={recherche}
          onInput={(e) => onRecherche(e.currentTarget.value)}
        />
      </label>
      <select
        class="keldra-saisie keldra-module-filtre"
        aria-label={offreSituations(module) ? "Filtrer par statut ou situation" : "Filtrer par statut"}
        value={filtre}
        onChange={(e) => onFiltre(e.currentTarget.value)}
      >
        <option value={TOUS}>Tous</option>
        {offreSituations(module) ? (
          <>
            <optgroup label="Situation">
              {FILTRES_SITUATION.map((f) => (
                <option key={f.valeur} value={f.valeur}>
                  {f.libelle}
                </option>
              ))}
            </optgroup>
            <optgroup label="Statut">
              {options.map((option) => (
                <option key={option} value={option}>
                  {option}
                </option>
              ))}
            </optgroup>
          </>
        ) : (
          options.map((option) => (
            <option key={option} value={option}>
              {option}
            </option>
          ))
        )}
      </select>
      {peutEcrire && (
        <button type="button" class="keldra-module-ajouter" aria-label={`Ajouter ${module.objetCentral}`} title={`Ajouter ${module.objetCentral}`} onClick={onAjouter}>
          +
        </button>
      )}
    </div>
  );
}
