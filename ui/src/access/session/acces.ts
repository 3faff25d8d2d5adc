// Access state of the main device: the accounts, the current account, locked or not, and the
// operations that move between first start, locked and unlocked.
import { computed, signal, type ReadonlySignal } from "@preact/signals";
import type { MagasinTexte, ProfilStructure, Store } from "../../data";
import { effacerProgression, type ProgressionAssistant } from "../assistant/progression";
import { lireComptes, type Compte } from "../comptes/compte";
import { droitsDe, type Droits } from "../comptes/droits";
import { hacherSecret } from "../comptes/hachage";
import { verifierPin, type ResultatVerificationPin } from "../deverrouillage/verification";
import { environnementPage, SurveillanceVerrou, type EnvironnementSurveillance } from "../verrouillage/surveillance";
import { deciderDemarrage } from "./demarrage";
import { ecrireMarqueur, lireMarqueur, retirerMarqueur } from "./marqueur";
import { creerProprietaire, type Hacheur } from "./proprietaire";

/** "chargement" until the accounts are read; then one of the three faces of the main device. */
export type EtatAcces = "chargement" | "assistant" | "verrouille" | "deverrouille";

export interface OptionsAcces {
  store: Store;
  session: MagasinTexte;
  preferences: MagasinTexte;
  hacher?: Hacheur;
  environnement?: EnvironnementSurveillance;
  maintenant?: () => Date;
  /**
   * After every unlock (PIN or owner creation): the shell shows the dashboard and recounts.
   * `precedent` is the account current before it (kept through the lock), null on a fresh start.
   */
  apresDeverrouillage?: (compte: Compte, precedent: Compte | null) => void;
  /** Just before a lock hides the workspace. */
  avantVerrouillage?: () => void;
  /** The owner's creation stored a new organisation profile. */
  surStructure?: (structure: ProfilStructure) => void;
}

export interface Acces {
  readonly etat: ReadonlySignal<EtatAcces>;
  readonly comptes: ReadonlySignal<readonly Compte[]>;
  readonly compteCourant: ReadonlySignal<Compte | null>;
  readonly droits: ReadonlySignal<Droits>;
  /** Shown on the unlock screen. */
  readonly raison: ReadonlySignal<string>;
  demarrer(): Promise<{ ok: boolean; message: string }>;
  rechargerComptes(): Promise<void>;
  creerProprietaire(champs: ProgressionAssistant, pin: string): Promise<{ ok: boolean; message: string }>;
  deverrouiller(identifiant: string, pin: string): Promise<ResultatVerificationPin>;
  verrouiller(raison: string): void;
  /**
   * An account signed in through the main device's Wi-Fi server: its rights apply in this
   * browser, which keeps no PIN, no marker and no lock watch of its own. Null when it signs out.
   */
  adopterCompte(compte: Compte | null): void;
}

export function creerAcces(options: OptionsAcces): Acces {
  const etat = signal<EtatAcces>("chargement");
  const comptes = signal<readonly Compte[]>([]);
  const compteCourant = signal<Compte | null>(null);
  const raison = signal("");
  const droits = computed(() => droitsDe(compteCourant.value?.role));
  const hacher = options.hacher ?? ((secret: string, sel: string) => hacherSecret(secret, sel));

  const surveillance = new SurveillanceVerrou(options.environnement ?? environnementPage(), (motif) => verrouiller(motif));

  async function lire(): Promise<{ ok: true; comptes: Compte[] } | { ok: false; message: string }> {
    const lus = await options.store.listerComptes();
    return lus.ok ? { ok: true, comptes: lireComptes(lus.valeur) } : lus;
  }

  function ouvrir(compte: Compte): void {
    const precedent = compteCourant.value;
    ecrireMarqueur(options.session, compte.id);
    compteCourant.value = compte;
    raison.value = "";
    etat.value = "deverrouille";
    surveillance.demarrer();
    options.apresDeverrouillage?.(compte, precedent);
  }

  function verrouiller(motif: string): void {
    if (etat.value !== "deverrouille" || !compteCourant.value) return;
    options.avantVerrouillage?.();
    surveillance.arreter();
    retirerMarqueur(options.session);
    raison.value = motif;
    etat.value = "verrouille";
  }

  return {
    etat,
    comptes,
    compteCourant,
    droits,
    raison,

    async demarrer() {
      const lus = await lire();
      if (!lus.ok) {
        // Without readable accounts nothing may open: the unlock screen says why.
        etat.value = "verrouille";
        raison.value = lus.message;
        return { ok: false, message: lus.message };
      }
      comptes.value = lus.comptes;
      const decision = deciderDemarrage(lus.comptes, lireMarqueur(options.session));
      if (decision.etat === "deverrouille") {
        compteCourant.value = decision.compte;
        etat.value = "deverrouille";
        surveillance.demarrer();
      } else if (decision.etat === "verrouille") {
        raison.value = decision.raison;
        etat.value = "verrouille";
      } else {
        etat.value = "assistant";
      }
      return { ok: true, message: "" };
    },

    async rechargerComptes() {
      const lus = await lire();
      if (!lus.ok) return;
      comptes.value = lus.comptes;
      const courant = compteCourant.value && lus.comptes.find((c) => c.id === compteCourant.value?.id);
      if (courant) compteCourant.value = courant;
    },

    async creerProprietaire(champs, pin) {
      const resultat = await creerProprietaire(options.store, champs, pin, { hacher, maintenant: options.maintenant });
      if (!resultat.ok) {
        // A set-up finished meanwhile in another tab leaves an account: unlock it then. Any other
        // failure wrote nothing, and the assistant stays with its fields.
        const lus = await lire();
        if (lus.ok && lus.comptes.length > 0) {
          comptes.value = lus.comptes;
          raison.value = resultat.message;
          etat.value = "verrouille";
          effacerProgression(options.preferences);
        }
        return { ok: false, message: resultat.message };
      }
      comptes.value = [resultat.compte];
      options.surStructure?.(resultat.structure);
      ouvrir(resultat.compte);
      effacerProgression(options.preferences);
      return { ok: true, message: "" };
    },

    async deverrouiller(identifiant, pin) {
      // Checked against the table as it is now: since the screen opened, an account may have been
      // revoked, or its PIN changed from a browser.
      const lus = await lire();
      if (!lus.ok) return { ok: false, message: lus.message, pinErrone: false };
      comptes.value = lus.comptes;
      const resultat = await verifierPin(lus.comptes, identifiant, pin, hacher);
      if (resultat.ok) ouvrir(resultat.compte);
      return resultat;
    },

    verrouiller,

    adopterCompte(compte) {
      compteCourant.value = compte;
      comptes.value = compte ? [compte] : [];
      etat.value = compte ? "deverrouille" : "chargement";
    },
  };
}
