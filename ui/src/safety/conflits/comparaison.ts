// What the conflict dialog shows: its heading, the module line, the badge and the rows that
// compare the two versions field by field.
import { moduleParTable } from "../../data";
import { versionDe, type Conflit } from "./conflit";

/** Metadata each device maintains on its own: neither compared nor shown. */
const NON_COMPARES = new Set(["id", "op_uuid", "cree_le", "modifie_le", "version_enregistrement", "est_exemple", "est_formation"]);

export interface LigneComparaison {
  cle: string;
  libelle: string;
  local: string;
  distant: string;
  differe: boolean;
}

export function titreConflits(restants: number): string {
  return `Conflit de synchronisation (${restants} ${restants > 1 ? "restants" : "restant"})`;
}

export function ligneModule(conflit: Conflit): string {
  const nom = moduleParTable(conflit.table)?.nom ?? conflit.table;
  return `Module : ${nom} · Fiche ${conflit.id.slice(0, 12)} ·`;
}

export function badgeConflit(conflit: Conflit): string {
  return conflit.source === "wifi" ? "Conflit Wi-Fi (HTTP 409)" : "Conflit paquet local (.json)";
}

export function entetesComparaison(conflit: Conflit): readonly [string, string, string] {
  return ["Champ", `Ma version locale (v${versionDe(conflit.local)})`, `Version distante / Maître (v${versionDe(conflit.distant)})`];
}

function texte(valeur: unknown): string {
  if (valeur === undefined || valeur === null) return "—";
  return typeof valeur === "object" ? JSON.stringify(valeur) : String(valeur);
}

/** One row per member of either version, the local version's first, each once. */
export function lignesComparaison(conflit: Conflit): LigneComparaison[] {
  const champs = moduleParTable(conflit.table)?.champs ?? [];
  const cles = new Set([...Object.keys(conflit.local), ...Object.keys(conflit.distant)]);
  return [...cles]
    .filter((cle) => !NON_COMPARES.has(cle))
    .map((cle) => {
      const local = texte(Object.hasOwn(conflit.local, cle) ? conflit.local[cle] : undefined);
      const distant = texte(Object.hasOwn(conflit.distant, cle) ? conflit.distant[cle] : undefined);
      return { cle, libelle: champs.find((c) => c.cle === cle)?.libelle ?? cle, local, distant, differe: local !== distant };
    });
}
