// Packet export and import against the store: the packet read from every module table, and a
// received one merged table by table, its deletions applied first, then journaled with its counts.
import { TABLES_FICHES, type FicheRecue, type Resultat, type Store } from "../../data";
import type { Conflit } from "../conflits/conflit";
import { fusionnerTable } from "./fusion";
import { lirePaquet, type PaquetRecu } from "./lecture";
import { MESSAGE_IMPORT_ANNULE, organismeEtranger, questionOrganisme } from "./origine";
import { construirePaquet, nomFichierPaquet, serialiserPaquet } from "./paquet";

export const MESSAGE_PAQUET_INVALIDE = "Fichier de synchronisation invalide.";

export interface PaquetPret {
  nomFichier: string;
  texte: string;
  /** Number of deletion markers carried. */
  suppressions: number;
}

export async function preparerPaquet(store: Store, appareil: string, maintenant: Date): Promise<Resultat<PaquetPret>> {
  const [lectures, marqueurs, profil] = await Promise.all([
    Promise.all(TABLES_FICHES.map((table) => store.lireTable(table))),
    store.readMarkers(),
    store.lireProfilStructure(),
  ]);
  const tables = new Map<string, readonly FicheRecue[]>();
  for (const [i, table] of TABLES_FICHES.entries()) {
    const lecture = lectures[i];
    if (!lecture?.ok) return { ok: false, message: lecture?.message ?? MESSAGE_PAQUET_INVALIDE };
    tables.set(table, lecture.valeur);
  }
  if (!marqueurs.ok) return marqueurs;
  if (!profil.ok) return profil;
  const liste = marqueurs.valeur;
  const paquet = construirePaquet((table) => tables.get(table) ?? [], liste, { appareil, organisme: profil.valeur.nomOrganisme, maintenant });
  return { ok: true, valeur: { nomFichier: nomFichierPaquet(maintenant), texte: serialiserPaquet(paquet), suppressions: liste.length } };
}

export interface BilanImport {
  ajoutes: number;
  remplaces: number;
  supprimes: number;
  /** In packet order, table by table in catalogue order. */
  conflits: Conflit[];
}

/** Asked before a packet from another organisation is imported; true to import it. */
export type Confirmation = (question: string) => Promise<boolean>;

const SANS_QUESTION: Confirmation = async () => false;

async function importer(store: Store, paquet: PaquetRecu, utilisateur: string): Promise<BilanImport | undefined> {
  const bilan: BilanImport = { ajoutes: 0, remplaces: 0, supprimes: 0, conflits: [] };
  if (paquet.tombstones.length > 0) {
    const supprimes = await store.applyMarkers(paquet.tombstones, utilisateur);
    if (!supprimes.ok) return undefined;
    bilan.supprimes = supprimes.valeur;
  }
  // Read once the packet's own markers are in: a record they deleted here does not come back.
  const marqueurs = await store.readMarkers();
  if (!marqueurs.ok) return undefined;
  for (const [table, recus] of paquet.tables) {
    const locaux = await store.lireTable(table);
    if (!locaux.ok) return undefined;
    const { ajoutes, remplaces, conflits } = fusionnerTable(locaux.valeur, recus, table, marqueurs.valeur);
    const stockes = await store.synchronisation.stockerRecus(table, [...ajoutes, ...remplaces]);
    if (!stockes.ok) return undefined;
    bilan.ajoutes += ajoutes.length;
    bilan.remplaces += remplaces.length;
    bilan.conflits.push(...conflits);
  }
  return bilan;
}

function detailsImport({ ajoutes, remplaces, supprimes, conflits }: BilanImport): string {
  return `ajoutes=${ajoutes};remplaces=${remplaces};supprimes=${supprimes};conflits=${conflits.length}`;
}

/**
 * A packet from another organisation is imported only once `confirmer` agrees (without a way to
 * ask, it is not). What was stored before a failure stays stored; the failure has one message
 * whatever its step.
 */
export async function importerPaquet(
  store: Store,
  texte: string,
  utilisateur: string,
  confirmer: Confirmation = SANS_QUESTION,
): Promise<Resultat<BilanImport>> {
  const invalide = { ok: false, message: MESSAGE_PAQUET_INVALIDE } as const;
  try {
    const paquet = lirePaquet(texte);
    if (!paquet) return invalide;
    const profil = await store.lireProfilStructure();
    if (!profil.ok) return profil;
    const etranger = organismeEtranger(paquet, profil.valeur.nomOrganisme);
    if (etranger !== undefined && !(await confirmer(questionOrganisme(etranger)))) return { ok: false, message: MESSAGE_IMPORT_ANNULE };
    const bilan = await importer(store, paquet, utilisateur);
    if (!bilan) return invalide;
    const entree = await store.append(utilisateur, "IMPORT_PAQUET_SYNC", "sync_locale", detailsImport(bilan));
    return entree.ok ? { ok: true, valeur: bilan } : entree;
  } catch {
    return invalide;
  }
}

export function messageImport({ ajoutes, remplaces, supprimes, conflits }: BilanImport): string {
  return `Synchronisation : ${ajoutes} ajouté(s), ${remplaces} mis à jour, ${supprimes} supprimé(s), ${conflits.length} conflit(s) à arbitrer.`;
}

export function messageExport(suppressions: number, messageFichier: string): string {
  return `Paquet de synchronisation exporté (incluant ${suppressions} suppression(s)). ${messageFichier}`;
}
