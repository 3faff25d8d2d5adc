// Record counts per module, practice records left out (samples included).
import { CATALOGUE, compterHorsFormation, type ComptesTables, type Resultat, type Store } from "../../../data";

export type Comptes = Readonly<Record<string, number>>;

// Kept counts are exact as long as every write to a module table goes through the store; a
// full recount a little later, once the screen has settled, shows whether one did not.
const DELAI_CONTROLE_MS = 10_000;
let controlePrevu = false;

function parModule(parTable: ComptesTables): Comptes {
  const comptes: Record<string, number> = {};
  for (const module of CATALOGUE) comptes[module.id] = parTable[module.table] ?? 0;
  return comptes;
}

function prevoirControle(store: Store): void {
  if (controlePrevu) return;
  controlePrevu = true;
  setTimeout(() => {
    void store.recompterTables().then((lu) => {
      controlePrevu = false;
      if (lu.ok && lu.valeur.ecarts.length > 0) console.warn("Comptes des modules corrigés après recomptage", lu.valeur.ecarts);
    });
  }, DELAI_CONTROLE_MS);
}

export async function compterModules(store: Store): Promise<Resultat<Comptes>> {
  const lu = await store.compterTables();
  if (!lu.ok) return lu;
  if (lu.valeur.retenus) prevoirControle(store);
  return { ok: true, valeur: parModule(lu.valeur.comptes) };
}

export function totalComptes(comptes: Comptes): number {
  return Object.values(comptes).reduce((a, b) => a + b, 0);
}

/** The same counts over tables already in memory (a collaborator's copy of the main device's). */
export function compterTables(tables: Readonly<Record<string, readonly { est_formation?: unknown }[]>>): Comptes {
  return parModule(compterHorsFormation(tables));
}
