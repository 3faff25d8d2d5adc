import type { Tri } from "./tri";

interface ProprietesTri {
  cle: string;
  libelle: string;
  tri: Tri;
  /** Marks of the sorted direction: " [A-Z]"/" [Z-A]" on desktop, " ▲"/" ▼" on phones. */
  marques: { asc: string; desc: string };
  onTrier: (cle: string) => void;
}

export interface ProprietesEnteteColonne extends ProprietesTri {
  alignement: string;
  /** The resolved layout of the heading cell, when the list follows the alignment settings. */
  style?: Record<string, string>;
  /** In alignment mode a click targets the heading instead of sorting. */
  modeAlignement?: boolean;
  cible?: boolean;
  onDoubleClic?: (cle: string) => void;
}

/** The button that sorts by one field, marked with the direction while it is the sort field. */
export function BoutonTri({ cle, libelle, tri, marques, onTrier, style, titre, onDoubleClic }: ProprietesTri & { style?: Record<string, string>; titre?: string; onDoubleClic?: (cle: string) => void }) {
  const trie = tri.colonne === cle;
  return (
    <button
      type="button"
      class="keldra-module-tri"
      style={style}
      title={`${libelle} — ${titre ?? "Cliquer pour trier"}`}
      aria-pressed={trie}
      onClick={() => onTrier(cle)}
      onDblClick={onDoubleClic ? () => onDoubleClic(cle) : undefined}
    >
      {libelle}
      {trie && <span class="keldra-module-tri__sens">{marques[tri.sens]}</span>}
    </button>
  );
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
      <BoutonTri
        cle={cle}
        libelle={libelle}
        tri={tri}
        marques={marques}
        onTrier={onTrier}
        {...(style ? { style: { textAlign: style["textAlign"] ?? "" } } : {})}
        {...(onDoubleClic ? { onDoubleClic, titre: modeAlignement ? "Cliquer pour aligner cette colonne" : "Cliquer pour trier (double-clic pour aligner)" } : {})}
      />
    </th>
  );
}
