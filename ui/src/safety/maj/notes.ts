// The release notes shipped with the program, readable without any network.

export type Categorie = "Nouveautés" | "Améliorations" | "Corrections";
export type Filtre = "Tout" | Categorie;

export const FILTRES: readonly Filtre[] = ["Tout", "Nouveautés", "Améliorations", "Corrections"];

export interface Changement {
  categorie: Categorie;
  texte: string;
}

export interface NoteVersion {
  /** Absent: the running version, whatever its number. */
  version?: string;
  date: string;
  resume: string;
  changements: readonly Changement[];
}

export const NOTES: readonly NoteVersion[] = [
  {
    date: "01/12/2026",
    resume:
      "Version complète prête à travailler sans connexion Internet avec vos 5 espaces métier (Adhérents & Abonnements mensuels, Cours collectifs & Planning Coachs, Programmes & Suivi physique clients, Machines, Haltères & Maintenance, Séances à l'unité, Boissons & Caisse).",
    changements: [
      {
        categorie: "Nouveautés",
        texte:
          "Vos 5 espaces de travail sont prêts dès l'ouverture : Adhérents & Abonnements mensuels, Cours collectifs & Planning Coachs, Programmes & Suivi physique clients, Machines, Haltères & Maintenance, Séances à l'unité, Boissons & Caisse.",
      },
      {
        categorie: "Nouveautés",
        texte: "Aperçu sur feuille A4, impression directe et enregistrement en document PDF propre pour vos fiches, vos tableaux, vos certificats et vos bilans.",
      },
      {
        categorie: "Nouveautés",
        texte: "Nouvel écran Mises à jour et Nouveautés pour vérifier en un clic si une amélioration officielle est disponible, sans jamais perdre vos données.",
      },
      {
        categorie: "Améliorations",
        texte:
          "Formulaires rapides sur téléphone (deux ou trois cases côte à côte), montants clairs avec espaces de milliers et mode sombre conservé même après verrouillage.",
      },
      {
        categorie: "Corrections",
        texte: "Le bouton Retour du téléphone ferme proprement la fenêtre ouverte sans jamais vous faire sortir brusquement de l'application.",
      },
    ],
  },
];

export interface NoteAffichee {
  version: string;
  date: string;
  resume: string;
  actuelle: boolean;
  changements: readonly Changement[];
}

/** The versions that keep at least one change under the filter, each with only those changes. */
export function notesFiltrees(notes: readonly NoteVersion[], filtre: Filtre, versionCourante: string): NoteAffichee[] {
  return notes
    .map((note, i) => ({
      version: note.version ?? versionCourante,
      date: note.date,
      resume: note.resume,
      actuelle: i === 0,
      changements: note.changements.filter((c) => filtre === "Tout" || c.categorie === filtre),
    }))
    .filter((note) => note.changements.length > 0);
}

export const libellePoints = (n: number): string => `${n} ${n === 1 ? "point" : "points"}`;
