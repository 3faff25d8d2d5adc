import type { Carte } from "./indicateurs";

export function CartesIndicateurs({ cartes }: { cartes: readonly Carte[] }) {
  return (
    <ul class="keldra-module-cartes" aria-label="Chiffres clés">
      {cartes.map((carte) => (
        <li key={carte.libelle} class="keldra-module-chiffre">
          <span class="keldra-module-chiffre__libelle">{carte.libelle}</span>
          <span class="keldra-module-chiffre__valeur">{carte.valeur}</span>
          {carte.note && <span class="keldra-module-chiffre__note">{carte.note}</span>}
        </li>
      ))}
    </ul>
  );
}
