// What one day of the till adds up to: entries and exits per payment mode, the net of each and
// of the day, how many tickets count, and the cancelled operations set apart. The money rule is
// the registers' own: a cancelled operation is listed but no total includes it.

import { estAnnule, lireNombre, type ValeursEnregistrement } from "../../data";
import { MODULE_CAISSE } from "../../data/catalogue/modules/caisse";
import { cleTriDate } from "../../data/formats/dates";

/** The payment modes a cash operation offers, in their order. */
export const MODES_PAIEMENT: readonly string[] = MODULE_CAISSE.champs.find((c) => c.cle === "mode_paiement")?.options ?? [];

/** The mode an operation without one is counted under. */
export const MODE_NON_PRECISE = "Non précisé";

export interface TotauxMode {
  mode: string;
  entrees: number;
  sorties: number;
  net: number;
}

export interface BilanJournee {
  /** "JJ/MM/AAAA". */
  jour: string;
  /** One line per payment mode: the three modes always, another only when an operation uses it. */
  modes: TotauxMode[];
  entrees: number;
  sorties: number;
  net: number;
  /** Operations that count in the totals. */
  tickets: number;
  /** Listed apart, in no total. */
  annulees: ValeursEnregistrement[];
}

const centimes = (n: number) => Math.round(n * 100) / 100;

/** The operations dated that day: the operation's own date, as typed in local time. */
export function dateesDu<E extends ValeursEnregistrement>(operations: readonly E[], jour: string): E[] {
  const cle = cleTriDate(jour);
  return operations.filter((o) => cleTriDate(o["date_operation"]) === cle);
}

/** The day's operations for its till, practice ones left out. */
export function operationsDuJour<E extends ValeursEnregistrement>(operations: readonly E[], jour: string): E[] {
  return dateesDu(operations, jour).filter((o) => o["est_formation"] !== true);
}

function modeDe(operation: ValeursEnregistrement): string {
  const mode = operation["mode_paiement"];
  return typeof mode === "string" && mode.trim() !== "" ? mode : MODE_NON_PRECISE;
}

export function bilanJournee(operations: readonly ValeursEnregistrement[], jour: string): BilanJournee {
  const duJour = operationsDuJour(operations, jour);
  const sens = MODULE_CAISSE.sensMontant ?? (() => 1);
  const parMode = new Map<string, { entrees: number; sorties: number }>(MODES_PAIEMENT.map((m) => [m, { entrees: 0, sorties: 0 }]));
  const annulees: ValeursEnregistrement[] = [];
  let tickets = 0;
  for (const operation of duJour) {
    if (estAnnule(operation)) {
      annulees.push(operation);
      continue;
    }
    tickets += 1;
    const mode = modeDe(operation);
    const ligne = parMode.get(mode) ?? { entrees: 0, sorties: 0 };
    parMode.set(mode, ligne);
    const montant = lireNombre(operation["montant_mvt"]) ?? 0;
    if (sens(operation) === 1) ligne.entrees += montant;
    else ligne.sorties += montant;
  }
  const modes = [...parMode].map(([mode, l]) => ({
    mode,
    entrees: centimes(l.entrees),
    sorties: centimes(l.sorties),
    net: centimes(l.entrees - l.sorties),
  }));
  const entrees = centimes(modes.reduce((s, m) => s + m.entrees, 0));
  const sorties = centimes(modes.reduce((s, m) => s + m.sorties, 0));
  return { jour, modes, entrees, sorties, net: centimes(entrees - sorties), tickets, annulees };
}

/** The cash the drawer should hold from the day: the net in "Espèces". */
export function especesAttendues(bilan: BilanJournee): number {
  return bilan.modes.find((m) => m.mode === "Espèces")?.net ?? 0;
}
