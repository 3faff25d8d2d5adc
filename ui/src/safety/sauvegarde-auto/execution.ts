// The automatic backups as the shell runs them: one at a time, without asking anything, at the first
// unlock of each day and when Wi-Fi sharing stops. Every outcome is kept in the settings, so the
// dashboard can say when the last one was made or why none was.

import { signal, type ReadonlySignal } from "@preact/signals";
import { ecrireSauvegardeAuto, listerSauvegardesAuto, supprimerSauvegardeAuto, type ResultatDossierSauvegardes } from "../../bridge";
import type { Resultat, Store } from "../../data";
import { lireChargeSauvegarde } from "../sauvegarde";
import { chiffrerPourCles } from "./chiffrement";
import type { ClesSauvegarde } from "./cles";
import { ecrireFichierAuto } from "./fichier";
import { DOSSIER_SAUVEGARDES_AFFICHE, instantSauvegardeAuto, nomSauvegardeAuto } from "./nom";
import { CLE_REGLAGES_SAUVEGARDE_AUTO, lireReglages, type ReglagesSauvegardeAuto } from "./reglages";
import { sauvegardesASupprimer } from "./rotation";
import { jsonEnTranches, type Ceder } from "./tranches";

export interface DossierSauvegardes {
  ecrire(nomFichier: string, contenu: string): Promise<ResultatDossierSauvegardes<string>>;
  lister(): Promise<ResultatDossierSauvegardes<string[]>>;
  supprimer(nomFichier: string): Promise<ResultatDossierSauvegardes<void>>;
}

export const DOSSIER_HOTE: DossierSauvegardes = { ecrire: ecrireSauvegardeAuto, lister: listerSauvegardesAuto, supprimer: supprimerSauvegardeAuto };

export interface DependancesSauvegardeAuto {
  store: () => Resultat<Store>;
  ceder: Ceder;
  maintenant?: () => Date;
  dossier?: DossierSauvegardes;
}

export interface SauvegardeAuto {
  /** Undefined while not activated (or not read yet). */
  readonly reglages: ReadonlySignal<ReglagesSauvegardeAuto | undefined>;
  readonly enCours: ReadonlySignal<boolean>;
  charger(): Promise<void>;
  /** A backup unless one was already made today (local day). */
  auDeverrouillage(): Promise<void>;
  /** A backup of what the collaborators brought during the sharing. */
  apresPartage(): Promise<void>;
  /**
   * Keeps the keys, with the journal entry "ACTIVATION_SAUVEGARDE_AUTO" in `utilisateur`'s name, and
   * makes the first backup at once; the message to show either way.
   */
  activer(cles: ClesSauvegarde, utilisateur: string): Promise<Resultat<string>>;
  /** Forgets the keys, journalled "DESACTIVATION_SAUVEGARDE_AUTO": turning the backups off is never silent. */
  desactiver(utilisateur: string): Promise<Resultat<void>>;
  /** A backup now, after the one running if any; the path written. */
  sauvegarder(): Promise<Resultat<string>>;
}

const memeJour = (a: Date, b: Date) => a.getFullYear() === b.getFullYear() && a.getMonth() === b.getMonth() && a.getDate() === b.getDate();

