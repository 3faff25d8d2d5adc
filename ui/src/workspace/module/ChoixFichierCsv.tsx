// The hidden file picker behind "Importer CSV". It is emptied after each choice, so that the same
// file can be chosen again.

import type { Ref } from "preact";

export function ChoixFichierCsv({ selecteur, onFichier }: { selecteur: Ref<HTMLInputElement>; onFichier: (fichier: File) => void }) {
  return (
    <input
      ref={selecteur}
      type="file"
      accept=".csv,text/csv"
      aria-label="Fichier CSV à importer"
      hidden
      onChange={(evenement) => {
        const champ = evenement.currentTarget;
        const fichier = champ.files?.[0];
        champ.value = "";
        if (fichier) onFichier(fichier);
      }}
    />
  );
}
