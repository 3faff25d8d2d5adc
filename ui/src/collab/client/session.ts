// The signed-in session: its token and account, what it last read from the main device, and the
// ways it ends. Opening a session hands the account its own queue, and only that one.
import { batch, signal, type ReadonlySignal } from "@preact/signals";
import { lireCompte, type Compte } from "../../access";
import type { ReponseServeur } from "../../access/rejoindre/contrat";
import { estObjet, PROFIL_STRUCTURE_DEFAUT, profilSurDefauts, texte, type ProfilStructure } from "../../data";
import type { AppelsServeur } from "./appels";
import type { FileDuCompte } from "./fileDuCompte";
import type { Tables } from "./fileHorsLigne";
import { appareilLu } from "./filesParCompte";
import { creerLecture, tablesDuServeur } from "./lecture";
import { MESSAGES } from "./messages";
import type { Veille } from "./veille";

export interface Session {
  readonly compte: ReadonlySignal<Compte | null>;
  readonly structure: ReadonlySignal<ProfilStructure>;
  /** The settings the main device shares, by key, as last read. */
  readonly parametres: ReadonlySignal<Readonly<Record<string, unknown>>>;
  readonly tables: ReadonlySignal<Tables>;
  readonly enLigne: ReadonlySignal<boolean>;
  readonly message: ReadonlySignal<string>;
  /** Empty when signed out. */
  jeton(): string;
  /** The main device's identifier, as its info or login answer gave it. */
  connaitreAppareil(valeur: unknown): void;
  /** `reponse` carries the account (a login or snapshot answer); false without one. */
  ouvrir(jeton: string, reponse: ReponseServeur): boolean;
  oublier(raison: string): void;
  /** The server refused the token: forgotten here too, with its reason or `defaut`. */
  revoquer(reponse: ReponseServeur, defaut: string): void;
  fermer(raison: string): Promise<void>;
  rafraichir(): Promise<void>;
  marquerEnLigne(enLigne: boolean): void;
  /** Lays the queue, changed, over the tables shown. */
  montrer(tables: Tables): void;
}

export function creerSession(appels: AppelsServeur, files: FileDuCompte, veille: Veille): Session {
  const compte = signal<Compte | null>(null);
  const structure = signal<ProfilStructure>({ ...PROFIL_STRUCTURE_DEFAUT });
  const parametres = signal<Readonly<Record<string, unknown>>>({});
  const tables = signal<Tables>(tablesDuServeur({}));
  const enLigne = signal(true);
  const message = signal("");
  const lecture = creerLecture();
  let jeton = "";
  let appareil = "";

  function prendreEtat(reponse: ReponseServeur): void {
    batch(() => {
      if (estObjet(reponse.structure)) structure.value = profilSurDefauts(reponse.structure);
      if (estObjet(reponse.parametres)) parametres.value = reponse.parametres;
      const lu = lireCompte(reponse.compte);
      if (lu) compte.value = lu;
      if (reponse.tables !== undefined) tables.value = lecture.tables(reponse.tables, reponse.revision, files.file.value, tables.value);
    });
  }

  function oublier(raison: string): void {
    veille.arreter();
    jeton = "";
    lecture.oublier();
    batch(() => {
      compte.value = null;
      parametres.value = {};
      tables.value = tablesDuServeur({});
      message.value = raison;
    });
  }

  function revoquer(reponse: ReponseServeur, defaut: string): void {
    appels.oublierJeton();
    oublier(texte(reponse.erreur) || defaut);
  }

  function connaitreAppareil(valeur: unknown): void {
    const lu = appareilLu(valeur);
    if (lu) appareil = lu;
  }

  return {
    compte,
    structure,
    parametres,
    tables,
    enLigne,
    message,
    jeton: () => jeton,
    connaitreAppareil,

    ouvrir(nouveau, reponse) {
      const lu = lireCompte(reponse.compte);
      if (nouveau === "" || !lu) return false;
      connaitreAppareil(reponse.appareil_maitre);
      jeton = nouveau;
      lecture.oublier();
      // The account's queue is in place before the tables are laid out with it.
      files.prendre({ appareil, compte_id: lu.id, nom: lu.nom_complet || lu.identifiant });
      message.value = "";
      prendreEtat(reponse);
      veille.surveiller();
      return true;
    },

    oublier,
    revoquer,

    async fermer(raison) {
      const ancien = jeton;
      oublier(raison);
      await appels.deconnexion(ancien);
    },

    async rafraichir() {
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
    },

    marquerEnLigne(valeur) {
      enLigne.value = valeur;
    },

    montrer(nouvelles) {
      tables.value = nouvelles;
    },
  };
}
