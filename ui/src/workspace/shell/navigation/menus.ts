// The entries of the side bar and of the two drawers, filtered by the rights of the role.
import type { Droits } from "../../../access";
import { CATALOGUE } from "../../../data";
import { NOM_ACCUEIL, NOM_AUDIT, NOM_EQUIPE, NOM_POINTAGE, NOM_RELANCES, type Ecran } from "./ecrans";

export type ActionEntree = { type: "ecran"; ecran: Ecran; reinitialiser?: boolean } | { type: "module"; id: string };

export interface EntreeMenu {
  cle: string;
  libelle: string;
  /** Side bar of tablets. */
  libelleCourt: string;
  icone: string;
  action: ActionEntree;
}

export interface SectionMenu {
  titre: string;
  entrees: EntreeMenu[];
}

const ecran = (cle: Ecran, libelle: string, icone: string, libelleCourt = libelle, reinitialiser = false): EntreeMenu => ({
  cle,
  libelle,
  libelleCourt,
  icone,
  action: reinitialiser ? { type: "ecran", ecran: cle, reinitialiser } : { type: "ecran", ecran: cle },
});

export const entreesModules = (premier = 0, dernier = CATALOGUE.length): EntreeMenu[] =>
  CATALOGUE.slice(premier, dernier).map((m) => ({
    cle: `module:${m.id}`,
    libelle: m.nom,
    libelleCourt: m.nomCourt,
    icone: m.icone,
    action: { type: "module", id: m.id },
  }));

interface Contexte {
  droits: Droits;
  collaborateur: boolean;
}

/** Check-in at the door writes a visit: offered to every role that may write, phones included. */
const pointage = ({ droits }: Contexte): EntreeMenu[] => (droits.peutEcrire ? [ecran("pointage", NOM_POINTAGE, "pointage")] : []);

/** Every role sees who to follow up; the actions on the screen follow the right to write. */
const relances = (): EntreeMenu => ecran("relances", NOM_RELANCES, "calendrier");

export function entreesLaterales({ droits, collaborateur }: Contexte): EntreeMenu[] {
  const principal = !collaborateur;
  return [
    ecran("accueil", NOM_ACCUEIL, "accueil"),
    ...pointage({ droits, collaborateur }),
    relances(),
    ...entreesModules(),
    ...(droits.peutGererEquipe && principal ? [ecran("equipe", NOM_EQUIPE, "equipe")] : []),
    ...(droits.peutVoirAudit && principal ? [ecran("journal", NOM_AUDIT, "bouclier")] : []),
    ecran("formation", "Formation", "diplome"),
    ecran("aide", "Aide", "aide"),
    ...(principal ? [ecran("mises_a_jour", "Mises à jour", "mise-a-jour", "MAJ")] : []),
    ecran("apropos", "À propos", "info"),
  ];
}

/** The tools shared by both drawers, in their order; the help's label differs between them. */
function outils({ droits, collaborateur }: Contexte, aide: string): EntreeMenu[] {
  const principal = !collaborateur;
  return [
    ...(droits.peutGererParametres && principal ? [ecran("parametres", "Paramètres", "parametres")] : []),
    ...(principal ? [ecran("mises_a_jour", "Mises à jour & Nouveautés", "mise-a-jour")] : []),
    ...(droits.peutGererEquipe && principal ? [ecran("equipe", NOM_EQUIPE, "equipe")] : []),
    ...(droits.peutVoirAudit && principal ? [ecran("journal", NOM_AUDIT, "bouclier")] : []),
    ecran("formation", "Formation", "diplome"),
    ecran("aide", aide, "aide"),
    ecran("apropos", "À propos", "info"),
  ];
}

export function sectionsTiroirModules(contexte: Contexte): SectionMenu[] {
  return [
    { titre: "Navigation", entrees: [ecran("accueil", NOM_ACCUEIL, "accueil", NOM_ACCUEIL, true), ...pointage(contexte), relances()] },
    { titre: "Modules métier", entrees: entreesModules() },
    { titre: "Compte, Outils & Administration", entrees: outils(contexte, "Aide interactive") },
  ];
}

export function sectionsTiroirPlus(contexte: Contexte): SectionMenu[] {
  return [
    { titre: "Autres modules", entrees: entreesModules(3) },
    {
      titre: "Compte, Outils & Administration",
      entrees: [ecran("accueil", NOM_ACCUEIL, "accueil", NOM_ACCUEIL, true), ...pointage(contexte), relances(), ...outils(contexte, "Aide")],
    },
  ];
}
