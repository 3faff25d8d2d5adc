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
import { CLE_INVITATIONS, lienInvitation, lireInvitations, messageAppareilRevoque, type Invitation } from "../../access";
import { lireSnapshot } from "./lectureSnapshot";
import { serialiserSnapshot } from "./snapshot";
import { appliquerMutations } from "./mutationsTirees";
import {
  MESSAGE_ARRET,
  MESSAGE_SANS_HOTE,
  messageDemarrage,
  messageEchecBascule,
  messageEchecRevocationAppareil,
} from "./messages";
import { texte } from "../../data";

export const PERIODE_CYCLE_MS = 2000;
/**
 * Between writing pulled records and pushing: serialising megabytes of records holds the page's
 * thread for a few hundred milliseconds, and the open list showing the collaborator's change
 * comes first.
 */
export const PAUSE_AVANT_POUSSEE_MS = 400;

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
  /** Milliseconds since 1970. */
  horloge?: () => number;
  /** Resolves after that many milliseconds. */
  attendre?: (ms: number) => Promise<void>;
  minuterie?: Minuterie;
  /** The page's own origin, the base of invitation links while no server runs. */
  origine?: () => string;
}

export interface Partage {
  readonly etat: ReadonlySignal<EtatWifi>;
  /** The team message shown in the sharing card. */
  readonly message: ReadonlySignal<string>;
  /** Newest first, as stored. */
  readonly invitations: ReadonlySignal<readonly Invitation[]>;
  readonly invitationAffichee: ReadonlySignal<Invitation | null>;
  maintenant(): number;
  /** Loads the stored invitations and, with a host, the status of a server still running. */
  demarrer(): Promise<void>;
  /** Starts or stops the server, with its journal entry and message. */
  basculer(): Promise<void>;
  /** One pull-and-push; a call while one runs joins it. */
  cycle(): Promise<void>;
  /** A record changed on this device: the server hears of it now rather than at the next tick. */
  changementLocal(): Promise<void>;
  /** A cycle whose push is not skipped, after the one running if any; nothing while sharing is off. */
  pousser(): Promise<void>;
  revoquerAppareil(session: ObjetJson): Promise<void>;
  /** The base of invitation links: the server's address while it runs, else the page's origin. */
  baseAdresse(): string;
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
  const origine = deps.origine ?? (() => (typeof location === "undefined" ? "" : location.origin));

  const etat = signal<EtatWifi>(etatWifiInitial());
  const message = signal("");
  const invitations = signal<readonly Invitation[]>([]);
  const invitationAffichee = signal<Invitation | null>(null);

  let arretCycle: (() => void) | undefined;
  let cycleEnCours: Promise<void> | undefined;
  let pousseeDemandee = false;
  let ticEnAttente = false;
  let basculeEnCours = false;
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
    if (cycleEnCours) return cycleEnCours;
    if (!etat.value.actif) return Promise.resolve();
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

  async function demarrerServeur(): Promise<void> {
    const ouvert = deps.store();
    if (!ouvert.ok) {
      message.value = messageEchecBascule(ouvert.message);
      return;
    }
    const generation = ouvert.valeur.generation();
    const snapshot = await lireSnapshot(ouvert.valeur, { structure: deps.structure(), invitations: invitations.value });
    if (!snapshot.ok) {
      message.value = messageEchecBascule(snapshot.message);
      return;
    }
    const demarrage = await demarrerPartageWifi(serialiserSnapshot(snapshot.valeur));
    if (!demarrage.ok) {
      message.value = messageEchecBascule(demarrage.message);
      return;
    }
    generationPoussee = generation;
    definirEtat(demarrage.etat);
    const affichee = invitationAffichee.value;
    if (affichee) invitationAffichee.value = { ...affichee, lien_local: lienInvitation(demarrage.etat.url_base, affichee.code) };
    await journaliser("DEMARRAGE_WIFI_LOCAL", demarrage.etat.url_base, "actif");
    message.value = messageDemarrage(demarrage.etat.url_base);
  }

  async function arreterServeur(): Promise<void> {
    const arret = await arreterPartageWifi();
    if (!arret.ok) {
      message.value = messageEchecBascule(arret.message);
      return;
    }
    definirEtat(etatWifiInitial());
    generationPoussee = undefined;
    await journaliser("ARRET_WIFI_LOCAL", "serveur_lan", "arrete");
    message.value = MESSAGE_ARRET;
  }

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
      if (hotePresent()) definirEtat(await lireEtatWifi());
    },

    async basculer() {
      if (!hotePresent()) {
        message.value = MESSAGE_SANS_HOTE;
        return;
      }
      if (basculeEnCours) return;
      basculeEnCours = true;
      try {
        await (etat.value.actif ? arreterServeur() : demarrerServeur());
      } finally {
        basculeEnCours = false;
      }
    },

    cycle,

    changementLocal: () => cycle(),

    async pousser() {
      if (!etat.value.actif) return;
      pousseeDemandee = true;
      if (cycleEnCours) await cycleEnCours;
      await cycle();
    },

    async revoquerAppareil(session) {
      const token = texte(session["token"]);
      const libelle = `${texte(session["identifiant"])} (${texte(session["device_label"])})`;
      const revocation = await revoquerSessionWifi(token);
      if (!revocation.ok) {
        message.value = messageEchecRevocationAppareil(revocation.message);
        return;
      }
      await journaliser("REVOCATION_APPAREIL_WIFI", libelle, token.slice(0, 10));
      etat.value = { ...etat.value, sessions: etat.value.sessions.filter((s) => s["token"] !== token) };
      message.value = messageAppareilRevoque(libelle);
    },

    baseAdresse() {
      const { actif, url_base } = etat.value;
      return actif && url_base !== "" ? url_base : origine();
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
