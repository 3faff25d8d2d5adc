// Where the follow-up screen reads subscriptions and reminders and writes its changes: the local
// store on the main device, in one transaction; the shared copy and mutations on a phone, one
// record after the other, as the main device accepts each change on its own.

import { TABLE_RELANCES, type Enregistrement, type Resultat, type Store } from "../../data";
import { CLE_TARIFS_FORMULES, lireTarifs, type TarifsFormules } from "../../data/catalogue/formules";
import type { EcritureLiee } from "../../data/store/ecritures-liees";
import type { SourceCollaborateur } from "../contrat";
import { sourceCollaborateur } from "../module/sourceCollaborateur";
import { TABLE_ABONNEMENTS } from "./paiements";

export interface TablesRelances {
  abonnements: readonly Enregistrement[];
  relances: readonly Enregistrement[];
  /** The owner's prices and lengths, on a phone as the main device shares them; null until saved. */
  tarifs: TarifsFormules | null;
}

export interface DonneesRelances {
  lire(): Promise<Resultat<TablesRelances>>;
  /** The records as written (or as queued on a phone without the main device), in the order given. */
  ecrire(ecriture: EcritureLiee): Promise<Resultat<Enregistrement[]>>;
}

export function donneesLocales(store: () => Resultat<Store>, utilisateur: string, pratique: boolean): DonneesRelances {
  const duMode = (fiches: readonly Enregistrement[]) => fiches.filter((e) => (e.est_formation === true) === pratique);
  return {
    async lire() {
      const ouvert = store();
      if (!ouvert.ok) return ouvert;
      const [abonnements, relances, tarifs] = await Promise.all([
        ouvert.valeur.lireTable(TABLE_ABONNEMENTS),
        ouvert.valeur.lireTable(TABLE_RELANCES),
        ouvert.valeur.lireParametre(CLE_TARIFS_FORMULES),
      ]);
      if (!abonnements.ok) return abonnements;
      if (!relances.ok) return relances;
      return {
        ok: true,
        valeur: { abonnements: duMode(abonnements.valeur), relances: duMode(relances.valeur), tarifs: tarifs.ok ? lireTarifs(tarifs.valeur) : null },
      };
    },
    async ecrire(ecriture) {
      const ouvert = store();
      if (!ouvert.ok) return ouvert;
      return ouvert.valeur.ecrireEnsemble(ecriture, utilisateur, pratique);
    },
  };
}

const MESSAGE_REFUS = "Enregistrement refusé par l'appareil maître.";

/**
 * The main device journals each record it accepts; the entries naming the operation itself are
 * its own to write, so a phone sends only the records.
 */
export function donneesCollaborateur(source: SourceCollaborateur): DonneesRelances {
  const table = (nom: string) => (source.tables()[nom] ?? []).filter((e) => e.est_formation !== true);
  return {
    async lire() {
      const tarifs = lireTarifs(source.parametres?.()[CLE_TARIFS_FORMULES]);
      return { ok: true, valeur: { abonnements: table(TABLE_ABONNEMENTS), relances: table(TABLE_RELANCES), tarifs } };
    },
    async ecrire({ fiches }) {
      const ecrites: Enregistrement[] = [];
      for (const { table: nom, valeurs } of fiches) {
        const version = valeurs["version_enregistrement"];
        const reponse = await sourceCollaborateur({ table: nom }, source).sauvegarder(valeurs, typeof version === "number" ? version : 0);
        if (reponse.statut === "conflit" || reponse.statut === "refuse" || !reponse.enregistrement) {
          const deja = ecrites.length > 0 ? ` (${ecrites.length} fiche(s) déjà envoyée(s))` : "";
          return { ok: false, message: `${reponse.message || MESSAGE_REFUS}${deja}` };
        }
        ecrites.push(reponse.enregistrement as Enregistrement);
      }
      return { ok: true, valeur: ecrites };
    },
  };
}
