// The Wi-Fi sharing of the main device: the server's status, the team message, the invitations
// held in memory, and the pull-and-push cycle that keeps the server's copy of the data current.
// The shell owns one and keeps it for the life of the page: sharing goes on off the team screen.
import { signal, type ReadonlySignal } from "@preact/signals";
import {
  arreterPartageWifi,
  demarrerPartageWifi,
  etatWifiInitial,
  hotePresent,
  lireEtatWifi,
  pousserSnapshotWifi,
  revoquerSessionWifi,
  tirerMutationsWifi,
  type EtatWifi,
  type ObjetJson,
} from "../../bridge";
import type { CompteStocke, ProfilStructure, Resultat, Store } from "../../data";
import { CLE_INVITATIONS, lienInvitation, lireInvitations, type Invitation } from "../../access";
import { lireSnapshot } from "./lectureSnapshot";
import { serialiserSnapshot } from "./snapshot";
import { appliquerMutations } from "./mutationsTirees";
import {
  MESSAGE_ARRET,
  MESSAGE_SANS_HOTE,
  messageAppareilDeconnecte,
  messageDemarrage,
  messageEchecBascule,
  messageEchecDeconnexionAppareil,
  messagePartageDemarre,
  refusSansPartage,
} from "./messages";
import { texte } from "../../data";

export const PERIODE_CYCLE_MS = 2000;
/**
 * Between writing pulled records and pushing: serialising megabytes of records holds the page's
 * thread for a few hundred milliseconds, and the open list showing the collaborator's change
 * comes first.
 */
export const PAUSE_AVANT_POUSSEE_MS = 400;

const ADRESSE_INCONNUE = "le serveur n'a pas donné son adresse.";

/** Runs an action every period until the returned function is called. */
export type Minuterie = (action: () => void, periodeMs: number) => () => void;

export interface DependancesPartage {
  store: () => Resultat<Store>;
  /** The account working on this device; null while none is. */
  utilisateur: () => { identifiant: string; nom_complet?: string } | null;
  /** The organisation profile in use. */
  structure: () => ProfilStructure;
  /** Records changed: the dashboard counts are out of date. */
  recompter: () => void;
  /** Accounts changed in the store: the account lists are out of date. */
  comptesModifies: () => void;
  /** The server stopped: what the collaborators brought now lives only on this device. */
  apresArret?: () => void;
  /** Milliseconds since 1970. */
  horloge?: () => number;
  /** Resolves after that many milliseconds. */
  attendre?: (ms: number) => Promise<void>;
  minuterie?: Minuterie;
}

/** Where invitation links lead, and the news to put before the outcome when sharing was started for them. */
export interface AdresseInvitations {
  urlBase: string;
  /** Empty when sharing was already on. */
  annonce: string;
}

export interface Partage {
  readonly etat: ReadonlySignal<EtatWifi>;
  /** The team message shown in the sharing card. */
  readonly message: ReadonlySignal<string>;
  /** Newest first, as stored. */
  readonly invitations: ReadonlySignal<readonly Invitation[]>;
  readonly invitationAffichee: ReadonlySignal<Invitation | null>;
  maintenant(): number;
  /**
   * Loads the stored invitations and, with a host, the status of a server still running, then
   * takes the collaborators' changes the host kept since the last run, sharing on or off.
   */
  demarrer(): Promise<void>;
  /** Starts or stops the server, with its journal entry and message. */
  basculer(): Promise<void>;
  /** One pull-and-push; a call while one runs joins it. */
  cycle(): Promise<void>;
  /** A record changed on this device: the server hears of it now rather than at the next tick. */
  changementLocal(): Promise<void>;
  /** A cycle whose push is not skipped, after the one running if any; nothing while sharing is off. */
  pousser(): Promise<void>;
  /** Ends that device's session; the account may sign in again until it is revoked. */
  deconnecterAppareil(session: ObjetJson): Promise<void>;
  /** The server's address while it runs, else empty. */
  baseAdresse(): string;
  /**
   * The base of invitation links, which is the server's address: a phone can open no other.
   * Sharing is started first when it is off; when it cannot start, the refusal to show.
   */
  adresseInvitations(): Promise<Resultat<AdresseInvitations>>;
  definirMessage(texte: string): void;
  /** Stores the list (newest first) and keeps it in memory. */
  enregistrerInvitations(liste: readonly Invitation[]): Promise<Resultat<void>>;
  afficherInvitation(invitation: Invitation | null): void;
}

const minuterieFenetre: Minuterie = (action, periodeMs) => {
  const id = setInterval(action, periodeMs);
  return () => clearInterval(id);
};

