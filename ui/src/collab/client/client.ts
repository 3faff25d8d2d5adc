// The collaborator client: the signed-in account, the shared tables read from the main device,
// the offline queue, and the operations that move between them. Clock, timers, page events and
// `fetch` are given, so tests drive it without waiting.
import { batch, signal, type ReadonlySignal } from "@preact/signals";
import { lireCompte, type Compte } from "../../access";
import type { ReponseServeur } from "../../access/rejoindre/contrat";
import { nouvelUuid, PROFIL_STRUCTURE_DEFAUT, profilSurDefauts, TABLES_MODULES, type Enregistrement, type MagasinTexte, type ProfilStructure } from "../../data";
import { fileConflits as fileParDefaut, versionDe, type ChoixConflit, type Conflit, type FileConflits } from "../../safety/conflits";
import { creerAppels, type AppelsServeur, type Recuperer } from "./appels";
import { conclureDetection, infoNecessaire, type InfoCollaborateur, type Page } from "./detection";
import {
  ajouterEnFile,
  appliquerFile,
  appliquerMutation,
  ecrireFile,
  lireFile,
  resteApresEnvoi,
  retirerUpsertsDe,
  type MutationEnFile,
  type Tables,
} from "./fileHorsLigne";
import { MESSAGES } from "./messages";
import { estObjet, texte } from "../../data";

export const PERIODE_SYNCHRONISATION_MS = 4000;
export const PERIODE_VEILLE_MS = 15_000;
export const INACTIVITE_MAX_MS = 300_000;

/** What the page offers the client: its events and whether it is hidden. */
export interface EnvironnementPage {
  ecouter(evenement: "pointerdown" | "keydown" | "visibilitychange", action: () => void): void;
  estCachee(): boolean;
}

export interface DependancesClient {
  recuperer: Recuperer;
  session: MagasinTexte;
  preferences: MagasinTexte;
  maintenant: () => number;
  /** Runs `action` every `periodeMs`; gives the way to stop it. */
  repeter: (action: () => void, periodeMs: number) => () => void;
  page: EnvironnementPage;
  conflits?: FileConflits;
}

export type DemandeMutation =
  | { type: "upsert"; table: string; record: Enregistrement; base_version?: number }
  | { type: "delete"; table: string; id: string };

export interface ResultatMutation {
  ok: boolean;
  message: string;
  record?: Enregistrement;
  horsLigne?: boolean;
  conflit?: boolean;
}

export interface ClientCollaborateur {
  readonly info: ReadonlySignal<InfoCollaborateur>;
  readonly compte: ReadonlySignal<Compte | null>;
  readonly structure: ReadonlySignal<ProfilStructure>;
  readonly tables: ReadonlySignal<Tables>;
  readonly enLigne: ReadonlySignal<boolean>;
  readonly file: ReadonlySignal<readonly MutationEnFile[]>;
  /** Shown by the join screen: why the last session ended. */
  readonly message: ReadonlySignal<string>;
  readonly appels: AppelsServeur;
  detecter(page: Page): Promise<InfoCollaborateur>;
  /** With a token kept by this tab, the session goes on; otherwise the join screen. */
  demarrer(): Promise<void>;
  /** The join screen signed in: `reponse` is the login answer. */
  connecte(reponse: ReponseServeur): Promise<void>;
  rafraichir(): Promise<void>;
  envoyerFile(): Promise<void>;
  /** The periodic work, at once: the queue when it holds something, else a refresh. */
  synchroniser(): Promise<void>;
  soumettre(demande: DemandeMutation): Promise<ResultatMutation>;
  /** Whether this operation still waits in the queue (it never reached the main device). */
  enAttente(opUuid: string): boolean;
  resoudreConflit(conflit: Conflit, choix: ChoixConflit): Promise<boolean>;
  deconnecter(): Promise<void>;
}

const INFO_VIDE: InfoCollaborateur = { estSecondaire: false, app_nom: "", app_version: "", structure_nom: "", revision: 0, inviteParam: "" };

function tablesDuServeur(brutes: unknown): Tables {
  const source = estObjet(brutes) ? brutes : {};
  const tables: Record<string, Enregistrement[]> = {};
  for (const table of TABLES_MODULES) {
    const lues = source[table];
    tables[table] = Array.isArray(lues) ? (lues.filter((e) => estObjet(e) && typeof e.id === "string") as Enregistrement[]) : [];
  }
  return tables;
}

