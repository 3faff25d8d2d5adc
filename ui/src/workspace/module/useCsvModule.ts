// The module screen's CSV tools: the export of the visible list, and the import of a chosen file
// with its progress line, the list read again and the shell told once records were written.

import { useRef, useState } from "preact/hooks";
import type { DefinitionModule, Enregistrement } from "../../data";
import { cederLaMain, exporterCsv, importerCsv } from "./echangeCsv";
import type { Message } from "./MessageStatut";
import type { SourceDonnees } from "./source";

export interface EntreesCsv {
  module: DefinitionModule;
  source: SourceDonnees;
  peutEcrire: () => boolean;
  signaler: (message: Message) => void;
  /** Reads the list again and reports the change of data. */
  apresImport: () => Promise<void>;
}

export function useCsvModule({ module, source, peutEcrire, signaler, apresImport }: EntreesCsv) {
  const selecteur = useRef<HTMLInputElement>(null);
  const [importEnCours, setImportEnCours] = useState(false);

  async function exporter(visibles: readonly Enregistrement[]) {
    const bilan = await exporterCsv(module, visibles, new Date());
    if (bilan) signaler({ texte: bilan.message, ton: bilan.ok ? "succes" : "erreur" });
  }

  async function importer(fichier: File) {
    if (importEnCours) return;
    setImportEnCours(true);
    try {
      const bilan = await importerCsv({
        module,
        peutEcrire,
        lireOctets: () => fichier.arrayBuffer(),
        creer: (lignes) => source.creerPlusieurs(lignes),
        progression: (texte) => signaler({ texte, ton: "attente" }),
        ceder: cederLaMain,
        maintenant: new Date(),
      });
      if (bilan.ecrites > 0) await apresImport();
      signaler({ texte: bilan.message, ton: bilan.ok ? "succes" : "erreur" });
    } finally {
      setImportEnCours(false);
    }
  }

  return {
    selecteur,
    importEnCours,
    exporter: (visibles: readonly Enregistrement[]) => void exporter(visibles),
    choisirFichier: () => selecteur.current?.click(),
    importer: (fichier: File) => void importer(fichier),
  };
}
