// The collaborator client: the signed-in account, the shared tables read from the main device,
// the account's offline queue, and the operations that move between them. Clock, timers, page
// events and `fetch` are given, so tests drive it without waiting.
import { signal, type ReadonlySignal } from "@preact/signals";
import { lireCompte, type Compte } from "../../access";
import type { ReponseServeur } from "../../access/rejoindre/contrat";
import { texte, type MagasinTexte, type ProfilStructure } from "../../data";
import { fileConflits as fileParDefaut, type ChoixConflit, type Conflit, type FileConflits } from "../../safety/conflits";
import { creerAppels, type AppelsServeur, type Recuperer } from "./appels";
import type { ContexteClient } from "./contexte";
import { conclureDetection, infoNecessaire, type InfoCollaborateur, type Page } from "./detection";
import { envoyerFile } from "./envoi";
import { creerFileDuCompte } from "./fileDuCompte";
import type { MutationEnFile, Tables } from "./fileHorsLigne";
import type { FileEnSouffrance } from "./filesParCompte";
import { MESSAGES } from "./messages";
import { soumettre, type DemandeMutation, type ResultatMutation } from "./mutation";
import { resoudreConflit } from "./resolution";
import { creerSession } from "./session";
import { creerVeille, type EnvironnementPage } from "./veille";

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

export interface ClientCollaborateur {
  readonly info: ReadonlySignal<InfoCollaborateur>;
  readonly compte: ReadonlySignal<Compte | null>;
  readonly structure: ReadonlySignal<ProfilStructure>;
  /** The settings the main device shares, by key ("tarifs_formules"). */
  readonly parametres: ReadonlySignal<Readonly<Record<string, unknown>>>;
  readonly tables: ReadonlySignal<Tables>;
  readonly enLigne: ReadonlySignal<boolean>;
  /** The signed-in account's queue (the last account's until another signs in). */
  readonly file: ReadonlySignal<readonly MutationEnFile[]>;
  /** Other accounts' changes waiting on this phone: shown, never sent by this account. */
  readonly autres: ReadonlySignal<readonly FileEnSouffrance[]>;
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

const INFO_VIDE: InfoCollaborateur = { estSecondaire: false, app_nom: "", app_version: "", structure_nom: "", revision: 0, inviteParam: "", appareil_maitre: "" };

export function creerClient(dependances: DependancesClient): ClientCollaborateur {
  const appels = creerAppels(dependances.recuperer, dependances.session);
  const files = creerFileDuCompte(dependances.preferences);
  const info = signal<InfoCollaborateur>(INFO_VIDE);
  let cycleEnCours = false;

  const veille = creerVeille(dependances, {
    enSession: () => session.jeton() !== "",
    cycle: () => void cycle(),
    expirer: (raison) => void session.fermer(raison),
  });
  const session = creerSession(appels, files, veille);
  const contexte: ContexteClient = { session, files, appels, conflits: dependances.conflits ?? fileParDefaut, maintenant: dependances.maintenant };

  async function synchroniser(): Promise<void> {
    if (files.file.value.length > 0) await envoyerFile(contexte);
    else await session.rafraichir();
  }

  // A cycle still waiting on a slow answer is not doubled by the next tick.
  async function cycle(): Promise<void> {
    if (cycleEnCours || !session.jeton()) return;
    cycleEnCours = true;
    try {
      await synchroniser();
    } finally {
      cycleEnCours = false;
    }
  }

  return {
    info,
    compte: session.compte,
    structure: session.structure,
    parametres: session.parametres,
    tables: session.tables,
    enLigne: session.enLigne,
    file: files.file,
    autres: files.autres,
    message: session.message,
    appels,

    async detecter(page) {
      const reponse = infoNecessaire(page) ? await appels.info() : null;
      info.value = conclureDetection(page, reponse);
      session.connaitreAppareil(info.value.appareil_maitre);
      return info.value;
    },

    async demarrer() {
      const stocke = appels.jetonStocke();
      if (!stocke) return;
      const reponse = await appels.snapshot(stocke);
      if (reponse.ok === true && lireCompte(reponse.compte) && session.ouvrir(stocke, reponse)) return;
      appels.oublierJeton();
      session.oublier(texte(reponse.erreur));
    },

    async connecte(reponse) {
      if (session.ouvrir(texte(reponse.token), reponse)) await session.rafraichir();
    },

    rafraichir: () => session.rafraichir(),
    envoyerFile: () => envoyerFile(contexte),
    synchroniser,
    soumettre: (demande) => soumettre(contexte, demande),
    enAttente: (opUuid) => files.file.value.some((m) => m.op_uuid === opUuid),
    resoudreConflit: (conflit, choix) => resoudreConflit(contexte, conflit, choix),
    deconnecter: () => session.fermer(MESSAGES.deconnexion),
  };
}
