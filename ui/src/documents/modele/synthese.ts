// The summary report: every module's record count and key figures on one page.

import {
  CATALOGUE,
  aujourdhui,
  estExemple,
  evaluerIndicateur,
  mentionExemples,
  mentionPartExemples,
  texteIndicateur,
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

/** The module's key figures over all its records, the samples' share told after each. */
function indicateurs(module: DefinitionModule, enregistrements: readonly ValeursEnregistrement[], devise: string): string {
  const textes = module.indicateurs.map((indicateur) => {
    const { valeur, partExemples } = evaluerIndicateur(indicateur, enregistrements);
    const part = partExemples === undefined ? "" : mentionPartExemples(indicateur, partExemples, devise);
    return `${indicateur.libelle} : ${texteIndicateur(indicateur, valeur, devise)}${part ? ` (${part})` : ""}`;
  });
  return textes.length > 0 ? textes.join(" · ") : "—";
}

/** A count with the samples among it: "4 dont 3 exemples". */
function compte(nombre: number, exemples: number, unite = ""): string {
  const mention = mentionExemples(exemples);
  return `${nombre}${unite}${mention ? ` ${mention}` : ""}`;
}

export function contenuSynthese(source: SourceSynthese, orientation: Orientation): ContenuDocument {
  const { structure } = source;
  const lignes = CATALOGUE.map((module) => {
    const enregistrements = (source.tables[module.table] ?? []).filter((e) => e["est_formation"] !== true);
    return { module, enregistrements };
  });
  const total = lignes.reduce((somme, { enregistrements }) => somme + enregistrements.length, 0);
  const exemples = lignes.reduce((somme, { enregistrements }) => somme + enregistrements.filter(estExemple).length, 0);
  return {
    titre: `Rapport de synthèse — ${structure.nomOrganisme}`,
    sousTitre: `${IDENTITE.nom} (v${IDENTITE.version})`,
    reference: `SYN-${IDENTITE.codeProduit}`,
    dateDocument: source.date ?? aujourdhui(),
    structure,
    pairesFiche: [
      { libelle: "Entreprise / Structure", valeur: structure.nomOrganisme, estMontant: false, pleineLargeur: false },
      { libelle: "Appareil", valeur: source.estCollaborateur ? "Équipe Wi-Fi" : "Local", estMontant: false, pleineLargeur: false },
      { libelle: "Total enregistrements", valeur: compte(total, exemples, " dossier(s)"), estMontant: false, pleineLargeur: false },
    ],
    entetes: ["Module métier", "Objet géré", "Dossiers", "Indicateurs clés"],
    lignes: lignes.map(({ module, enregistrements }) => [
      module.nom,
      module.objetCentral,
      compte(enregistrements.length, enregistrements.filter(estExemple).length),
      indicateurs(module, enregistrements, structure.devise),
    ]),
    lignesTotaux: [["TOTAL GÉNÉRAL", "", compte(total, exemples), ""]],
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
