// The summary report: every module's record count and key figures on one page.

import {
  CATALOGUE,
  aujourdhui,
  formatMontant,
  type DefinitionIndicateur,
  type DefinitionModule,
  type ProfilStructure,
  type ValeursEnregistrement,
} from "../../data";
import { IDENTITE } from "../../identite";
import type { ContenuDocument, DemandeDocument, Orientation } from "../types";

/** Records per table name, as the local store or the shared snapshot holds them. */
export type TablesSynthese = Readonly<Record<string, readonly ValeursEnregistrement[] | undefined>>;

export interface SourceSynthese {
  tables: TablesSynthese;
  structure: ProfilStructure;
  /** A collaborator's device reads the shared snapshot rather than its own store. */
  estCollaborateur: boolean;
  /** JJ/MM/AAAA; today when absent. */
  date?: string;
}

function valeurIndicateur(indicateur: DefinitionIndicateur, base: readonly ValeursEnregistrement[], devise: string): string {
  const valeur = indicateur.formule(base);
  return indicateur.estMontant ? formatMontant(valeur, devise) : String(Number.isFinite(valeur) ? Math.round(valeur) : 0);
}

/** The module's key figures over its real records, or over the samples when they are all there is. */
function indicateurs(module: DefinitionModule, enregistrements: readonly ValeursEnregistrement[], devise: string): string {
  const reels = enregistrements.filter((e) => e["est_exemple"] !== true);
  const base = reels.length > 0 ? reels : enregistrements;
  const textes = module.indicateurs.map((i) => `${i.libelle} : ${valeurIndicateur(i, base, devise)}`);
  return textes.length > 0 ? textes.join(" · ") : "—";
}

export function contenuSynthese(source: SourceSynthese, orientation: Orientation): ContenuDocument {
  const { structure } = source;
  const lignes = CATALOGUE.map((module) => {
    const enregistrements = (source.tables[module.table] ?? []).filter((e) => e["est_formation"] !== true);
    return { module, enregistrements };
  });
  const total = lignes.reduce((somme, { enregistrements }) => somme + enregistrements.length, 0);
  return {
    titre: `Rapport de synthèse — ${structure.nomOrganisme}`,
    sousTitre: `${IDENTITE.nom} (v${IDENTITE.version})`,
    reference: `SYN-${IDENTITE.codeProduit}`,
    dateDocument: source.date ?? aujourdhui(),
    structure,
    pairesFiche: [
      { libelle: "Entreprise / Structure", valeur: structure.nomOrganisme, estMontant: false, pleineLargeur: false },
      { libelle: "Appareil", valeur: source.estCollaborateur ? "Équipe Wi-Fi" : "Local", estMontant: false, pleineLargeur: false },
      { libelle: "Total enregistrements", valeur: `${total} dossier(s)`, estMontant: false, pleineLargeur: false },
    ],
    entetes: ["Module métier", "Objet géré", "Dossiers", "Indicateurs clés"],
    lignes: lignes.map(({ module, enregistrements }) => [
      module.nom,
      module.objetCentral,
      String(enregistrements.length),
      indicateurs(module, enregistrements, structure.devise),
    ]),
    lignesTotaux: [["TOTAL GÉNÉRAL", "", String(total), ""]],
    alignements: ["left", "left", "right", "left"],
    signable: true,
    orientation,
  };
}

export function demandeSynthese(source: SourceSynthese): DemandeDocument {
  return {
    nomBaseFichier: `Synthese-${IDENTITE.codeProduit.toLowerCase()}`,
    orientation: "portrait",
    construireOptions: (orientation) => contenuSynthese(source, orientation),
  };
}
