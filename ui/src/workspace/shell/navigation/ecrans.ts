// The screens of the workspace and the fixed description of each: what the frame shows around it
// and the navigation contract the screens follow.

export type Ecran = "accueil" | "module" | "pointage" | "relances" | "parametres" | "mises_a_jour" | "equipe" | "journal" | "formation" | "aide" | "apropos";

export type Barre = "superieure" | "inferieure" | "contextuelle";

// The name a person reads for a screen: its entry in the side bar and the drawers, the title of the
// phone's bar and the screen's own heading all say the same.
export const NOM_ACCUEIL = "Accueil";
export const NOM_EQUIPE = "Équipe";
export const NOM_AUDIT = "Audit";
export const NOM_POINTAGE = "Pointage";
export const NOM_RELANCES = "Relances";

export interface DescriptionEcran {
  titreDefaut: string;
  role: "racine" | "module_principal" | "secondaire";
  estSecondaire: boolean;
  afficherBarreContextuelle: boolean;
  afficherBarreInferieure: boolean;
  afficherBoutonAccueil: boolean;
  protectionSaisie: boolean;
  barresRequises: readonly Barre[];
  pointsEntree: readonly string[];
  destinationsSortie: readonly string[];
  comportementRetour: string;
  comportementFermer: string;
}

const SECONDAIRE = {
  role: "secondaire",
  estSecondaire: true,
  afficherBarreContextuelle: true,
  afficherBarreInferieure: false,
  afficherBoutonAccueil: true,
  protectionSaisie: false,
  barresRequises: ["superieure", "contextuelle"],
  comportementRetour: "Dépile l'historique réel",
  comportementFermer: "Revient à l'écran précédent",
} as const;

export const ECRANS: Readonly<Record<Ecran, DescriptionEcran>> = {
  accueil: {
    titreDefaut: NOM_ACCUEIL,
    role: "racine",
    estSecondaire: false,
    afficherBarreContextuelle: false,
    afficherBarreInferieure: true,
    afficherBoutonAccueil: false,
    protectionSaisie: false,
    barresRequises: ["superieure", "inferieure"],
    pointsEntree: ["demarrage", "menu_modules", "menu_plus", "bouton_accueil"],
    destinationsSortie: ["module", "pointage", "relances", "parametres", "mises_a_jour", "equipe", "journal", "formation", "aide", "apropos"],
    comportementRetour: "Reste sur l'écran d'accueil sans éjection sur l'écran d'accueil du téléphone",
    comportementFermer: "N/A (racine)",
  },
  module: {
    titreDefaut: "Module métier",
    role: "module_principal",
    estSecondaire: false,
    afficherBarreContextuelle: false,
    afficherBarreInferieure: true,
    afficherBoutonAccueil: true,
    protectionSaisie: true,
    barresRequises: ["superieure", "inferieure"],
    pointsEntree: ["barre_inferieure", "menu_modules", "menu_plus", "accueil"],
    destinationsSortie: ["formulaire", "fiche", "apercu_pdf", "accueil", "precedent"],
    comportementRetour: "Dépile l'historique réel ou ferme la sous-vue (formulaire/fiche/PDF) avec conservation du contexte",
    comportementFermer: "Ferme la sous-vue active sans perte silencieuse",
  },
  pointage: {
    ...SECONDAIRE,
    titreDefaut: NOM_POINTAGE,
    pointsEntree: ["menu_modules", "menu_plus"],
    destinationsSortie: ["precedent", "accueil", "module"],
  },
  relances: {
    ...SECONDAIRE,
    titreDefaut: NOM_RELANCES,
    pointsEntree: ["menu_modules", "menu_plus", "accueil"],
    destinationsSortie: ["precedent", "accueil", "apercu_pdf"],
  },
  parametres: {
    ...SECONDAIRE,
    titreDefaut: "Paramètres",
    pointsEntree: ["menu_modules", "menu_plus", "barre_superieure"],
    destinationsSortie: ["precedent", "accueil", "mises_a_jour"],
    comportementRetour: "Dépile l'historique réel sans perte de contexte",
  },
  mises_a_jour: {
    ...SECONDAIRE,
    titreDefaut: "Mises à jour & Nouveautés",
    pointsEntree: ["menu_modules", "menu_plus", "parametres", "apropos", "accueil"],
    destinationsSortie: ["precedent", "accueil"],
  },
  equipe: {
    ...SECONDAIRE,
    titreDefaut: NOM_EQUIPE,
    pointsEntree: ["menu_modules", "menu_plus"],
    destinationsSortie: ["precedent", "accueil"],
  },
  journal: {
    ...SECONDAIRE,
    titreDefaut: NOM_AUDIT,
    pointsEntree: ["menu_modules", "menu_plus"],
    destinationsSortie: ["precedent", "accueil"],
  },
  formation: {
    ...SECONDAIRE,
    titreDefaut: "Formation hors ligne",
    pointsEntree: ["menu_modules", "menu_plus", "module"],
    destinationsSortie: ["precedent", "accueil", "apercu_pdf"],
  },
  aide: {
    ...SECONDAIRE,
    titreDefaut: "Aide interactive",
    pointsEntree: ["menu_modules", "menu_plus", "accueil"],
    destinationsSortie: ["precedent", "accueil", "mises_a_jour"],
  },
  apropos: {
    ...SECONDAIRE,
    titreDefaut: "À propos",
    pointsEntree: ["menu_modules", "menu_plus"],
    destinationsSortie: ["precedent", "accueil", "mises_a_jour"],
  },
};
