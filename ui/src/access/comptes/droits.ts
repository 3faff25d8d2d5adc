// The four roles and what each may do; any other role value is treated as a reader.

export type Role = "proprietaire" | "gestionnaire" | "operateur" | "lecteur";

export interface Droits {
  peutEcrire: boolean;
  peutSupprimer: boolean;
  peutGererEquipe: boolean;
  peutGererParametres: boolean;
  peutVoirAudit: boolean;
}

interface DefinitionRole {
  libelle: string;
  droits: Droits;
}

const TABLE: Readonly<Record<Role, DefinitionRole>> = {
  proprietaire: {
    libelle: "Propriétaire",
    droits: { peutEcrire: true, peutSupprimer: true, peutGererEquipe: true, peutGererParametres: true, peutVoirAudit: true },
  },
  gestionnaire: {
    libelle: "Gestionnaire",
    droits: { peutEcrire: true, peutSupprimer: true, peutGererEquipe: false, peutGererParametres: false, peutVoirAudit: true },
  },
  operateur: {
    libelle: "Opérateur",
    droits: { peutEcrire: true, peutSupprimer: false, peutGererEquipe: false, peutGererParametres: false, peutVoirAudit: false },
  },
  lecteur: {
    libelle: "Lecteur",
    droits: { peutEcrire: false, peutSupprimer: false, peutGererEquipe: false, peutGererParametres: false, peutVoirAudit: false },
  },
};

export const ROLES: readonly Role[] = ["proprietaire", "gestionnaire", "operateur", "lecteur"];

export function estRole(valeur: unknown): valeur is Role {
  return typeof valeur === "string" && Object.prototype.hasOwnProperty.call(TABLE, valeur);
}

function definition(role: unknown): DefinitionRole {
  return TABLE[estRole(role) ? role : "lecteur"];
}

/** A fresh copy: callers may not change the table through it. */
export function droitsDe(role: unknown): Droits {
  return { ...definition(role).droits };
}

export function libelleRole(role: unknown): string {
  return definition(role).libelle;
}
