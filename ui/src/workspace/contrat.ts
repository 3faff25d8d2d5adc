// What the shell gives the module screen, and the notices it takes back from it.
import type { Droits } from "../access";
import type { DefinitionModule, Enregistrement, ProfilStructure } from "../data";

/** A change sent by a collaborator's browser to the main device. */
export type MutationCollaborateur =
  | { type: "upsert"; table: string; record: Enregistrement; base_version?: number }
  | { type: "delete"; table: string; id: string };

/** The collaborator client's answer to a change; `horsLigne` when it waits in the offline queue. */
export interface ReponseMutation {
  ok: boolean;
  message: string;
  record?: Enregistrement;
  horsLigne?: boolean;
  conflit?: boolean;
}

/** On a collaborator device, the records come from the shared snapshot and changes go out as mutations. */
export interface SourceCollaborateur {
  /** The shared tables as last read, the changes waiting offline laid over them. */
  tables(): Readonly<Record<string, readonly Enregistrement[]>>;
  /** The settings the main device shares, by key, as last read ("tarifs_formules"). */
  parametres?(): Readonly<Record<string, unknown>>;
  soumettre(mutation: MutationCollaborateur): Promise<ReponseMutation>;
  /** Whether this operation still waits offline: a change made again under it replaces it. */
  enAttente(opUuid: string): boolean;
}

export interface UtilisateurModule {
  identifiant: string;
  role: string;
  droits: Droits;
}

export interface AvisModule {
  /** The form has unsaved changes (true) or none any more (false); the shell guards navigation meanwhile. */
  formulaireModifie(modifie: boolean): void;
  /** The screen moved to another view ("liste", "formulaire", "fiche"…), with the title it shows. */
  sousVueChangee(vue: string, titre: string): void;
  /** A save awaits the store (true) or has its answer (false); meanwhile the shell's guard may not leave the form. */
  enregistrementEnCours(enCours: boolean): void;
  /** Practice on this module's form: the shell selects the module and turns training mode on. */
  demarrerFormation(moduleId: string): void;
  /** Records were saved, deleted or imported: the shell recounts (and refreshes the Wi-Fi snapshot). */
  donneesChangees(): void;
}

export interface ContexteModule {
  definition: DefinitionModule;
  utilisateur: UtilisateurModule;
  /** Written next to amounts. */
  devise: string;
  structure: ProfilStructure;
  modeFormation: boolean;
  /** Grows when records arrive from other devices (a Wi-Fi pull): the list is read again. */
  arrivees: number;
  /** Present only on a collaborator device. */
  collaborateur?: SourceCollaborateur;
  avis: AvisModule;
}
