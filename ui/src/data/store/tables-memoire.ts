// Module tables kept in memory once read: opening a module, the dashboard's figures and the Wi-Fi
// copy would otherwise read up to 20 000 records from disk each time. The memory stays exact in two
// ways. Every write transaction of this connection is watched, and its puts, deletes and clears of
// module tables are applied once it has committed. Every write to a module table, from any page,
// also leaves a new stamp in `meta`: a stamp this memory did not see written means that another
// page wrote, and what is kept is dropped and read again.

import { TABLES_FICHES, TABLES_MODULES } from "../catalogue/catalogue";
import type { Base, ObservateurEcritures, TransactionEcriture } from "./base";
import { CLE_ETAT_TABLES, compterHorsFormation, garderComptes, type ComptesTables } from "./comptes-modules";
import type { Enregistrement } from "./enregistrement";
import { TABLE_META } from "./schema";

type Changement =
  | { type: "mettre"; table: string; fiche: Enregistrement }
  | { type: "retirer"; table: string; id: string }
  /** A whole table emptied, or changed in a way the memory cannot follow record by record. */
  | { type: "vider"; table: string; suivi: boolean }
  | { type: "marque"; ancienne: Promise<unknown>; nouvelle: unknown };

interface TableGardee {
  fiches: Map<string, Enregistrement>;
  /** In key order, as a read of the table gives them; null after a change, until the next read. */
  ordre: readonly Enregistrement[] | null;
}

/** Nothing kept, so no stamp to compare. */
const AUCUNE: unique symbol = Symbol("aucune");

const valeurMarque = (ligne: unknown): unknown => (ligne as { valeur?: unknown } | undefined)?.valeur;

// Readers share the kept records: frozen, a screen that changed one would fail at once instead of
// showing other screens a record the disk does not hold.
function figer(fiche: Enregistrement): Enregistrement {
  return Object.freeze(fiche);
}

// The engine compares text keys by UTF-16 code units, as `<` does.
const parCle = (a: Enregistrement, b: Enregistrement) => (a.id < b.id ? -1 : a.id > b.id ? 1 : 0);

export class TablesEnMemoire implements ObservateurEcritures {
  private readonly gardees = new Map<string, TableGardee>();
  private marque: unknown = AUCUNE;
  /** Grows with every committed write this memory follows; a read that saw it move keeps nothing. */
  private ecrituresSuivies = 0;
  private readonly lectures = new Map<string, { marque: unknown; ecritures: number; fiches: Promise<readonly Enregistrement[]> }>();
  /** The stamp of the counts last kept on disk from memory. */
  private comptesGardesA: unknown = AUCUNE;

  constructor(private readonly base: Base) {
    base.observateur = this;
  }

  ouvrir(tx: TransactionEcriture) {
    const changements: Changement[] = [];
    const suivie = enveloppe(tx, (cle, valeur) =>
      cle === "objectStore" ? (nom: string) => this.magasinSuivi(tx.objectStore(nom), nom, changements) : valeur,
    );
    return { tx: suivie, apresValidation: () => this.appliquer(changements) };
  }

  /** Forgets what another page made out of date; gives the stamp found on disk. */
  private async verifierMarque(): Promise<unknown> {
    const stockee = valeurMarque(await this.base.lire([TABLE_META], (tx) => tx.objectStore(TABLE_META).get(CLE_ETAT_TABLES)));
    if (stockee !== this.marque) this.oublier();
    return stockee;
  }

  /**
   * Records per module table, practice ones left out, when every module table is in memory; they
   * are kept on disk too, for the next start. Undefined when a table is not in memory.
   */
  async compter(): Promise<ComptesTables | undefined> {
    await this.verifierMarque();
    if (!TABLES_MODULES.every((table) => this.gardees.has(table))) return undefined;
    const marque = this.marque;
    const comptes = compterHorsFormation(Object.fromEntries([...this.gardees].map(([table, g]) => [table, g.fiches.values()])));
    if (marque !== this.comptesGardesA) {
      // Counts not kept only cost the next start one full read: the ones given stay exact.
      const gardes = await garderComptes(this.base, marque, comptes).then(
        () => true,
        () => false,
      );
      if (gardes) this.comptesGardesA = marque;
    }
    return comptes;
  }

  /** The table's records in key order, from memory when kept, else read and kept. */
  async lire(table: string): Promise<Enregistrement[]> {
    const marque = await this.verifierMarque();
    const gardee = this.gardees.get(table);
    if (gardee) return [...this.ordonnee(gardee)];
    // A module opened while the tables are read in behind the dashboard waits for that read
    // rather than starting a second one of the same table, unless something was written since
    // that read began: it would miss the write.
    const enCours = this.lectures.get(table);
    if (enCours && enCours.marque === marque && enCours.ecritures === this.ecrituresSuivies) return [...(await enCours.fiches)];
    const lecture = { marque, ecritures: this.ecrituresSuivies, fiches: this.lireDuDisque(table) };
    this.lectures.set(table, lecture);
    try {
      return [...(await lecture.fiches)];
    } finally {
      if (this.lectures.get(table) === lecture) this.lectures.delete(table);
    }
  }

