import type { Tri } from "./tri";

export interface ProprietesEnteteColonne {
  cle: string;
  libelle: string;
  tri: Tri;
  /** Marks of the sorted direction: " [A-Z]"/" [Z-A]" on desktop, " ▲"/" ▼" on phones. */
  marques: { asc: string; desc: string };
  alignement: string;
  onTrier: (cle: string) => void;
}

/** A column header that sorts its column. */
export function EnteteColonne({ cle, libelle, tri, marques, alignement, onTrier }: ProprietesEnteteColonne) {
  const trie = tri.colonne === cle;
  return (
    <th
      scope="col"
      class={`keldra-module-th keldra-aligne-${alignement}`}
      aria-sort={trie ? (tri.sens === "asc" ? "ascending" : "descending") : "none"}
    >
      <button type="button" class="keldra-module-tri" title="Cliquer pour trier" onClick={() => onTrier(cle)}>
        {libelle}
        {trie && <span class="keldra-module-tri__sens">{marques[tri.sens]}</span>}
      </button>
    </th>
  );
}
