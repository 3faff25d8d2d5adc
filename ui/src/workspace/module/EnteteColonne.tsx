import type { Tri } from "./tri";

export interface ProprietesEnteteColonne {
  cle: string;
  libelle: string;
  tri: Tri;
  /** Marks of the sorted direction: " [A-Z]"/" [Z-A]" on desktop, " ▲"/" ▼" on phones. */
  marques: { asc: string; desc: string };
  alignement: string;
  /** The resolved layout of the heading cell, when the list follows the alignment settings. */
  style?: Record<string, string>;
  /** In alignment mode a click targets the heading instead of sorting. */
  modeAlignement?: boolean;
  cible?: boolean;
  onTrier: (cle: string) => void;
  onDoubleClic?: (cle: string) => void;
}

/** A column header that sorts its column. */
export function EnteteColonne({ cle, libelle, tri, marques, alignement, style, modeAlignement, cible, onTrier, onDoubleClic }: ProprietesEnteteColonne) {
  const trie = tri.colonne === cle;
  return (
    <th
      scope="col"
      class={`keldra-module-th keldra-aligne-${alignement}${cible ? " keldra-module-cible" : ""}`}
      style={style}
      aria-sort={trie ? (tri.sens === "asc" ? "ascending" : "descending") : "none"}
    >
      <button
        type="button"
        class="keldra-module-tri"
        style={style ? { textAlign: style["textAlign"] } : undefined}
        title={onDoubleClic ? (modeAlignement ? "Cliquer pour aligner cette colonne" : "Cliquer pour trier (double-clic pour aligner)") : "Cliquer pour trier"}
        onClick={() => onTrier(cle)}
        onDblClick={onDoubleClic ? () => onDoubleClic(cle) : undefined}
      >
        {libelle}
        {trie && <span class="keldra-module-tri__sens">{marques[tri.sens]}</span>}
      </button>
    </th>
  );
}
