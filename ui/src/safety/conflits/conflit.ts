// One record that two devices changed to the same version with different content.
import type { FicheRecue } from "../../data";

export type SourceConflit = "paquet" | "wifi";

export type ChoixConflit = "local" | "distant";

export interface Conflit {
  table: string;
  id: string;
  /** The version held on this device. */
  local: FicheRecue;
  /** The version received: from the packet, or the main device's current one over Wi-Fi. */
  distant: FicheRecue;
  source: SourceConflit;
  /** The local version was read again because it changed while the user was comparing. */
  localRelu?: true;
}

/** A record's version as a number; a record that carries none counts as version 1. */
export function versionDe(fiche: FicheRecue): number {
  const brute = fiche["version_enregistrement"];
  const nombre = typeof brute === "string" && brute.trim() !== "" ? Number(brute) : brute;
  return typeof nombre === "number" && Number.isFinite(nombre) ? Math.floor(nombre) : 1;
}
