// Receipt numbers: one sequence per calendar year, each number given once. The counter and the
// number given to each payment are one meta value, read and written in the same transaction, so
// two receipts asked at once never share a number and a payment printed again keeps its own.
// Backups carry them, so a device restored from one goes on from the numbers already given.

import type { Base, TransactionEcriture } from "./base";
import { TABLE_META } from "./schema";

export const CLE_NUMEROS_RECUS = "numeros-recus";

interface EtatNumeros {
  /** Last number given, per year. */
  compteurs: Record<string, number>;
  /** Number given, per payment ("{table}:{id}"). */
  attribues: Record<string, string>;
}

function entier(valeur: unknown): number {
  return typeof valeur === "number" && Number.isInteger(valeur) && valeur > 0 ? valeur : 0;
}

function objet(valeur: unknown): Record<string, unknown> {
  return typeof valeur === "object" && valeur !== null && !Array.isArray(valeur) ? (valeur as Record<string, unknown>) : {};
}

function etatLu(valeur: unknown): EtatNumeros {
  const brut = objet(valeur);
  const compteurs: Record<string, number> = {};
  for (const [annee, n] of Object.entries(objet(brut["compteurs"]))) compteurs[annee] = entier(n);
  const attribues: Record<string, string> = {};
  for (const [cle, numero] of Object.entries(objet(brut["attribues"]))) if (typeof numero === "string") attribues[cle] = numero;
  return { compteurs, attribues };
}

/**
 * The numbers given here and those a backup gave, together: each year's counter is the higher of
 * the two and every number given stays given. A payment numbered on both sides keeps this
 * device's number, the one it would print again.
 */
export function fusionnerNumeros(ici: unknown, recus: unknown): EtatNumeros {
  const a = etatLu(ici);
  const b = etatLu(recus);
  const compteurs = { ...b.compteurs };
  for (const [annee, n] of Object.entries(a.compteurs)) compteurs[annee] = Math.max(n, compteurs[annee] ?? 0);
  return { compteurs, attribues: { ...b.attribues, ...a.attribues } };
}

/** Adds a backup's numbers to this device's, inside the restoring transaction. */
export async function reprendreNumeros(tx: TransactionEcriture, recus: unknown): Promise<void> {
  const magasin = tx.objectStore(TABLE_META);
  const entree = (await magasin.get(CLE_NUMEROS_RECUS)) as { valeur?: unknown } | undefined;
  await magasin.put({ cle: CLE_NUMEROS_RECUS, valeur: fusionnerNumeros(entree?.valeur, recus) });
}

export function texteNumeroRecu(annee: number, rang: number): string {
  return `${annee}-${String(rang).padStart(6, "0")}`;
}

/**
 * A number already given stays counted even when its payment is gone, and the counter never goes
 * below the highest number of its year found among those given: a damaged counter cannot hand
 * out a number twice.
 */
function suivant(etat: EtatNumeros, annee: number): number {
  const prefixe = `${annee}-`;
  const donnes = Object.values(etat.attribues)
    .filter((numero) => numero.startsWith(prefixe))
    .map((numero) => Number(numero.slice(prefixe.length)) || 0);
  return Math.max(etat.compteurs[String(annee)] ?? 0, ...donnes) + 1;
}

/** The payment's receipt number: the one it was given, else the next of the current year. */
export async function numeroRecu(base: Base, paiement: string): Promise<string> {
  return base.ecrire([TABLE_META], async (tx) => {
    const magasin = tx.objectStore(TABLE_META);
    const entree = (await magasin.get(CLE_NUMEROS_RECUS)) as { valeur?: unknown } | undefined;
    const etat = etatLu(entree?.valeur);
    const deja = etat.attribues[paiement];
    if (deja) return deja;
    const annee = base.horloge().getFullYear();
    const rang = suivant(etat, annee);
    const numero = texteNumeroRecu(annee, rang);
    const valeur: EtatNumeros = {
      compteurs: { ...etat.compteurs, [String(annee)]: rang },
      attribues: { ...etat.attribues, [paiement]: numero },
    };
    await magasin.put({ cle: CLE_NUMEROS_RECUS, valeur });
    return numero;
  });
}