export function creerSauvegardeAuto(dependances: DependancesSauvegardeAuto): SauvegardeAuto {
  const maintenant = dependances.maintenant ?? (() => new Date());
  const dossier = dependances.dossier ?? DOSSIER_HOTE;
  const reglages = signal<ReglagesSauvegardeAuto | undefined>(undefined);
  const enCours = signal(false);
  let file: Promise<Resultat<string>> = Promise.resolve({ ok: true, valeur: "" });

  async function lire(store: Store): Promise<Resultat<ReglagesSauvegardeAuto | undefined>> {
    const lu = await store.lireParametre(CLE_REGLAGES_SAUVEGARDE_AUTO);
    return lu.ok ? { ok: true, valeur: lireReglages(lu.valeur) } : lu;
  }

  async function noter(store: Store, maj: (r: ReglagesSauvegardeAuto) => ReglagesSauvegardeAuto): Promise<void> {
    const lu = await lire(store);
    if (!lu.ok || !lu.valeur) return;
    const nouveaux = maj(lu.valeur);
    if ((await store.ecrireParametre(CLE_REGLAGES_SAUVEGARDE_AUTO, nouveaux)).ok) reglages.value = nouveaux;
  }

  // The oldest backups go once a new one is safely written; a file that cannot be removed now is
  // removed at a later backup.
  async function eclaircir(): Promise<void> {
    const noms = await dossier.lister();
    if (!noms.ok) return;
    const datees = noms.valeur.flatMap((nom) => {
      const instant = instantSauvegardeAuto(nom);
      return instant ? [{ nom, instant }] : [];
    });
    for (const nom of sauvegardesASupprimer(datees)) await dossier.supprimer(nom);
  }

  async function executer(): Promise<Resultat<string>> {
    const ouvert = dependances.store();
    if (!ouvert.ok) return ouvert;
    const store = ouvert.valeur;
    const lu = await lire(store);
    if (!lu.ok) return lu;
    if (!lu.valeur) return { ok: false, message: "La sauvegarde automatique n'est pas activée." };
    const instant = maintenant();
    const echouer = async (raison: string): Promise<Resultat<string>> => {
      await noter(store, (r) => ({ ...r, echec: { instant: instant.toISOString(), raison } }));
      return { ok: false, message: raison };
    };
    try {
      const charge = await lireChargeSauvegarde(store, instant);
      if (!charge.ok) return await echouer(charge.message);
      const clair = await jsonEnTranches(charge.valeur, dependances.ceder);
      const fichier = await chiffrerPourCles(clair, lu.valeur.cles, dependances.ceder);
      clair.fill(0);
      const ecrit = await dossier.ecrire(nomSauvegardeAuto(instant), ecrireFichierAuto(fichier));
      if (!ecrit.ok) return await echouer(ecrit.message);
      await noter(store, ({ echec: _passe, ...r }) => ({ ...r, derniere: { instant: instant.toISOString(), chemin: ecrit.valeur } }));
      await eclaircir();
      return ecrit;
    } catch (erreur) {
      return echouer(erreur instanceof Error && erreur.message ? erreur.message : "échec du chiffrement");
    }
  }

  function sauvegarder(): Promise<Resultat<string>> {
    const suivante = file.then(async () => {
      enCours.value = true;
      try {
        return await executer();
      } finally {
        enCours.value = false;
      }
    });
    file = suivante;
    return suivante;
  }

  return {
    reglages,
    enCours,

    async charger() {
      const ouvert = dependances.store();
      if (!ouvert.ok) return;
      const lu = await lire(ouvert.valeur);
      if (lu.ok) reglages.value = lu.valeur;
    },

    async auDeverrouillage() {
      await this.charger();
      const actuels = reglages.value;
      if (!actuels) return;
      if (actuels.derniere && memeJour(new Date(actuels.derniere.instant), maintenant())) return;
      await sauvegarder();
    },

    async apresPartage() {
      await this.charger();
      if (reglages.value) await sauvegarder();
    },

    async activer(cles, utilisateur) {
      const ouvert = dependances.store();
      if (!ouvert.ok) return ouvert;
      const nouveaux: ReglagesSauvegardeAuto = { cles, active_le: maintenant().toISOString() };
      const ecrit = await ouvert.valeur.ecrireParametre(CLE_REGLAGES_SAUVEGARDE_AUTO, nouveaux);
      if (!ecrit.ok) return ecrit;
      reglages.value = nouveaux;
      await ouvert.valeur.append(utilisateur, "ACTIVATION_SAUVEGARDE_AUTO", CLE_REGLAGES_SAUVEGARDE_AUTO, DOSSIER_SAUVEGARDES_AFFICHE);
      const premiere = await sauvegarder();
      return premiere.ok
        ? { ok: true, valeur: `Sauvegarde automatique activée. Première sauvegarde : ${premiere.valeur}` }
        : { ok: false, message: `Sauvegarde automatique activée, mais la première sauvegarde a échoué : ${premiere.message}` };
    },

    async desactiver(utilisateur) {
      const ouvert = dependances.store();
      if (!ouvert.ok) return ouvert;
      const ecrit = await ouvert.valeur.ecrireParametre(CLE_REGLAGES_SAUVEGARDE_AUTO, null);
      if (!ecrit.ok) return ecrit;
      reglages.value = undefined;
      await ouvert.valeur.append(utilisateur, "DESACTIVATION_SAUVEGARDE_AUTO", CLE_REGLAGES_SAUVEGARDE_AUTO, "");
      return ecrit;
    },

    sauvegarder,
  };
}