  private async lireDuDisque(table: string): Promise<readonly Enregistrement[]> {
    const avant = this.ecrituresSuivies;
    const { fiches, marque } = await this.base.lire([table, TABLE_META], async (tx) => {
      const [lues, ligne] = await Promise.all([
        tx.objectStore(table).getAll() as Promise<Enregistrement[]>,
        tx.objectStore(TABLE_META).get(CLE_ETAT_TABLES),
      ]);
      return { fiches: lues.map(figer), marque: valeurMarque(ligne) };
    });
    if (this.ecrituresSuivies === avant) {
      // The read saw the disk at its own stamp: other tables kept at another stamp are out of date.
      if (this.marque !== marque) this.oublier();
      this.marque = marque;
      this.gardees.set(table, { fiches: new Map(fiches.map((f) => [f.id, f])), ordre: fiches });
    }
    return fiches;
  }

  private ordonnee(gardee: TableGardee): readonly Enregistrement[] {
    gardee.ordre ??= [...gardee.fiches.values()].sort(parCle);
    return gardee.ordre;
  }

  private oublier(): void {
    this.gardees.clear();
    this.marque = AUCUNE;
  }

  private magasinSuivi(magasin: ReturnType<TransactionEcriture["objectStore"]>, nom: string, changements: Changement[]) {
    if (nom === TABLE_META) {
      return enveloppe(magasin, (cle, valeur) =>
        cle === "put"
          ? (ligne: { cle?: unknown; valeur?: unknown }) => {
              if (ligne?.cle === CLE_ETAT_TABLES) {
                // Asked before the put, in the same transaction: the stamp this write replaces.
                const ancienne = magasin.get(CLE_ETAT_TABLES).then(valeurMarque, () => AUCUNE);
                changements.push({ type: "marque", ancienne, nouvelle: ligne.valeur });
              }
              return magasin.put(ligne);
            }
          : valeur,
      );
    }
    if (!TABLES_FICHES.includes(nom)) return magasin;
    return enveloppe(magasin, (cle, valeur) => {
      if (cle === "put" || cle === "add") {
        return (fiche: Enregistrement) => {
          changements.push({ type: "mettre", table: nom, fiche: figer(structuredClone(fiche)) });
          return cle === "put" ? magasin.put(fiche) : magasin.add(fiche);
        };
      }
      if (cle === "delete") {
        return (id: IDBValidKey | IDBKeyRange) => {
          changements.push(typeof id === "string" ? { type: "retirer", table: nom, id } : { type: "vider", table: nom, suivi: false });
          return magasin.delete(id);
        };
      }
      if (cle === "clear") {
        return () => {
          changements.push({ type: "vider", table: nom, suivi: true });
          return magasin.clear();
        };
      }
      return valeur;
    });
  }

  private async appliquer(changements: readonly Changement[]): Promise<void> {
    if (changements.length === 0) return;
    this.ecrituresSuivies += 1;
    for (const changement of changements) {
      if (changement.type !== "marque") continue;
      // Another page wrote in between: what is kept misses its writes.
      if ((await changement.ancienne) !== this.marque) this.oublier();
      else this.marque = changement.nouvelle;
    }
    for (const changement of changements) {
      if (changement.type === "marque") continue;
      const gardee = this.gardees.get(changement.table);
      if (!gardee) continue;
      gardee.ordre = null;
      if (changement.type === "mettre") gardee.fiches.set(changement.fiche.id, changement.fiche);
      else if (changement.type === "retirer") gardee.fiches.delete(changement.id);
      else if (changement.suivi) gardee.fiches.clear();
      else this.gardees.delete(changement.table);
    }
  }
}

/**
 * The object seen through `remplacer`, which may swap what a property gives; every function it
 * leaves is called on the object itself, as the engine's wrappers require.
 */
function enveloppe<T extends object>(objet: T, remplacer: (cle: string | symbol, valeur: unknown) => unknown): T {
  return new Proxy(objet, {
    get(cible, cle) {
      const valeur: unknown = Reflect.get(cible, cle, cible);
      const remplacee = remplacer(cle, valeur);
      if (remplacee !== valeur) return remplacee;
      return typeof valeur === "function" ? (valeur as (...a: unknown[]) => unknown).bind(cible) : valeur;
    },
  });
}
