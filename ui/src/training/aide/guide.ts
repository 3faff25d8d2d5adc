// The help guide as one A4 document: the three getting-started sections, then one per module.
import type { DefinitionModule, ProfilStructure } from "../../data";
import type { ContenuDocument, Orientation } from "../../documents";
import { IDENTITE } from "../../identite";

export const NOM_FICHIER_GUIDE = `Guide-Aide-${IDENTITE.codeProduit.toLowerCase()}.pdf`;

export const MESSAGES_GUIDE = {
  impression: "Impression prête.",
  enregistre: "Guide PDF enregistré.",
} as const;

type Section = NonNullable<ContenuDocument["sections"]>[number];

function sectionModule(module: DefinitionModule): Section {
  const champs = module.champs.slice(0, 6).map((champ) => champ.libelle);
  return {
    titre: `Module : ${module.nom} (${module.objetCentral})`,
    paragraphes: [`Document officiel associé : ${module.documents[0]?.nom ?? "Pièce A4"}.`, `Champs principaux : ${champs.join(", ")}.`],
    points: [
      "Appuyez sur « + » pour créer un nouvel enregistrement.",
      "Ouvrez une ligne pour consulter la fiche complète, partager sur WhatsApp, afficher « Aperçu & PDF A4 » ou « Imprimer ».",
      "Utilisez « Fiche vierge » en tête de liste pour imprimer un relevé papier de terrain.",
    ],
  };
}

export interface SourceGuide {
  modules: readonly DefinitionModule[];
  structure: ProfilStructure;
  /** JJ/MM/AAAA. */
  aujourdhui: string;
}

export function contenuGuide(source: SourceGuide, orientation: Orientation): ContenuDocument {
  return {
    titre: `Guide d'utilisation hors ligne — ${IDENTITE.nom}`,
    sousTitre: `Manuel pratique pas-à-pas · Version ${IDENTITE.version}`,
    reference: `AIDE-${IDENTITE.codeProduit}`,
    dateDocument: source.aujourdhui,
    structure: source.structure,
    entetes: [],
    lignes: [],
    sections: [
      {
        titre: "1. Travail 100 % hors ligne et données sur votre appareil",
        encadre: "simple",
        paragraphes: [
          `Toutes vos données dans ${IDENTITE.nom} sont enregistrées directement sur votre téléphone ou votre ordinateur.`,
          "Aucune connexion Internet n'est demandée pour saisir vos fiches, rechercher, filtrer, calculer, imprimer ou enregistrer vos documents PDF et CSV.",
        ],
      },
      {
        titre: "2. Mises à jour ponctuelles, sans perte de données",
        encadre: "simple",
        paragraphes: [
          "Aucune mise à jour ne se lance toute seule en arrière-plan. Ouvrez « Mises à jour & Nouveautés » quand vous le souhaitez pour lire le journal des améliorations en français clair ou vérifier si une nouvelle version certifiée est disponible.",
          "Avant chaque installation, une sauvegarde locale automatique de toutes vos fiches est effectuée : vos enregistrements restent protégés.",
        ],
      },
      {
        titre: "3. Sauvegardes chiffrées et verrouillage par code PIN",
        encadre: "simple",
        paragraphes: [
          "Dans Paramètres, exportez régulièrement une sauvegarde chiffrée protégée par votre phrase secrète. Verrouillez votre session en un geste avec le bouton cadenas en haut à droite.",
        ],
      },
      ...source.modules.map(sectionModule),
    ],
    signable: false,
    orientation,
  };
}