export function creerClient(dependances: DependancesClient): ClientCollaborateur {
  const { preferences, maintenant } = dependances;
  const conflits = dependances.conflits ?? fileParDefaut;
  const appels = creerAppels(dependances.recuperer, dependances.session);

  const info = signal<InfoCollaborateur>(INFO_VIDE);
  const compte = signal<Compte | null>(null);
  const structure = signal<ProfilStructure>({ ...PROFIL_STRUCTURE_DEFAUT });
  const tables = signal<Tables>(tablesDuServeur({}));
  const enLigne = signal(true);
  const file = signal<readonly MutationEnFile[]>(lireFile(preferences));
  const message = signal("");

  let jeton = "";
  let derniereActivite = maintenant();
  let cacheeDepuis: number | null = null;
  let arrets: Array<() => void> = [];
  let cycleEnCours = false;
  let ecouteInstallee = false;
  // The screens reload their lists when the tables change: an unchanged revision with the same
  // queue on top gives them nothing new to draw.
  let dejaLu: { revision: unknown; file: readonly MutationEnFile[]; tables: Tables } | null = null;

  function changerFile(nouvelle: readonly MutationEnFile[]): void {
    file.value = nouvelle;
    ecrireFile(preferences, nouvelle);
  }

  function arreterMinuteries(): void {
    for (const arreter of arrets) arreter();
    arrets = [];
  }

  // Revocation, expiry, idleness or the user's choice: back to the join screen with the reason.
  function oublierSession(raison: string): void {
    arreterMinuteries();
    jeton = "";
    dejaLu = null;
    batch(() => {
      compte.value = null;
      tables.value = tablesDuServeur({});
      message.value = raison;
    });
  }

  function revoquer(reponse: ReponseServeur, defaut: string): void {
    appels.oublierJeton();
    oublierSession(texte(reponse.erreur) || defaut);
  }

  async function fermer(raison: string): Promise<void> {
    const ancien = jeton;
    oublierSession(raison);
    await appels.deconnexion(ancien);
  }

  function prendreEtat(reponse: ReponseServeur): void {
    batch(() => {
      if (estObjet(reponse.structure)) structure.value = profilSurDefauts(reponse.structure);
      const lu = lireCompte(reponse.compte);
      if (lu) compte.value = lu;
      if (reponse.tables === undefined) return;
      const inchange = dejaLu !== null && typeof reponse.revision === "number" && dejaLu.revision === reponse.revision && dejaLu.file === file.value && dejaLu.tables === tables.value;
      if (!inchange) tables.value = appliquerFile(tablesDuServeur(reponse.tables), file.value);
      dejaLu = { revision: reponse.revision, file: file.value, tables: tables.value };
    });
  }

  function ajouterConflit(local: Enregistrement, table: string, current: unknown): void {
    if (!estObjet(current) || typeof current.id !== "string") return;
    conflits.ajouter([{ id: local.id, table, local, distant: current as Conflit["distant"], source: "wifi" }]);
  }

  function marquerActivite(): void {
    derniereActivite = maintenant();
  }

  function surveiller(): void {
    arreterMinuteries();
    marquerActivite();
    arrets.push(
      dependances.repeter(() => void cycle(), PERIODE_SYNCHRONISATION_MS),
      dependances.repeter(() => {
        if (jeton && maintenant() - derniereActivite >= INACTIVITE_MAX_MS) void fermer(MESSAGES.inactif);
      }, PERIODE_VEILLE_MS),
    );
  }

  function ecouterPage(): void {
    if (ecouteInstallee) return;
    ecouteInstallee = true;
    dependances.page.ecouter("pointerdown", marquerActivite);
    dependances.page.ecouter("keydown", marquerActivite);
    dependances.page.ecouter("visibilitychange", () => {
      if (dependances.page.estCachee()) {
        cacheeDepuis = maintenant();
        return;
      }
      const depuis = cacheeDepuis;
      cacheeDepuis = null;
      if (jeton && depuis !== null && maintenant() - depuis >= INACTIVITE_MAX_MS) void fermer(MESSAGES.inactifCache);
    });
  }

  function ouvrirSession(nouveauJeton: string, reponse: ReponseServeur): void {
    jeton = nouveauJeton;
    message.value = "";
    prendreEtat(reponse);
    ecouterPage();
    surveiller();
  }

  async function rafraichir(): Promise<void> {
    if (!jeton) return;
    const demande = jeton;
    const reponse = await appels.snapshot(demande);
    // A session ended while the answer travelled: what it brings belongs to nobody now.
    if (jeton !== demande) return;
    if (reponse.revoque === true) {
      revoquer(reponse, MESSAGES.revoqueRafraichissement);
      return;
    }
    if (reponse.ok !== true) {
      enLigne.value = false;
      return;
    }
    enLigne.value = true;
    if (reponse.inchange !== true) prendreEtat(reponse);
  }

  async function envoyerFile(): Promise<void> {
    if (!jeton) return;
    const demande = jeton;
    const envoyees = file.value;
    let indexHorsLigne: number | null = null;
    for (const [index, mutation] of envoyees.entries()) {
      // Signed out meanwhile: the rest waits, whole, for the next session.
      if (jeton !== demande) return;
      const reponse = await appels.mutate(demande, mutation, false);
      if (reponse.revoque === true) {
        revoquer(reponse, MESSAGES.revoqueEnvoi);
        return;
      }
      if (reponse.horsLigne === true) {
        enLigne.value = false;
        indexHorsLigne = index;
        break;
      }
      if (reponse.conflit === true && mutation.type === "upsert") ajouterConflit(mutation.record, mutation.table, reponse.current);
    }
    // Changes made while the queue was being sent were never part of it: they stay, after the rest.
    const ajoutees = file.value.filter((m) => !envoyees.includes(m));
    changerFile([...resteApresEnvoi(envoyees, indexHorsLigne), ...ajoutees]);
    if (file.value.length === 0) await rafraichir();
  }

  async function synchroniser(): Promise<void> {
    if (file.value.length > 0) await envoyerFile();
    else await rafraichir();
  }

  // A cycle still waiting on a slow answer is not doubled by the next tick.
  async function cycle(): Promise<void> {
    if (cycleEnCours || !jeton) return;
    cycleEnCours = true;
    try {
      await synchroniser();
    } finally {
      cycleEnCours = false;
    }
  }

  return {
    info,
    compte,
    structure,
    tables,
    enLigne,
    file,
    message,
    appels,

    async detecter(page) {
      const reponse = infoNecessaire(page) ? await appels.info() : null;
      info.value = conclureDetection(page, reponse);
      return info.value;
    },

    async demarrer() {
      const stocke = appels.jetonStocke();
      if (!stocke) return;
      const reponse = await appels.snapshot(stocke);
      if (reponse.ok === true && lireCompte(reponse.compte)) {
        ouvrirSession(stocke, reponse);
        return;
      }
      appels.oublierJeton();
      message.value = texte(reponse.erreur);
    },

    async connecte(reponse) {
      const nouveau = texte(reponse.token);
      if (nouveau === "" || !lireCompte(reponse.compte)) return;
      ouvrirSession(nouveau, reponse);
      await rafraichir();
    },

    rafraichir,
    envoyerFile,
    synchroniser,

    async soumettre(demande) {
      if (!jeton) return { ok: false, message: MESSAGES.sessionNonActive };
      const cree_le = new Date(maintenant()).toISOString();
      const opUuid = demande.type === "upsert" && typeof demande.record.op_uuid === "string" && demande.record.op_uuid !== "" ? demande.record.op_uuid : nouvelUuid();
      const mutation: MutationEnFile =
        demande.type === "upsert"
          ? { op_uuid: opUuid, type: "upsert", table: demande.table, record: demande.record, ...(demande.base_version !== undefined ? { base_version: demande.base_version } : {}), cree_le }
          : { op_uuid: opUuid, type: "delete", table: demande.table, id: demande.id, cree_le };
      const reponse = await appels.mutate(jeton, mutation, false);
      if (reponse.revoque === true) {
        revoquer(reponse, MESSAGES.revoqueMutation);
        return { ok: false, message: message.value };
      }
      if (reponse.horsLigne === true) {
        batch(() => {
          enLigne.value = false;
          changerFile(ajouterEnFile(file.value, mutation));
          tables.value = appliquerMutation(tables.value, mutation);
        });
        return { ok: true, horsLigne: true, message: MESSAGES.horsLigne, ...(mutation.type === "upsert" ? { record: mutation.record } : {}) };
      }
      if (reponse.conflit === true && estObjet(reponse.current) && mutation.type === "upsert") {
        ajouterConflit(mutation.record, mutation.table, reponse.current);
        return { ok: false, conflit: true, message: MESSAGES.conflit };
      }
      if (reponse.ok === true) {
        enLigne.value = true;
        await rafraichir();
        const stocke = estObjet(reponse.record) ? (reponse.record as Enregistrement) : mutation.type === "upsert" ? mutation.record : undefined;
        return { ok: true, message: "", ...(stocke ? { record: stocke } : {}) };
      }
      return { ok: false, message: texte(reponse.erreur) || MESSAGES.refus };
    },

    enAttente: (opUuid) => file.value.some((m) => m.op_uuid === opUuid),

    async resoudreConflit(conflit, choix) {
      if (!jeton) return false;
      if (choix === "local") {
        const local = conflit.local as Enregistrement;
        const renvoi = {
          op_uuid: nouvelUuid(),
          type: "upsert",
          table: conflit.table,
          record: local,
          base_version: versionDe(conflit.distant),
          cree_le: new Date(maintenant()).toISOString(),
        };
        const reponse = await appels.mutate(jeton, renvoi, true);
        if (reponse.revoque === true) {
          revoquer(reponse, MESSAGES.revoqueMutation);
          return false;
        }
        // The local version is kept only once the main device has it: until then the choice stays open.
        if (reponse.ok !== true) {
          if (reponse.horsLigne === true) enLigne.value = false;
          return false;
        }
      }
      changerFile(retirerUpsertsDe(file.value, conflit.table, conflit.id));
      await rafraichir();
      return true;
    },

    deconnecter: () => fermer(MESSAGES.deconnexion),
  };
}