export function creerPartage(deps: DependancesPartage): Partage {
  const horloge = deps.horloge ?? (() => Date.now());
  const attendre = deps.attendre ?? ((ms: number) => new Promise<void>((r) => setTimeout(r, ms)));
  const minuterie = deps.minuterie ?? minuterieFenetre;

  const etat = signal<EtatWifi>(etatWifiInitial());
  const message = signal("");
  const invitations = signal<readonly Invitation[]>([]);
  const invitationAffichee = signal<Invitation | null>(null);

  let arretCycle: (() => void) | undefined;
  let cycleEnCours: Promise<void> | undefined;
  let pousseeDemandee = false;
  let ticEnAttente = false;
  let basculeEnCours: Promise<unknown> | undefined;
  /** The store's write generation that the server's copy reflects; undefined: unknown. */
  let generationPoussee: number | undefined;

  const utilisateur = () => deps.utilisateur()?.identifiant ?? "";

  function suivreCycle(): void {
    if (etat.value.actif && !arretCycle) arretCycle = minuterie(tic, PERIODE_CYCLE_MS);
    if (!etat.value.actif && arretCycle) {
      arretCycle();
      arretCycle = undefined;
    }
  }

  function definirEtat(nouveau: EtatWifi): void {
    etat.value = nouveau;
    suivreCycle();
  }

  async function journaliser(action: string, cible: string, details: string): Promise<void> {
    const ouvert = deps.store();
    if (!ouvert.ok) return;
    const store = ouvert.valeur;
    const avant = store.generation();
    const ecrit = await store.append(utilisateur(), action, cible, details);
    // The journal is not shared: when this entry is the only write since the last push, the
    // server's copy is still current and the next cycle need not push it again.
    if (ecrit.ok && generationPoussee === avant && store.generation() === avant + 1) generationPoussee = avant + 1;
  }

  async function pousserDepuis(store: Store): Promise<void> {
    // Read before the snapshot: a write landing while it is built shows as a change next time.
    const generation = store.generation();
    const snapshot = await lireSnapshot(store, { structure: deps.structure(), invitations: invitations.value });
    if (!snapshot.ok || !etat.value.actif) return;
    const poussee = await pousserSnapshotWifi(serialiserSnapshot(snapshot.valeur));
    if (!poussee.ok) return;
    generationPoussee = generation;
    if (etat.value.actif) etat.value = { ...etat.value, revision: poussee.revision };
  }

  async function executerCycle(): Promise<void> {
    const ouvert = deps.store();
    if (!ouvert.ok) return;
    const store = ouvert.valeur;
    const tirage = await tirerMutationsWifi();
    if (!tirage.ok) return;
    const appliquees = await appliquerMutations(store, tirage.mutations);
    const comptesRecus = tirage.comptes_maj !== null && tirage.comptes_maj.length > 0;
    if (comptesRecus) {
      for (const compte of tirage.comptes_maj ?? []) {
        if (texte(compte["id"]) !== "") await store.enregistrerCompte(compte as CompteStocke);
      }
      deps.comptesModifies();
    }
    if (tirage.invitations_maj !== null) {
      invitations.value = lireInvitations(tirage.invitations_maj);
      await store.ecrireMeta(CLE_INVITATIONS, tirage.invitations_maj);
    }
    if (appliquees > 0) deps.recompter();
    if (!etat.value.actif) return;
    etat.value = { ...etat.value, sessions: tirage.sessions, revision: tirage.revision };

    const forcee = pousseeDemandee;
    pousseeDemandee = false;
    const rienRecu = tirage.mutations.length === 0 && !comptesRecus && tirage.invitations_maj === null;
    // An unchanged store and an empty pull would push the very copy the server holds.
    if (!forcee && rienRecu && store.generation() === generationPoussee) return;
    if (appliquees > 0) await attendre(PAUSE_AVANT_POUSSEE_MS);
    await pousserDepuis(store);
  }

  // A cycle that pushed megabytes can outlast the period: the tick it covered runs as soon as it
  // ends, rather than leaving collaborators' changes waiting for the tick after.
  function tic(): void {
    if (cycleEnCours) ticEnAttente = true;
    else void cycle();
  }

  function cycle(): Promise<void> {
    if (!cycleEnCours && !etat.value.actif) return Promise.resolve();
    return lancerCycle();
  }

  /** Sharing off, the cycle only pulls and applies: there is no server copy to push. */
  function lancerCycle(): Promise<void> {
    if (cycleEnCours) return cycleEnCours;
    const courant = executerCycle()
      .catch(() => undefined)
      .then(() => {
        cycleEnCours = undefined;
        if (ticEnAttente) {
          ticEnAttente = false;
          void cycle();
        }
      });
    cycleEnCours = courant;
    return courant;
  }

  async function demarrerServeur(): Promise<Resultat<EtatWifi>> {
    const ouvert = deps.store();
    if (!ouvert.ok) return ouvert;
    const generation = ouvert.valeur.generation();
    const snapshot = await lireSnapshot(ouvert.valeur, { structure: deps.structure(), invitations: invitations.value });
    if (!snapshot.ok) return snapshot;
    const demarrage = await demarrerPartageWifi(serialiserSnapshot(snapshot.valeur));
    if (!demarrage.ok) return demarrage;
    generationPoussee = generation;
    definirEtat(demarrage.etat);
    const affichee = invitationAffichee.value;
    if (affichee) invitationAffichee.value = { ...affichee, lien_local: lienInvitation(demarrage.etat.url_base, affichee.code) };
    await journaliser("DEMARRAGE_WIFI_LOCAL", demarrage.etat.url_base, "actif");
    return { ok: true, valeur: demarrage.etat };
  }

  async function arreterServeur(): Promise<Resultat<void>> {
    const arret = await arreterPartageWifi();
    if (!arret.ok) return arret;
    definirEtat(etatWifiInitial());
    generationPoussee = undefined;
    await journaliser("ARRET_WIFI_LOCAL", "serveur_lan", "arrete");
    deps.apresArret?.();
    return { ok: true, valeur: undefined };
  }

  /** One start or stop at a time: a second one asked meanwhile waits for it and sees its outcome. */
  async function exclusif<T>(action: () => Promise<T>): Promise<T> {
    while (basculeEnCours) await basculeEnCours.catch(() => undefined);
    const courant = action();
    basculeEnCours = courant;
    try {
      return await courant;
    } finally {
      basculeEnCours = undefined;
    }
  }

  const adresseServeur = () => (etat.value.actif ? etat.value.url_base : "");

  return {
    etat,
    message,
    invitations,
    invitationAffichee,
    maintenant: horloge,

    async demarrer() {
      const ouvert = deps.store();
      if (ouvert.ok) {
        const lu = await ouvert.valeur.lireMeta(CLE_INVITATIONS);
        if (lu.ok) invitations.value = lireInvitations(lu.valeur);
      }
      if (!hotePresent()) return;
      definirEtat(await lireEtatWifi());
      await lancerCycle();
    },

    async basculer() {
      if (!hotePresent()) {
        message.value = MESSAGE_SANS_HOTE;
        return;
      }
      if (basculeEnCours) return;
      await exclusif(async () => {
        if (etat.value.actif) {
          const arret = await arreterServeur();
          message.value = arret.ok ? MESSAGE_ARRET : messageEchecBascule(arret.message);
        } else {
          const demarrage = await demarrerServeur();
          message.value = demarrage.ok ? messageDemarrage(demarrage.valeur.url_base) : messageEchecBascule(demarrage.message);
        }
      });
    },

    cycle,

    changementLocal: () => cycle(),

    async pousser() {
      if (!etat.value.actif) return;
      pousseeDemandee = true;
      if (cycleEnCours) await cycleEnCours;
      await cycle();
    },

    async deconnecterAppareil(session) {
      const token = texte(session["token"]);
      const libelle = `${texte(session["identifiant"])} (${texte(session["device_label"])})`;
      const revocation = await revoquerSessionWifi(token);
      if (!revocation.ok) {
        message.value = messageEchecDeconnexionAppareil(revocation.message);
        return;
      }
      // The action's name stays as journals already written and their readers know it.
      await journaliser("REVOCATION_APPAREIL_WIFI", libelle, token.slice(0, 10));
      etat.value = { ...etat.value, sessions: etat.value.sessions.filter((s) => s["token"] !== token) };
      message.value = messageAppareilDeconnecte(libelle);
    },

    baseAdresse: adresseServeur,

    async adresseInvitations() {
      if (!hotePresent()) return { ok: false, message: refusSansPartage(MESSAGE_SANS_HOTE) };
      return exclusif(async (): Promise<Resultat<AdresseInvitations>> => {
        const dejaActif = etat.value.actif;
        const demarrage = dejaActif ? { ok: true as const, valeur: etat.value } : await demarrerServeur();
        if (!demarrage.ok) return { ok: false, message: refusSansPartage(demarrage.message) };
        const urlBase = demarrage.valeur.url_base;
        if (urlBase === "") return { ok: false, message: refusSansPartage(ADRESSE_INCONNUE) };
        return { ok: true, valeur: { urlBase, annonce: dejaActif ? "" : messagePartageDemarre(urlBase) } };
      });
    },

    definirMessage(texteMessage) {
      message.value = texteMessage;
    },

    async enregistrerInvitations(liste) {
      const ouvert = deps.store();
      if (!ouvert.ok) return ouvert;
      const ecrit = await ouvert.valeur.ecrireMeta(CLE_INVITATIONS, liste);
      if (ecrit.ok) invitations.value = [...liste];
      return ecrit;
    },

    afficherInvitation(invitation) {
      invitationAffichee.value = invitation;
    },
  };
}
