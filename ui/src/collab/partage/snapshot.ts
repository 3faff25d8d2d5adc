// The shared data as the Wi-Fi server receives it, built from what the store holds. Practice
// records stay on this device; every other record, account and marker travels as stored.
import { profilSurDefauts, type ProfilStructure } from "../../data";
import { IDENTITE } from "../../identite";
import { estObjet } from "../../data";

/** What the builder reads: module tables by name, and the stored values as found (undefined: none stored). */
export interface SourceSnapshot {
  tables: Readonly<Record<string, readonly object[]>>;
  comptes: readonly object[];
  structureStockee: unknown;
  /** The profile the interface uses, sent when none is stored. */
  structureEnUsage: ProfilStructure;
  invitationsStockees: unknown;
  /** The list the interface holds, sent when none is stored. */
  invitationsEnMemoire: readonly object[];
  marqueurs: readonly object[];
  /** The settings collaborators' screens read too, by key (undefined: none stored). */
  parametres: Readonly<Record<string, unknown>>;
}

export interface SnapshotWifi {
  app_nom: string;
  app_version: string;
  identifiant_paquet: string;
  structure: ProfilStructure;
  parametres: Record<string, unknown>;
  comptes: object[];
  invitations: object[];
  tables: Record<string, object[]>;
  tombstones: object[];
}

/**
 * The server tests expiry on the number only: an invitation written with its text alone would
 * otherwise never expire there. A text that is no date adds nothing.
 */
export function avecExpirationMs(invitation: object): object {
  const source = invitation as Record<string, unknown>;
  if (typeof source["expire_le_ms"] === "number" || typeof source["expire_le"] !== "string") return invitation;
  const ms = Date.parse(source["expire_le"]);
  return Number.isFinite(ms) ? { ...source, expire_le_ms: ms } : invitation;
}

export function construireSnapshot(source: SourceSnapshot): SnapshotWifi {
  const tables: Record<string, object[]> = {};
  for (const [table, fiches] of Object.entries(source.tables)) {
    tables[table] = fiches.filter((fiche) => (fiche as { est_formation?: unknown }).est_formation !== true);
  }
  const invitations = Array.isArray(source.invitationsStockees) ? source.invitationsStockees : source.invitationsEnMemoire;
  return {
    app_nom: IDENTITE.nom,
    app_version: IDENTITE.version,
    identifiant_paquet: IDENTITE.identifiantPaquet,
    structure: source.structureStockee === undefined ? source.structureEnUsage : profilSurDefauts(source.structureStockee),
    parametres: Object.fromEntries(Object.entries(source.parametres).filter(([, valeur]) => valeur !== undefined)),
    comptes: [...source.comptes],
    invitations: invitations.filter(estObjet).map(avecExpirationMs),
    tables,
    tombstones: [...source.marqueurs],
  };
}

/**
 * Texts of records that can no longer change (the store hands out frozen records): a snapshot
 * pushed again after one change serialises only that record, not megabytes of unchanged ones.
 */
const TEXTES_FIGES = new WeakMap<object, string>();

function texteFiche(fiche: object): string {
  if (!Object.isFrozen(fiche)) return JSON.stringify(fiche);
  let texte = TEXTES_FIGES.get(fiche);
  if (texte === undefined) {
    texte = JSON.stringify(fiche);
    TEXTES_FIGES.set(fiche, texte);
  }
  return texte;
}

/** The same text as `JSON.stringify(snapshot)`. */
export function serialiserSnapshot(snapshot: SnapshotWifi): string {
  const champs = Object.entries(snapshot).map(([cle, valeur]) => {
    if (cle !== "tables") return `${JSON.stringify(cle)}:${JSON.stringify(valeur)}`;
    const tables = Object.entries(snapshot.tables).map(([table, fiches]) => `${JSON.stringify(table)}:[${fiches.map(texteFiche).join(",")}]`);
    return `"tables":{${tables.join(",")}}`;
  });
  return `{${champs.join(",")}}`;
}
