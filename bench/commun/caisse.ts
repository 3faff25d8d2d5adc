// The cash-desk operations every benchmark fills its tables with: varied enough that searches,
// filters and date sorts do real work, and the same from one run to the next.

const RUBRIQUES = ["Abonnement mensuel", "Séance à la journée", "Vente eau fraîche & Jus", "Compléments & Gants", "Électricité, Loyer & Coachs"];
const MODES = ["Espèces", "Mobile Money", "Virement"];
const STATUTS = ["Encaissée", "Réglée", "En attente", "Annulée"];
const NOMS = ["M. Arsène Mabiala", "Mme Grâce Nkounkou", "M. Fabrice Moukoko", "Mme Prisca Malonga", "M. Rodrigue Ngoma"];

/** The field values of operation number `i` of module 5 (no metadata). */
export function valeursCaisse(i: number): Record<string, unknown> {
  const jour = String((i % 28) + 1).padStart(2, "0");
  const mois = String((Math.floor(i / 28) % 12) + 1).padStart(2, "0");
  return {
    numero_ticket: `CAI-2026-${String(i).padStart(5, "0")}`,
    date_operation: `${jour}/${mois}/${2020 + (i % 7)}`,
    type_mouvement: i % 5 === 0 ? "Sortie (Charge / Coach)" : "Entrée (Recette salle)",
    rubrique_caisse: RUBRIQUES[i % RUBRIQUES.length],
    client_ou_tiers: NOMS[i % NOMS.length],
    montant_mvt: 500 + ((i * 37) % 40) * 500,
    mode_paiement: MODES[i % MODES.length],
    statut: STATUTS[i % STATUTS.length],
    observations: `Passage n°${i} enregistré à l'accueil, créneau du soir.`,
  };
}

/** Operation number `i` as the store keeps it, metadata included, under the id "{prefixe}-{i}". */
export function enregistrementCaisse(i: number, prefixe: string): Record<string, unknown> {
  const instant = new Date(Date.UTC(2026, 0, 1) + i * 60_000).toISOString();
  return {
    id: `${prefixe}-${i}`,
    ...valeursCaisse(i),
    op_uuid: crypto.randomUUID(),
    version_enregistrement: 1,
    cree_le: instant,
    modifie_le: instant,
    est_exemple: false,
    est_formation: false,
  };
}
