// The fingerprint of a day's operations as they stand: any operation of that day added, deleted
// or changed in one of its fields gives another digest, whatever the order they are read in.
// Versions and times are left out, so saving an operation back unchanged changes nothing.

import type { ValeursEnregistrement } from "../../data";
import { MODULE_CAISSE } from "../../data/catalogue/modules/caisse";
import { sha256Hex } from "../../data/journal/chaine";
import { operationsDuJour } from "./bilan";

const CLES = MODULE_CAISSE.champs.map((c) => c.cle);

/** One line per operation, in id order: its id then each field of the register, in the register's order. */
export function texteEmpreinte(operations: readonly ValeursEnregistrement[], jour: string): string {
  const lignes = operationsDuJour(operations, jour).map((o) => [String(o["id"] ?? ""), ...CLES.map((cle) => o[cle] ?? null)]);
  lignes.sort((a, b) => (a[0] === b[0] ? 0 : (a[0] as string) < (b[0] as string) ? -1 : 1));
  return lignes.map((l) => JSON.stringify(l)).join("\n");
}

/** SHA-256 of that text, lower-case hexadecimal. */
export function empreinteJournee(operations: readonly ValeursEnregistrement[], jour: string): Promise<string> {
  return sha256Hex(texteEmpreinte(operations, jour));
}
