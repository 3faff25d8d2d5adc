// The buttons of the module screen, as data: each place lists its actions from the user's
// rights, so a later feature (documents, CSV, WhatsApp, alignment) joins with one entry.

import type { Droits as DroitsRole } from "../../access";
import type { VarianteBouton } from "../../composants";

export interface ActionEcran {
  /** Stable key, also used by tests. */
  id: string;
  libelle: string;
  /** Accessible name when the visible text is not enough. */
  nomAccessible?: string;
  /** Tooltip. */
  titre?: string;
  variante?: VarianteBouton;
  /** A toggle's state, for assistive technology. */
  enfonce?: boolean;
  icone?: string;
  desactivee?: boolean;
  executer: () => void;
}

export type Droits = Pick<DroitsRole, "peutEcrire" | "peutSupprimer">;

export interface OperationsOutils {
  nombreVisibles: number;
  /** Import is offered to users who may write, and held while one runs. */
  csv: { peutEcrire: boolean; importEnCours: boolean; exporter: () => void; importer: () => void };
  /** Null on phones, where the list has no alignment mode. */
  alignement: { personnalisations: number; actif: boolean; basculer: () => void } | null;
  documentListe: () => void;
  ficheVierge: () => void;
}

/** Tools beside the module title, acting on the visible list. */
export function outilsListe(operations: OperationsOutils): ActionEcran[] {
  const outils: ActionEcran[] = [];
  const { alignement, csv } = operations;
  if (csv.peutEcrire) outils.push({ id: "importer-csv", libelle: "Importer CSV", desactivee: csv.importEnCours, executer: csv.importer });
  outils.push({ id: "csv", libelle: "CSV", desactivee: operations.nombreVisibles === 0, executer: csv.exporter });
  if (alignement) {
    outils.push({
      id: "alignement",
      libelle: alignement.personnalisations > 0 ? `Alignement (${alignement.personnalisations})` : "Alignement",
      titre: "Ajuster l'alignement horizontal, vertical et les marges de chaque cellule du tableau",
      variante: alignement.actif ? "primaire" : "secondaire",
      enfonce: alignement.actif,
      executer: alignement.basculer,
    });
  }
  outils.push(
    { id: "pdf-liste", libelle: "PDF / Imprimer la liste", desactivee: operations.nombreVisibles === 0, executer: operations.documentListe },
    { id: "fiche-vierge", libelle: "Fiche vierge papier", executer: operations.ficheVierge },
  );
  return outils;
}

/** Offered on subscriptions: the member cards with the QR code read at the door. */
const actionCarte = (executer: () => void, n?: number): ActionEcran => ({
  id: "carte-membre",
  libelle: n === undefined ? "Carte membre" : `Carte membre (${n})`,
  titre: "Carte au format carte bancaire avec le QR code du N° carte abonné",
  executer,
});

export function actionsSelection(
  droits: Droits,
  n: number,
  operations: { supprimer: () => void; apercu: () => void; imprimer: () => void; carte?: (() => void) | undefined },
): ActionEcran[] {
  const actions: ActionEcran[] = [];
  if (droits.peutSupprimer) {
    actions.push({ id: "supprimer", libelle: `Supprimer (${n})`, variante: "danger", icone: "corbeille", executer: operations.supprimer });
  }
  actions.push(
    { id: "pdf-selection", libelle: `PDF / Imprimer la sélection (${n})`, executer: operations.apercu },
    { id: "imprimer-selection", libelle: "Imprimer", executer: operations.imprimer },
  );
  if (operations.carte) actions.push(actionCarte(operations.carte, n));
  return actions;
}

/** Offered on payments only: the numbered receipt handed to the payer, apart from the A4 record sheet. */
const actionRecu = (executer: () => void): ActionEcran => ({
  id: "recu",
  libelle: "Reçu",
  titre: "Reçu de paiement numéroté (A5 ou ticket 80 mm)",
  executer,
});

export function entreesMenuLigne(
  droits: Droits,
  operations: { ouvrir: () => void; modifier: () => void; supprimer: () => void; apercu: () => void; imprimer: () => void; recu?: (() => void) | undefined },
): ActionEcran[] {
  const entrees: ActionEcran[] = [{ id: "ouvrir", libelle: "Ouvrir la fiche détaillée", executer: operations.ouvrir }];
  if (droits.peutEcrire) entrees.push({ id: "modifier", libelle: "Modifier l'enregistrement", icone: "crayon", executer: operations.modifier });
  if (operations.recu) entrees.push(actionRecu(operations.recu));
  entrees.push(
    { id: "apercu", libelle: "Aperçu & PDF A4", executer: operations.apercu },
    { id: "imprimer", libelle: "Imprimer A4", executer: operations.imprimer },
  );
  if (droits.peutSupprimer) {
    entrees.push({ id: "supprimer", libelle: "Supprimer", variante: "danger-discret", icone: "corbeille", executer: operations.supprimer });
  }
  return entrees;
}

export function actionsFiche(
  droits: Droits,
  operations: {
    modifier: () => void;
    supprimer: () => void;
    whatsapp: () => void;
    apercu: () => void;
    imprimer: () => void;
    recu?: (() => void) | undefined;
    carte?: (() => void) | undefined;
    /** A record that runs for a period: the next one, with its payment. */
    renouveler?: (() => void) | undefined;
  },
): ActionEcran[] {
  const actions: ActionEcran[] = [];
  if (droits.peutSupprimer) {
    actions.push({ id: "supprimer", libelle: "Supprimer", variante: "danger-discret", icone: "corbeille", executer: operations.supprimer });
  }
  if (droits.peutEcrire) actions.push({ id: "modifier", libelle: "Modifier", variante: "primaire", icone: "crayon", executer: operations.modifier });
  if (droits.peutEcrire && operations.renouveler) actions.push({ id: "renouveler", libelle: "Renouveler", executer: operations.renouveler });
  if (operations.recu) actions.push(actionRecu(operations.recu));
  if (operations.carte) actions.push(actionCarte(operations.carte));
  actions.push(
    { id: "whatsapp", libelle: "WhatsApp", executer: operations.whatsapp },
    { id: "imprimer", libelle: "Imprimer", executer: operations.imprimer },
    { id: "apercu", libelle: "Aperçu & PDF A4", executer: operations.apercu },
  );
  return actions;
}
